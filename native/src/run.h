#pragma once

namespace shell {

// Puts the window host together and runs it; answers the process's exit code.
int run(int argc, char** argv);

}  // namespace shell
