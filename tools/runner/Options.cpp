/*
 * Turns the argument vector into an Options value in one pass from left to right, stopping at the
 * first argument it cannot take and leaving a message for the caller to print. A value may be the
 * next argument or be joined to its option with '='; both forms meet the same checks. Options is
 * filled as the pass goes, so after a failure it still holds what came before the bad argument,
 * and an option given twice keeps its last value.
 */
#include "tools/runner/Options.h"

#include <cerrno>
#include <cstdlib>

namespace tw::runner {

namespace {

// The whole text must be one decimal number: strtoll stops at the first character it cannot use,
// so "12x" leaves end on the 'x' and is refused. out is written only on success.
bool parseInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and never clears it, so an old error left there would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

// The 300 frames and exit code 3 named here are kDefaultHeadlessFrames and kCannotStart in
// Runner.cpp; change them together.
const char* usageText() {
    return "usage: tidewit [options]\n"
           "  --headless         run with no window and no audio device\n"
           "  --frames N         stop after N frames\n"
           "  --script FILE      replay the input in FILE and stop when it ends (see tools/README.md)\n"
           "  --trace            print one line per event on standard output: FRAME KIND DETAILS\n"
           "  --seed N           use N as the clock reading behind every random seeding\n"
           "  --store PATH       keep the player's store in PATH\n"
           "  --screenshot FILE  write a PNG of the last frame to FILE\n"
           "  --open CLASS       start on the screen class CLASS (CLASS:N for a screen that takes a\n"
           "                     number: a chapter, a block, an entry; see tools/README.md)\n"
           "  --help             show this text\n"
           "Progress is kept in $XDG_DATA_HOME/tidewit/store.sqlite (else\n"
           "~/.local/share/tidewit/store.sqlite). To start afresh, quit the game and delete the\n"
           "tidewit folder that holds it; --store PATH plays on another file instead.\n"
           "With no display the game runs headless (300 frames unless --frames or --script says\n"
           "otherwise) on a store of its own, prints its trace and writes a screenshot into a new\n"
           "folder under $TMPDIR (else /tmp), named on standard error.\n"
           "Exit codes: 0 done, 1 a script expectation or step failed or store values were not written,\n"
           "2 bad command line, 3 the game cannot start (no assets found).\n";
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // The first '=' splits, so "--store=a=b" gives the value "a=b".
            if (auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                // Kept apart from value because "--store=" carries an empty value, which must not
                // make the option take the next argument.
                inlineValue = true;
            }
        }
        auto takeValue = [&](const char* what) {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return false;
            }
            // Moves the loop's own i, so the value is not read again as an option. It is taken as
            // it stands: "--store --trace" names a file "--trace".
            value = argv[++i];
            return true;
        };
        // Refuses "--trace=0", which would otherwise switch the trace on.
        auto noValue = [&]() {
            if (!inlineValue) return true;
            error = arg + " takes no value (got '" + value + "')";
            return false;
        };
        if (arg == "--headless") {
            if (!noValue()) return false;
            o.headless = true;
        } else if (arg == "--trace") {
            if (!noValue()) return false;
            o.trace = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!noValue()) return false;
            o.help = true;
        } else if (arg == "--frames") {
            if (!takeValue("a number of frames")) return false;
            long long n = 0;
            if (!parseInteger(value, n) || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more (got '" + value + "')";
                return false;
            }
            // 0 is a real limit, stopping before the first frame; an unset optional means no
            // limit.
            o.frames = n;
        } else if (arg == "--seed") {
            if (!takeValue("a number")) return false;
            long long n = 0;
            if (!parseInteger(value, n)) {
                error = "--seed needs a whole number (got '" + value + "')";
                return false;
            }
            o.seed = n;
        } else if (arg == "--open") {
            if (!takeValue("a screen class")) return false;
            // An empty name in Options means the option was not given, so an empty one from the
            // user cannot be passed on.
            if (value.empty()) {
                error = "--open needs a screen class (got an empty one)";
                return false;
            }
            o.open = value;
        } else if (arg == "--script" || arg == "--store" || arg == "--screenshot") {
            if (!takeValue("a file name")) return false;
            if (value.empty()) {
                error = arg + " needs a file name (got an empty one)";
                return false;
            }
            (arg == "--script" ? o.script : arg == "--store" ? o.store : o.screenshot) = value;
        } else {
            // Shows argv[i], not arg, so that "--foo=1" appears with its value.
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    return true;
}

}  // namespace tw::runner
