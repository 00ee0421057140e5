#pragma once
// The runner's command line: the platform's options (the game itself takes none).
#include <cstdint>
#include <optional>
#include <string>

namespace tw::runner {

struct Options {
    bool headless = false;
    std::optional<long long> frames;   // stop after this many frames
    std::string script;                // replay this input file, stop when it ends
    bool trace = false;                // events on standard output
    std::optional<int64_t> seed;       // pin the clock behind every random seeding
    std::string store;                 // key-value store file
    std::string screenshot;            // PNG of the last frame
    std::string open;                  // start on this screen class ("" = the game's first screen)
    bool help = false;
};

// Parses argv. On a bad command line returns false with a one-line message in `error`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

const char* usageText();

}  // namespace tw::runner
