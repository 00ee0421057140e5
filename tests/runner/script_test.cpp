// The script reader: what each line means, where comments start, and the one-line errors for
// lines it cannot read. (Playing scripts against a game is covered by the runner cases in
// tests.cmake.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <istream>
#include <streambuf>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/Options.h"
#include "tools/runner/Script.h"

using namespace tw::runner;

// A '#' opens a comment in two places: as the first character after any leading blanks, or as a
// word of its own with a blank before it and a blank or the line's end after it. Joined to other
// text it is data, which is what lets "tap name=a #2" carry an index and "store k #hash" carry a
// value.
TEST(runnerScript, commentsStartAtALoneHashOrTheLineStart) {
    const struct {
        const char* line;
        // Only the comment goes: the blank before the hash stays, so "tap 1 2 # note" keeps its
        // trailing space.
        const char* kept;
    } cases[] = {
        {"# whole line", ""},
        {"   # indented", ""},
        {"tap 1 2 # note", "tap 1 2 "},
        {"tap 1 2\t#\tnote", "tap 1 2\t"},
        {"tap 1 2 #", "tap 1 2 "},
        {"tap name=a #2", "tap name=a #2"},
        {"tap name=a #2 # second", "tap name=a #2 "},
        {"store k a#b", "store k a#b"},
        {"store k #hash", "store k #hash"},
    };
    for (const auto& c : cases) EXPECT_EQ(stripComment(c.line), c.kept) << c.line;
}

// One script text covers the valid forms, and commands are then looked up by position. Its 13
// lines give 12 commands because the blank third line produces none, so positions and line numbers
// differ.
TEST(runnerScript, linesReadIntoCommands) {
    Script s;
    std::string error;
    // In the text expectation "\\n" reaches the reader as a backslash and an n, while each "\n"
    // ends a script line. The blank after "and a line" is there on purpose: the value expected
    // below lacks it, so trailing blanks are dropped.
    ASSERT_TRUE(parseScript("wait 0.5\nframes 3\n\ntap 10 20.5\ntap name=go #2\ntap picture=a/b.png\n"
                            "drag 1 2 3 4\ndrag 1 2 3 4 2\nkey back\nstore level 12\n"
                            "expect text name=t  two  spaces\\nand a line \nexpect store name Nam Anh\n"
                            "expect visible name=x #1\n",
                            "s.txt", s, error))
        << error;
    // An assertion that stops the test, because the lookups below index up to command 11.
    ASSERT_EQ(s.size(), 12u);
    using K = Command::Kind;
    EXPECT_EQ(s.command(0).kind, K::Wait);
    EXPECT_DOUBLE_EQ(s.command(0).seconds, 0.5);
    EXPECT_EQ(s.command(1).frames, 3);
    EXPECT_EQ(s.command(2).line, 4);
    EXPECT_EQ(s.command(2).target.point, tw::Vec2(10, 20.5f));
    EXPECT_EQ(s.command(3).target.kind, Target::Kind::Name);
    EXPECT_EQ(s.command(3).target.value, "go");
    EXPECT_EQ(s.command(3).target.index, 2);
    EXPECT_EQ(s.command(4).target.kind, Target::Kind::Picture);
    // A target without #K gets index 0.
    EXPECT_EQ(s.command(4).target.index, 0);
    // A drag without its fifth number lasts 0.25 seconds; the next one gives 2 itself.
    EXPECT_DOUBLE_EQ(s.command(5).seconds, 0.25);
    EXPECT_DOUBLE_EQ(s.command(6).seconds, 2);
    EXPECT_EQ(s.command(8).value, "12");
    // The text is the rest of the line after one blank, inner blanks kept, \n a line break.
    EXPECT_EQ(s.command(9).value, " two  spaces\nand a line");
    // For a store expectation the first word is the key and the rest of the line is the value, so
    // "Nam Anh" keeps its inner blank.
    EXPECT_EQ(s.command(10).key, "name");
    EXPECT_EQ(s.command(10).value, "Nam Anh");
    EXPECT_EQ(s.command(11).target.index, 1);
}

