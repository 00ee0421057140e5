/*
 * Checks that the start screen's launchers open the right game with the right index. Each test
 * puts up an empty scene, calls SelectGameLevel::replaceScene1 or replaceScene2, and looks at the
 * scene change this leaves pending. The tables written out here are compared with the opened
 * layer's class, index, name and stars, and with the block game table itself. The Director and the
 * store are shared by the whole process, so the fixture resets them around each test and the loops
 * start again from a new scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Sound.h"
#include "block/GMCommon.h"
#include "block/GMScene.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "iq/GameScr.h"
#include "kit/Kit.h"
#include "menu/BlockGameTable.h"
#include "menu/SelectGameLevel.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

class LaunchTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store needs a fresh folder and must be closed before its path changes, since an
        // earlier test may have left it open on another file.
        dir = fs::path(twtest::scratchName("tidewit-launch-"));
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore::close();
        KeyValueStore::setPath((dir / "store.sqlite").string());
        AudioEngine::setSilent(true);
        Director::getInstance()->reset();
        FileUtils* files = FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        for (const char* p : {"iconads", "gameBG1", "thinking", "thinking2"}) files->addSearchPath(p);
        kit::reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        KeyValueStore::close();
        fs::remove_all(dir);
    }

    // The layer that a launcher call is fading to, or null when it started no scene change.
    static Node* launched() {
        // A launcher just queues its scene, so one frame is run to make it current. The 0.75
        // second fade is then still under way: the running scene is the transition, and the new
        // game hangs below its incoming scene. A change without a TransitionFade, or with an empty
        // scene, also gives null.
        Director* d = Director::getInstance();
        if (!d->hasPendingScene()) return nullptr;
        d->runFrames(1);
        auto* fade = dynamic_cast<TransitionFade*>(d->getRunningScene());
        if (!fade || !fade->getInScene() || fade->getInScene()->getChildren().empty()) return nullptr;
        // The extra parentheses are needed, because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ(fade->fadeColor(), (Color3B{0, 255, 255}));
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.75f);
        return fade->getInScene()->getChildren().front();
    }

    // A scene to leave, so a fade has something to fade from.
    static void startScreen() {
        Director::getInstance()->runWithScene(Scene::create());
        Director::getInstance()->runFrames(1);
    }

    fs::path dir;
};

struct IqSlot {
    int slot;
    const char* className;
    // In this table the index is slot - 1, and it tells apart slots that share a class: slots 9
    // and 26 both open Game26, with 8 and 25.
    int index;
};

// Slot to class and written index. Slots whose class is not built yet open nothing; a built one
// must open its class with the slot's index.
const IqSlot kIqSlots[] = {
    {1, "Game1", 0},    {2, "Game2", 1},    {3, "Game3", 2},    {4, "Game4", 3},    {5, "Game5", 4},
    {6, "Game6", 5},    {7, "Game7", 6},    {8, "Game8", 7},    {9, "Game26", 8},   {10, "Game32", 9},
    {11, "Game11", 10}, {12, "Game12", 11}, {13, "Game13", 12}, {14, "Game14", 13}, {15, "Game15", 14},
    {16, "Game16", 15}, {17, "Game17", 16}, {18, "Game28", 17}, {19, "Game29", 18}, {20, "Game20", 19},
    {21, "Game21", 20}, {22, "Game22", 21}, {23, "Game23", 22}, {24, "Game24", 23}, {25, "Game25", 24},
    {26, "Game26", 25}, {27, "Game27", 26}, {28, "Game28", 27}, {29, "Game29", 28}, {30, "Game30", 29},
    {31, "Game31", 30}, {32, "Game32", 31}, {33, "Game33", 32}, {34, "Game34", 33}, {35, "Game35", 34},
};

// A row's position in kBlockRows is the index passed to replaceScene2. Rows named "nogame" still
// have stars and a class, so they are opened and compared like the others.
struct BlockRow {
    const char* name;
    int stars;
    const char* className;
};

const BlockRow kBlockRows[kBlockGameCount] = {
    {"xepdiemEasy", 1, "XepDiem_Easy"},
    {"xepdiemMedium", 2, "XepDiem_Medium"},
    {"xepdiemHard", 3, "XepDiem_Hard"},
    {"nogame", 3, "Box_normalHard"},
    {"gheptranh3x3", 1, "Tranh_ghep3x3"},
    {"gheptranh3x5", 2, "Tranh_ghep3x5"},
    {"Puzzle", 2, "Tranh_puzzle3_3"},
    {"blockpuzzle", 3, "Tranh_block"},
    {"EchnhayEasy", 1, "Ech_echnhay_easy"},
    {"Echnhay5x5", 2, "Ech_quacot"},
    {"BatEch", 2, "Ech_batech"},
    {"EchnhayHard", 3, "Ech_echnhay_hard"},
    {"CatBinh", 2, "H2O_ext2_Scene"},
    {"DongNuoc", 2, "H2O_nor_Sence"},
    {"VoiNuoc", 2, "H2O_ext1_Scene"},
    {"nogame", 3, "Tranh_block"},
    {"DayhopChamTuongEasy", 1, "Box_wallEasy"},
    {"DayHopThuongMedium", 2, "Box_normalMedium"},
    {"DayHopChamTuongMedium", 2, "Box_wallMedium"},
    {"DayHopThuongHard", 3, "Box_normalHard"},
    {"DoiMa", 2, "Co_4ma"},
    {"TamHau", 2, "Co_8hau"},
    {"KnightTour", 3, "Co_knighttour"},
    {"nogame", 3, "Box_normalHard"},
    {"XayCauNoiThang", 1, "Xaycau_thangGameLayer"},
    {"XayCauXoayCau", 2, "Xaycau_xoayGameLayer"},
    {"XayCauNoiCheo", 3, "Xaycau_cheoGameLayer"},
    {"nogame", 3, "Box_normalHard"},
    {"7caycauEasy", 1, "Bridges_nor_2GameLayer"},
    {"quacaumorong", 2, "Bridges_extGameLayer"},
    {"7caycauHard", 3, "Bridges_norGameLayer"},
    {"nogame", 3, "Box_normalHard"},
    {"TimduongNganNhatEasy", 1, "Timduong_best_easy"},
    {"TimDuongXungDot", 2, "Timduong_XungDot"},
    {"TimDuongNganNhatHard", 3, "Timduong_best_hard"},
    {"nogame", 3, "Box_normalHard"},
    {"Xoay2x2", 2, "Rubik2_2_Scene"},
    {"Xoay3x3", 3, "Rubik3_3_Scene"},
    {"nogame", 3, "Box_wallMedium"},
    {"nogame", 3, "Box_normalHard"},
};

}  // namespace

TEST_F(LaunchTablesTest, EachIqSlotOpensItsClassWithTheSlotsIndex) {
    for (const IqSlot& c : kIqSlots) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot);
        Director::getInstance()->reset();
        startScreen();
        SelectGameLevel::replaceScene1(c.slot);
        Node* opened = launched();
        // Slot 1 has to open, so the test cannot pass with nothing opened at all; a null from any
        // other slot is skipped.
        if (c.slot == 1) {
            ASSERT_NE(opened, nullptr) << "Game1 is built";
        }
        if (!opened) continue;
        EXPECT_STREQ(opened->className(), c.className);
        auto* puzzle = dynamic_cast<GameScr*>(opened);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->puzzleIndex, c.index);
    }
}

TEST_F(LaunchTablesTest, SlotsOutsideTheTableOpenNothing) {
    // 0 and 36 lie just outside the slots 1 to 35. The frame run in startScreen uses up its own
    // scene change, so a pending scene here could come from the launcher alone.
    for (int slot : {0, 36, -1, 1000}) {
        startScreen();
        SelectGameLevel::replaceScene1(slot);
        EXPECT_FALSE(Director::getInstance()->hasPendingScene()) << slot;
    }
}

TEST_F(LaunchTablesTest, EachBlockEntryCarriesItsNameStarsAndClass) {
    for (int i = 0; i < kBlockGameCount; ++i) {
        const BlockRow& row = kBlockRows[i];
        SCOPED_TRACE(testing::Message() << "index " << i << " " << row.name);
        EXPECT_EQ(GameNamesN[i].name, row.name);
        EXPECT_EQ(static_cast<int>(GameNamesN[i].level), row.stars);
        // Compares addresses, not contents: both names must lead to the same row in memory, so a
        // copy with equal values would fail.
        EXPECT_EQ(&GameNames[i], &GameNamesN[i]) << "the block screen reads the same rows";
        ASSERT_NE(GameNamesN[i].create, nullptr) << "every entry has a creator";

        Director::getInstance()->reset();
        startScreen();
        SelectGameLevel::replaceScene2(i);
        Node* opened = launched();
        const std::string cls = row.className;
        // Rows whose class starts with "Box_" must open, among them index 3, which is named
        // "nogame". For other rows a null is skipped.
        if (cls.rfind("Box_", 0) == 0) {
            ASSERT_NE(opened, nullptr) << "the box puzzles are built";
        }
        if (!opened) continue;
        EXPECT_STREQ(opened->className(), row.className);
        auto* layer = dynamic_cast<GMScene*>(opened);
        ASSERT_NE(layer, nullptr);
        // The class alone cannot show which row was used, since several rows share Box_normalHard;
        // the index can.
        EXPECT_EQ(layer->playIndex, i);
        EXPECT_EQ(layer->getIndexGame(), i);
        EXPECT_EQ(layer->getNameGame(), row.name);
        // Row 0, for example, must give "xepdiemEasyachi".
        EXPECT_EQ(layer->getNameAchivement(), std::string(row.name) + "achi");
        EXPECT_EQ(static_cast<int>(layer->getLevel()), row.stars);
    }
}

TEST_F(LaunchTablesTest, IndicesOutsideTheTableOpenNothing) {
    // 40 is the first index past the table and -1 the last one before it; 1 << 20 stands far
    // outside.
    for (int index : {-1, 40, 41, 1 << 20}) {
        startScreen();
        SelectGameLevel::replaceScene2(index);
        EXPECT_FALSE(Director::getInstance()->hasPendingScene()) << index;
        EXPECT_EQ(blockGameEntry(index), nullptr);
    }
}

TEST_F(LaunchTablesTest, EachBlocksStarTotalIsItsRealEntriesPlusOne) {
    for (int b = 0; b < kBlockCount; ++b) {
        // The sum starts at 1 and leaves out "nogame" rows, although these carry 3 stars. Rows 0
        // to 3 taken as one block give 1 + 1 + 2 + 3 = 7.
        int sum = 1;
        for (int i = b * kGamesPerBlock; i < (b + 1) * kGamesPerBlock; ++i)
            if (std::string(GameNamesN[i].name) != "nogame") sum += GameNamesN[i].level;
        EXPECT_EQ(TotalNumberStarN[b], sum) << "block " << b + 1;
        EXPECT_EQ(TotalNumberStar[b], TotalNumberStarN[b]);
    }
}
