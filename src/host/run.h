#pragma once
// The program's start: plug-ins, shared state, command table, application
// context and the window's event loop. Never returns.

namespace tarnel::host {

[[noreturn]] void run(int argc, char** argv);

}  // namespace tarnel::host
