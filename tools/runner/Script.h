#pragma once
// Input scripts: one command a line (format in tools/README.md). A script is parsed whole before
// the game starts, so a malformed line stops the run before anything happens; the player then
// feeds it to the game one frame at a time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Touch.h"

namespace tw {
class Node;
}

namespace tw::runner {

struct Target {
    enum class Kind { Point, Name, Picture } kind = Kind::Point;
    Vec2 point;
    std::string value;  // the name or picture file
    int index = 0;      // #K: which match, in drawing order
};

struct Command {
    enum class Kind {
        Wait, Frames, Tap, Down, Move, Up, Drag, Key, Store,
        ExpectScene, ExpectStore, ExpectVisible, ExpectHidden, ExpectText, ExpectOnscreen, ExpectApart,
        ExpectLetters,
        Screenshot
    };
    Kind kind = Kind::Frames;
    int line = 0;
    std::string text;  // the command as written, without its comment
    long long frames = 0;
    double seconds = 0;
    Target target;
    Target other;  // expect apart: the second node
    double letters = 0;  // expect letters: the least letter size, in design points
    Vec2 from, to;
    std::string key, value;
};

// A script is held as the text of its command lines, each parsed again when it is played: a
// script within the bounds below (409 MB) takes about its own size, not that many Commands.
class Script {
public:
    std::string file;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // The i-th command line, parsed (it was checked when the script was read).
    Command command(std::size_t i) const;
    Command::Kind kind(std::size_t i) const;

    void clear();
    // How many bytes of text the script will hold, when known: kept in one block from the start,
    // so growing it never needs a second copy.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    // A command line as parseLine took it: the text without its comment and outer blanks.
    void add(const std::string& text, int line, Command::Kind kind);

private:
    struct Line {
        std::uint32_t offset;  // into text_; the text runs to the next line's offset
        std::int32_t line;
        Command::Kind kind;
    };
    std::string text_;
    std::vector<Line> lines_;
};

// Removes a trailing comment: '#' at the start of the line (after blanks), or '#' after a blank
// and followed by a blank or the end of the line. Any other '#' is part of the line ("#2").
std::string stripComment(const std::string& line);

// What a script may hold. The file is read a line at a time, so a runaway file (a huge line, a
// generated flood) stops with a clear error at the first line past a bound, not after filling
// memory.
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
inline constexpr int kMaxScriptLines = 100000;
static_assert(static_cast<unsigned long long>(kMaxScriptLines) * (kMaxScriptLineBytes + 1) < 0xFFFFFFFFull,
              "a script's text is indexed with 32-bit offsets");

// At most `maxBytes` of `text` for an error line: control bytes and bytes that are not UTF-8
// escaped (\t, \r, \n, \xNN), "..." when cut, a UTF-8 character never cut in half.
std::string quoteForError(const std::string& text, std::size_t maxBytes = 80);

// False with "FILE:LINE: what is wrong" in `error`. A UTF-8 byte-order mark at the start is
// skipped.
bool parseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error);
bool parseScript(std::istream& in, const std::string& fileName, Script& out, std::string& error);
bool loadScript(const std::string& path, Script& out, std::string& error);

// The store value a script line means: an integer when it reads as one, a bool for true/false,
// else a string.
void writeStoreValue(const std::string& key, const std::string& value);
// The stored value as a script writes it ("12", "true", "text"), or nothing when the key is absent.
std::optional<std::string> readStoreValue(const std::string& key);

// The visible nodes of the running scene a target names, in drawing order (topmost last).
std::vector<Node*> findTargets(const Target& target);

class ScriptPlayer {
public:
    struct Io {
        std::function<void(TouchPhase, Vec2)> touch;  // design point
        std::function<void(bool pressed)> backKey;
        std::function<bool(const std::string& file)> screenshot;
        std::function<void(const std::string& line)> report;  // one failure line
    };

    // How long input and scene expectations wait for a scene change to settle, at most.
    static constexpr int kSettleFrames = 600;

    ScriptPlayer(Script script, Io io);

    // Applies the store lines at the top of the script; call before the game launches.
    void applyLeadingStores();
    // Called before every frame: issues that frame's input and checks what is due. False once
    // the script has ended (no further frame is needed for it).
    bool beforeFrame();
    int failures() const { return failures_; }
    // The first command not started yet, or nothing when every command has begun.
    std::optional<Command> nextCommand() const {
        if (next_ >= script_.size()) return std::nullopt;
        return script_.command(next_);
    }
    const std::string& file() const { return script_.file; }

private:
    struct Op {
        enum class Kind { Settle, Resolve, Touch, Key, Frames } kind;
        TouchPhase phase = TouchPhase::Began;
        Vec2 point;
        bool useResolved = false;
        bool pressed = false;
        long long frames = 0;
    };
    void start(const Command& c);
    void runOp();
    void fail(const Command& c, const std::string& found);
    void check(const Command& c);
    void checkLetters(const Command& c);

    Script script_;
    Io io_;
    std::size_t next_ = 0;
    Command current_;
    std::deque<Op> ops_;
    long long pending_ = 0;
    int settled_ = 0;
    Vec2 resolved_;
    int failures_ = 0;
};

}  // namespace tw::runner
