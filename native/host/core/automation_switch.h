#pragma once

namespace host::core {

// True only in the automation build, when started with --automation.
bool automation_requested(int argc, char** argv);

}  // namespace host::core
