#pragma once
// The desktop runner: options, the window or a headless run, scripts and the trace.

namespace tw::runner {

// Runs the game as the command line asks; returns the process exit code
// (0 done, 1 a script failed or a file could not be written, 2 bad command line).
int run(int argc, const char* const* argv);

}  // namespace tw::runner
