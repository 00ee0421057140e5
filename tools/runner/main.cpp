// The game's executable: everything it does lives in the runner and the game's own hooks.
#include "tools/runner/Runner.h"

int main(int argc, char** argv) { return tw::runner::run(argc, argv); }
