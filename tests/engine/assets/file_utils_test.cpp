/*
 * Exercises the shared FileUtils instance against fixture files: looking names up through search
 * paths, reading whole files, choosing the writable folder, folding paths and parsing property
 * lists. The instance outlives each test, so the fixture sets a known root and an empty path list
 * before each one. Failures are checked on two channels: the returned value, and the lines a
 * Capture gathers while it is in scope. Broken dictionaries are parsed from memory under a made-up
 * name, so that the message can be matched to both the file and the place in it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "capture.h"
#include "engine/assets/FileUtils.h"

using namespace tw;
using twtest::Capture;

namespace {

// The root is set before each test because one of them points it elsewhere. TearDown clears only
// the search paths, so a test that changes other state of the instance, such as the writable path,
// has to put it back itself.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu->setDefaultResourceRoot(std::string(TW_FIXTURES) + "/assets");
        fu->setSearchPaths({});
    }
    void TearDown() override { fu->setSearchPaths({}); }
    FileUtils* fu = FileUtils::getInstance();
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    struct Case {
        const char* what;
        std::vector<std::string> set;  // setSearchPaths
        std::vector<std::string> add;  // then addSearchPath each
        const char* file;
        const char* expect;            // content, or "" when not found
    };
    const std::string abs = std::string(TW_FIXTURES) + "/assets/second";
    // In the re-adding row the list stays "second", "first", so same.txt still reads "second"; had
    // the second add moved the path to the back, "first" would win.
    const std::vector<Case> cases = {
        {"no paths: the root", {}, {}, "same.txt", "root"},
        {"first path wins", {"first", "second"}, {}, "same.txt", "first"},
        {"added path goes behind", {"first"}, {"second"}, "same.txt", "first"},
        {"added path behind, not in front", {"second"}, {"first"}, "same.txt", "second"},
        {"re-adding keeps the old place", {"second", "first"}, {"second"}, "same.txt", "second"},
        {"later path found when earlier lacks it", {"first", "second"}, {}, "only-second.txt", "second-only"},
        {"root is the last resort", {"first", "second"}, {}, "root-only.txt", "root-only"},
        {"absolute search path", {abs}, {}, "same.txt", "second"},
        {"missing everywhere", {"first"}, {}, "nowhere.txt", ""},
        {"a folder is not a file", {}, {}, "first", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole list, so paths added by the row before do not leak into this one.
        fu->setSearchPaths(c.set);
        for (const auto& p : c.add) fu->addSearchPath(p);
        bool found = false;
        // Created anew for each row and before the read, so the counts below belong to this row
        // alone.
        Capture cap;
        std::string got = fu->getStringFromFile(c.file, &found);
        EXPECT_EQ(got, c.expect);
        // A row expects a hit exactly when its content is not empty, so an empty file cannot be a
        // row here; the next test covers that case.
        EXPECT_EQ(found, *c.expect != '\0');
        EXPECT_EQ(fu->isFileExist(c.file), found);
        if (!found) {
            // Exactly one error after both calls means that isFileExist stays silent on a miss and
            // only the read reports it.
            ASSERT_EQ(cap.errors.size(), 1u);
            EXPECT_NE(cap.errors[0].find(c.file), std::string::npos) << cap.errors[0];
            EXPECT_EQ(cap.missing, std::vector<std::string>{c.file});
        }
    }
    fu->setSearchPaths({"first"});
    fu->addSearchPath("second");
    // Adding a listed path changes nothing: no duplicate at the end, and no move.
    fu->addSearchPath("first");
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(FileUtilsTest, WholeFileReadsTellEmptyFromMissing) {
    bool found = false;
    // An empty file and a missing one both give an empty vector, so the flag is the only way to
    // tell them apart.
    EXPECT_TRUE(fu->getDataFromFile("empty.txt", &found).empty());
    EXPECT_TRUE(found);
    Capture cap;
    // The flag is still true from the read before, so this also shows that a failed read writes
    // false to it.
    EXPECT_TRUE(fu->getDataFromFile("nope.bin", &found).empty());
    EXPECT_FALSE(found);
    auto bytes = fu->getDataFromFile(std::string(TW_FIXTURES) + "/assets/root-only.txt", &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "root-only");
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgAndIsCreated) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder;
    // remove_all clears what an earlier one may have left.
    const fs::path tmp = fs::temp_directory_path() / ("tw_writable_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer is only
    // tested for null, which tells an unset variable from an empty one.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", tmp.c_str(), 1);
    fu->setWritablePath("");
    const std::string dir = fu->getWritablePath();
    EXPECT_EQ(dir, tmp.string() + "/tidewit/");
    EXPECT_TRUE(fs::is_directory(dir));

    // Given without a trailing slash but returned with one, so callers can append a file name
    // directly. The test never creates this folder, yet the write below must succeed.
    fu->setWritablePath((tmp / "custom").string());
    EXPECT_EQ(fu->getWritablePath(), (tmp / "custom").string() + "/");
    EXPECT_TRUE(fu->writeDataToFile(fu->getWritablePath() + "x.txt", "hi", 2));
    EXPECT_EQ(fu->getStringFromFile(fu->getWritablePath() + "x.txt"), "hi");

    // Lets go of the custom folder, which is deleted below, since the instance outlives this test.
    fu->setWritablePath("");
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(tmp);
}

TEST_F(FileUtilsTest, PathHelpersFoldRelativeNames) {
    EXPECT_EQ(FileUtils::directoryOf("a/b/c.tmx"), "a/b");
    EXPECT_EQ(FileUtils::directoryOf("c.tmx"), "");
    EXPECT_EQ(FileUtils::resolveRelative("Box_normal", "tiles.png"), "Box_normal/tiles.png");
    // The ".." cancels the last folder: "a/sets" with "../tiles.png" becomes "a/tiles.png". An
    // absolute name, as in the last line, ignores the base.
    EXPECT_EQ(FileUtils::resolveRelative("a/sets", "../tiles.png"), "a/tiles.png");
    EXPECT_EQ(FileUtils::resolveRelative("", "./x.png"), "x.png");
    EXPECT_EQ(FileUtils::resolveRelative("a", "/abs/x.png"), "/abs/x.png");
}

TEST_F(FileUtilsTest, DictionaryKeepsTypesAndNesting) {
    fu->setDefaultResourceRoot(TW_FIXTURES);
    Capture cap;
    ValueMap m = fu->getValueMapFromFile("plist/types.plist");
    EXPECT_TRUE(cap.errors.empty()) << cap.all();
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m["answer"].getType(), Value::Type::String);
    EXPECT_EQ(m["answer"].asString(), "Đáp án: 7 & 8");
    EXPECT_EQ(m["count"].getType(), Value::Type::Int);
    EXPECT_EQ(m["count"].asInt(), -42);
    EXPECT_EQ(m["ratio"].getType(), Value::Type::Float);
    EXPECT_DOUBLE_EQ(m["ratio"].asDouble(), 2.5);
    EXPECT_EQ(m["on"], Value(true));
    EXPECT_EQ(m["off"], Value(false));
    // Dates and binary data come out as their text. The blob is still base64, so a caller who
    // wants the bytes must decode it.
    EXPECT_EQ(m["when"].asString(), "2020-01-02T03:04:05Z");
    EXPECT_EQ(m["blob"].asString(), "aGVsbG8=");
    EXPECT_EQ(m["empty"], Value(""));
    const ValueVector& list = m["nested"]["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1]["deep"].asString(), "yes");
    // The kind is checked as well, because asValueVector gives an empty vector for other kinds
    // too.
    EXPECT_EQ(list[2].getType(), Value::Type::Vector);
    EXPECT_TRUE(list[2].asValueVector().empty());
}

TEST_F(FileUtilsTest, BrokenDictionariesGiveAnEmptyMapAndNameFileAndPlace) {
    struct Case {
        const char* what;
        std::string doc;
        const char* mustMention;  // besides the file name
    };
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // Seventy arrays, each properly closed, so that depth is the only fault in the document.
    std::string deep;
    for (int i = 0; i < 70; ++i) deep += "<array>";
    for (int i = 0; i < 70; ++i) deep += "</array>";
    // Messages give the place as keys joined by slashes and zero-based indexes: "n/m" is key m
    // inside n, "list[1]" the second element. The integer 99999999999 is well formed but beyond a
    // 32-bit int, whose largest value is 2147483647.
    const std::vector<Case> cases = {
        {"empty", "", "empty document"},
        {"truncated", head + "<dict><key>a</key><string>b</str", "line 1"},
        {"not xml", "{\"json\": true}", "line 1"},
        {"root not plist", "<dict><key>a</key><string>b</string></dict>", "expected <plist>"},
        {"plist holding an array", head + "<array><string>x</string></array></plist>", "expected a dictionary"},
        {"plist holding two values", head + "<dict/><dict/></plist>", "exactly one value"},
        {"key without value", head + "<dict><key>lonely</key></dict></plist>", "lonely: key has no value"},
        {"value without key", head + "<dict><string>x</string></dict></plist>", "expected <key>"},
        {"bad integer", head + "<dict><key>n</key><dict><key>m</key><integer>12x</integer></dict></dict></plist>",
         "n/m: \"12x\" is not an integer"},
        {"integer too big", head + "<dict><key>n</key><integer>99999999999</integer></dict></plist>", "out of range"},
        {"bad real", head + "<dict><key>r</key><real>nan</real></dict></plist>", "not a real number"},
        {"unknown element in array",
         head + "<dict><key>list</key><array><integer>1</integer><color/></array></dict></plist>",
         "list[1]: unknown element <color>"},
        {"nesting too deep", head + "<dict><key>d</key>" + deep + "</dict></plist>", "nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Capture cap;
        ValueMap m = fu->getValueMapFromData(reinterpret_cast<const uint8_t*>(c.doc.data()), c.doc.size(), "bad.plist");
        // A single fault discards the whole result, including values read before it, such as the 1
        // ahead of the unknown element.
        EXPECT_TRUE(m.empty());
        ASSERT_EQ(cap.errors.size(), 1u) << cap.all();
        EXPECT_NE(cap.errors[0].find("\"bad.plist\""), std::string::npos) << cap.errors[0];
        EXPECT_NE(cap.errors[0].find(c.mustMention), std::string::npos) << cap.errors[0];
    }
    Capture cap;
    EXPECT_TRUE(fu->getValueMapFromFile("plist/none.plist").empty());
    // A missing file is reported once, not a second time as an empty document.
    ASSERT_EQ(cap.errors.size(), 1u);
    EXPECT_NE(cap.errors[0].find("plist/none.plist"), std::string::npos);
}