TEST(runnerScript, malformedLinesNameTheFileLineAndProblem) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 1 2", "s.txt:1: jump 1 2: unknown command 'jump'"},
        {"\n\nwait soon", "s.txt:3: wait soon: wait needs seconds, 0 or more"},
        {"wait -1", "s.txt:1: wait -1: wait needs seconds, 0 or more"},
        {"frames 2.5", "s.txt:1: frames 2.5: frames needs a whole number of frames, 0 or more"},
        {"tap 10", "s.txt:1: tap 10: needs a point X Y or name=NAME or picture=FILE (got '10')"},
        {"tap name=", "s.txt:1: tap name=: empty name in 'name='"},
        {"tap name=a #x", "s.txt:1: tap name=a #x: bad index '#x' (want #0, #1, ...)"},
        {"tap 1 2 3", "s.txt:1: tap 1 2 3: unexpected '3' after the command"},
        {"drag 1 2 3", "s.txt:1: drag 1 2 3: drag needs X1 Y1 X2 Y2 [SECONDS]"},
        {"key home", "s.txt:1: key home: key knows only 'back'"},
        {"store only", "s.txt:1: store only: store needs KEY VALUE"},
        {"expect", "s.txt:1: expect: expect needs scene, store, visible, hidden, text, onscreen, apart or letters"},
        {"expect colour red", "s.txt:1: expect colour red: unknown expectation 'colour' (want scene, store, visible, hidden, text, onscreen, apart or letters)"},
        {"expect scene A B", "s.txt:1: expect scene A B: expect scene needs one CLASS"},
        {"expect visible 1 2", "s.txt:1: expect visible 1 2: needs name=NAME (got '1')"},
        {"expect text go hi", "s.txt:1: expect text go hi: expect text needs name=NAME then the text"},
        {"screenshot", "s.txt:1: screenshot: screenshot needs one FILE"},
        {"expect onscreen 3 4", "s.txt:1: expect onscreen 3 4: needs name=NAME (got '3')"},
        {"expect apart name=a", "s.txt:1: expect apart name=a: expect apart needs name=A name=B"},
        {"expect letters", "s.txt:1: expect letters: expect letters needs a size in points, above 0 and at most 512"},
        {"expect letters 0", "s.txt:1: expect letters 0: expect letters needs a size in points, above 0 and at most 512"},
        {"expect letters 18 10 20", "s.txt:1: expect letters 18 10 20: needs name=NAME (got '10')"},
        {"expect letters 18 name=", "s.txt:1: expect letters 18 name=: empty name in 'name='"},
        {"expect letters 18 name=a b", "s.txt:1: expect letters 18 name=a b: unexpected 'b' after the command"},
        {"expect apart name=a #1 name=b",
         "s.txt:1: expect apart name=a #1 name=b: expect apart takes no #K: it compares the first shown node of each name"},
    };
    for (const auto& c : cases) {
        // A new script and error for each row, so that nothing left by one failed parse can
        // satisfy the next.
        Script s;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "s.txt", s, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// Two cuts are at work: the script line is shortened to 80 characters and a quoted word to 40,
// each followed by "...". For "jump " plus 1000 x's the command takes 5 of the 80, which leaves 75
// x's.
TEST(runnerScript, oddBytesAndLongLinesGiveAShortEscapedError) {
    // Longer than both quoting limits but well under the 4096 bytes a line may have, so these rows
    // fail on the unknown command and not on length.
    const std::string longWord(1000, 'x');
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        // Blanks other than space, tab and CR are part of a word, so the line has a command.
        {"\v", "s.txt:1: \\x0B: unknown command '\\x0B'"},
        {"\n\f tap 1 2", "s.txt:2: \\x0C tap 1 2: unknown command '\\x0C'"},
        {"jump \x1b[2J", "s.txt:1: jump \\x1B[2J: unknown command 'jump'"},
        // Beyond what a float holds.
        {"tap 1e39 5", "s.txt:1: tap 1e39 5: needs a point X Y or name=NAME or picture=FILE (got '1e39')"},
        {"drag 0 0 5 -4e38", "s.txt:1: drag 0 0 5 -4e38: drag needs X1 Y1 X2 Y2 [SECONDS]"},
        {"tap \xff\xfe 1", "s.txt:1: tap \\xFF\\xFE 1: needs a point X Y or name=NAME or picture=FILE (got '\\xFF\\xFE')"},
        {"jump " + longWord, "s.txt:1: jump " + std::string(75, 'x') + "...: unknown command 'jump'"},
        {longWord, "s.txt:1: " + std::string(80, 'x') + "...: unknown command '" + std::string(40, 'x') + "...'"},
        {"wait 1\n" + std::string(5000, 'a'),
         "s.txt:2: " + std::string(80, 'a') + "...: the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "s.txt", s, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// The upper bound itself is accepted, and a UTF-8 byte order mark before the first command is
// skipped instead of becoming part of the word "wait".
TEST(runnerScript, aLineAsLongAsAllowedAndAByteOrderMarkAreRead) {
    Script s;
    std::string error;
    // "store k " takes 8 bytes, so the whole line is exactly kMaxScriptLineBytes long and its
    // value 8 bytes shorter.
    const std::string longest = "store k " + std::string(kMaxScriptLineBytes - 8, 'v');
    // The longest line appears twice, once ended by a line break and once by the end of the text:
    // the break does not count towards the limit.
    ASSERT_TRUE(parseScript("\xEF\xBB\xBFwait 1\n" + longest + "\n" + longest, "s.txt", s, error)) << error;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s.command(0).kind, Command::Kind::Wait);
    EXPECT_EQ(s.command(2).value.size(), kMaxScriptLineBytes - 8);
}

namespace {
// A stream that never ends: the reader must stop at its bounds, not read it whole.
class Endless : public std::streambuf {
public:
    // The chunk is filled with whole units until it has at least 4096 bytes, so lines stay intact
    // where its end meets its start again. "wait 0\n" has 7 bytes: 586 copies make 4102. The unit
    // must not be empty, or the loop would never end.
    explicit Endless(const std::string& unit) {
        while (chunk_.size() < 4096) chunk_ += unit;
    }

protected:
    // Called when the read area is used up; it rewinds to the start of the same chunk and never
    // reports the end of the file. The character is returned but not consumed, as streambuf
    // requires.
    int_type underflow() override {
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    // The read area points into this string, so it must not change once reading has begun.
    std::string chunk_;
};
}  // namespace

TEST(runnerScript, anEndlessScriptStopsAtItsBounds) {
    const struct {
        const char* unit;
        std::string error;
    } cases[] = {
        {"wait 0\n", "s.txt:" + std::to_string(kMaxScriptLines + 1) + ": a script holds at most " +
                         std::to_string(kMaxScriptLines) + " lines"},
        {"\n", "s.txt:" + std::to_string(kMaxScriptLines + 1) + ": a script holds at most " +
                   std::to_string(kMaxScriptLines) + " lines"},
        {"y", "s.txt:1: " + std::string(80, 'y') + "...: the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        // Declared before the stream, which keeps only a pointer to it and so must be destroyed
        // first.
        Endless buffer(c.unit);
        std::istream in(&buffer);
        Script s;
        std::string error;
        EXPECT_FALSE(parseScript(in, "s.txt", s, error)) << c.unit;
        EXPECT_EQ(error, c.error);
    }
}

// Tab, line feed and carriage return get their short escapes; other control bytes and bytes that
// are not valid UTF-8 become \xNN. Valid multi-byte characters pass unchanged.
TEST(runnerScript, quotesAreShortEscapedAndKeepCharactersWhole) {
    const struct {
        std::string text;
        // A limit in bytes, not counting the "...", that may be overrun to finish a character.
        // With 3, the first two-byte character ends at 2, so the second is still taken and the
        // text ends at 4 bytes.
        std::size_t max;
        std::string quoted;
    } cases[] = {
        {"plain text", 80, "plain text"},
        {"a\tb\nc\rd\x01\x7f", 80, "a\\tb\\nc\\rd\\x01\\x7F"},
        {"\xff \xc3 \xc3\xa9", 80, "\\xFF \\xC3 \xc3\xa9"},  // a lone lead byte is not UTF-8
        {"abcdef", 3, "abc..."},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9..."},  // never half a character
        {"\xe1\xbb\x87 \xf0\x9f\x98\x80", 80, "\xe1\xbb\x87 \xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(quoteForError(c.text, c.max), c.quoted) << c.text;
}

// A value may follow as the next argument or after '='. The long seed is rejected because it
// exceeds 64 bits, and "1e3" because only plain whole numbers are read.
TEST(runnerOptions, valuesAndErrors) {
    const struct {
        std::vector<const char*> args;
        const char* error;  // null: accepted
    } cases[] = {
        {{"--headless", "--frames", "10", "--seed=-3", "--trace"}, nullptr},
        {{"--script", "a.txt", "--store=s.db", "--screenshot", "x.png"}, nullptr},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "1e3"}, "--frames needs a whole number of frames, 0 or more (got '1e3')"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number (got '99999999999999999999')"},
        {{"--store="}, "--store needs a file name (got an empty one)"},
        {{"--headless=1"}, "--headless takes no value (got '1')"},
        {{"-x"}, "unknown option '-x'"},
    };
    for (const auto& c : cases) {
        // As in main(), the first entry is the program's name and is not read as an option.
        std::vector<const char*> argv{"tidewit"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Options o;
        std::string error;
        bool ok = parseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
        EXPECT_EQ(ok, c.error == nullptr) << error;
        // Accepted rows hold a null pointer, which must not be compared with a std::string.
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
    Options o;
    std::string error;
    const char* argv[] = {"tidewit", "--headless", "--frames", "10", "--seed=-3", "--store=s.db"};
    // The 6 is the length of argv, program name included.
    ASSERT_TRUE(parseOptions(6, argv, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seed, -3);
    EXPECT_EQ(o.store, "s.db");
    EXPECT_FALSE(o.trace);
}

TEST(runnerScript, failureLinesQuoteNamesKeysAndValuesLikeScriptLines) {
    // Names, keys and values from a script (or the store) reach the terminal escaped and cut as
    // script lines are: no escape sequence, no byte that is not UTF-8, no line of kilobytes.
    const std::string storeFile = ::testing::TempDir() + "tw_quote_" + std::to_string(::getpid()) + ".sqlite";
    // The process id in the file name keeps test processes running at the same time off each
    // other's store.
    tw::KeyValueStore::setPath(storeFile);
    tw::Director* director = tw::Director::getInstance();
    director->reset();
    director->runWithScene(tw::Scene::create());
    // The next line uses the running scene without a null check, so the scene has to be in place
    // by then.
    director->runFrames(1);
    const std::string scene = director->getRunningScene()->screenClassName();
    // 60 characters exceed the 40 allowed for a name, yet with the 20 of "expect visible name="
    // the line is exactly 80 and is quoted uncut.
    const std::string longName(60, 'n');
    const struct {
        std::string line;
        std::string report;
    } cases[] = {
        {"tap name=\x1b[2Jred", "tap name=\\x1B[2Jred: no visible node named '\\x1B[2Jred' in scene " + scene},
        {"expect store k\xff 1", "expect store k\\xFF 1: no value stored under 'k\\xFF'"},
        {"expect visible name=" + longName,
         "expect visible name=" + longName + ": no node named '" + std::string(40, 'n') + "...' in scene " + scene},
        {"expect text name=\xc3\xa9\x1b abc", "expect text name=\xc3\xa9\\x1B abc: no node named '\xc3\xa9\\x1B' in scene " + scene},
        {"expect store greeting x", "expect store greeting x: stored value is '\\x1B]0;title\\x07" +
                                        std::string(64, 'v') + "...'"},
    };
    std::string text = "store greeting \x1b]0;title\x07" + std::string(2000, 'v') + "\n";
    for (const auto& c : cases) text += c.line + "\n";
    Script s;
    std::string error;
    ASSERT_TRUE(parseScript(text, "s.txt", s, error)) << error;
    std::vector<std::string> reports;
    ScriptPlayer::Io io;
    // Captures the vector by reference, so it must outlive the player.
    io.report = [&](const std::string& line) { reports.push_back(line); };
    ScriptPlayer player(std::move(s), std::move(io));
    // Carries out the store line at the head of the script before any frame runs.
    player.applyLeadingStores();
    // The script ends when beforeFrame() returns false; the bound of 100 frames keeps a stuck
    // script from hanging the test. One report is expected for each row, so a failed command must
    // not stop those after it.
    for (int frame = 0; player.beforeFrame() && frame < 100; ++frame) director->mainLoop();
    std::vector<std::string> wanted;
    int line = 2;
    for (const auto& c : cases) {
        wanted.push_back("s.txt:" + std::to_string(line++) + ": " + c.report);
    }
    EXPECT_EQ(reports, wanted);
    director->reset();
    tw::KeyValueStore::close();
    // SQLite may keep -wal and -shm files beside the database. They are removed after the store is
    // closed, and a missing one does no harm because the result is ignored.
    for (const char* side : {"", "-wal", "-shm"}) std::remove((storeFile + side).c_str());
}
