#pragma once
// The engine's start-up variables: set before GTK starts, so that the web and network processes
// the engine starts inherit them. An empty shell weighed against the client sets the same ones.

namespace host::platform {

void set_engine_variables();

}  // namespace host::platform
