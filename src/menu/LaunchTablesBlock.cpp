// The block puzzles of chapter 2 by table index, and the launcher that opens one.
#include "block/GMCommon.h"
#include "block/GMScene.h"
#include "block/box/Box_normalHard.h"
#include "block/box/Box_normalMedium.h"
#include "block/box/Box_wallEasy.h"
#include "block/box/Box_wallMedium.h"
#include "block/bridges/Bridges_extGameLayer.h"
#include "block/bridges/Bridges_norGameLayer.h"
#include "block/bridges/Bridges_nor_2GameLayer.h"
#include "block/chess/Co_4ma.h"
#include "block/chess/Co_8hau.h"
#include "block/chess/Co_knighttour.h"
#include "block/frog/Ech_batech.h"
#include "block/frog/Ech_echnhay.h"
#include "block/frog/Ech_quacot.h"
#include "block/h2o/H2O_ext1_Scene.h"
#include "block/h2o/H2O_ext2_Scene.h"
#include "block/h2o/H2O_nor_Sence.h"
#include "block/rubik/Rubik2_2_Scene.h"
#include "block/rubik/Rubik3_3_Scene.h"
#include "block/timduong/Timduong_XungDot.h"
#include "block/timduong/Timduong_best.h"
#include "block/tranh/Tranh_block.h"
#include "block/tranh/Tranh_ghep3x3.h"
#include "block/tranh/Tranh_ghep3x5.h"
#include "block/tranh/Tranh_puzzle3_3.h"
#include "block/xepdiem/XepDiem.h"
#include "block/xaycau/Xaycau_cheoGameLayer.h"
#include "block/xaycau/Xaycau_thangGameLayer.h"
#include "block/xaycau/Xaycau_xoayGameLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "menu/BlockGameTable.h"
#include "menu/SelectGameLevel.h"

namespace {

// Gives every puzzle class a creator of the one pointer type that BlockGameEntry::create holds. T
// must derive from GMScene, since the T* from createNode is returned as a GMScene*. The creator
// takes no argument, so a new layer doesn't know which row it was built for;
// createBlockPuzzleScene tells it.
template <class T>
GMScene* block() {
    return tw::createNode<T>();
}

// A row's creator and the screen class it builds, named once.
#define BLOCK(T) &block<T>, #T

}  // namespace

// A row's position is its index, and each run of four rows is one block: rows 16 to 19 are block
// 4. Inserting or moving a row therefore changes what every later index opens and which block its
// stars belong to. Names are store keys, so renaming a row cuts it off from the stars saved under
// the old name. A class may stand in several rows: Box_normalHard has its own key only in row 19,
// while its other rows share "nogame". A row left out at the end would still compile, with a null
// creator.
const BlockGameEntry GameNamesN[kBlockGameCount] = {
    {"xepdiemEasy", LevelEasy, BLOCK(XepDiem_Easy)},
    {"xepdiemMedium", LevelMedium, BLOCK(XepDiem_Medium)},
    {"xepdiemHard", LevelHard, BLOCK(XepDiem_Hard)},
    {"nogame", LevelHard, BLOCK(Box_normalHard)},
    {"gheptranh3x3", LevelEasy, BLOCK(Tranh_ghep3x3)},
    {"gheptranh3x5", LevelMedium, BLOCK(Tranh_ghep3x5)},
    {"Puzzle", LevelMedium, BLOCK(Tranh_puzzle3_3)},
    {"blockpuzzle", LevelHard, BLOCK(Tranh_block)},
    {"EchnhayEasy", LevelEasy, BLOCK(Ech_echnhay_easy)},
    {"Echnhay5x5", LevelMedium, BLOCK(Ech_quacot)},
    {"BatEch", LevelMedium, BLOCK(Ech_batech)},
    {"EchnhayHard", LevelHard, BLOCK(Ech_echnhay_hard)},
    {"CatBinh", LevelMedium, BLOCK(H2O_ext2_Scene)},
    {"DongNuoc", LevelMedium, BLOCK(H2O_nor_Sence)},
    {"VoiNuoc", LevelMedium, BLOCK(H2O_ext1_Scene)},
    {"nogame", LevelHard, BLOCK(Tranh_block)},
    {"DayhopChamTuongEasy", LevelEasy, BLOCK(Box_wallEasy)},
    {"DayHopThuongMedium", LevelMedium, BLOCK(Box_normalMedium)},
    {"DayHopChamTuongMedium", LevelMedium, BLOCK(Box_wallMedium)},
    {"DayHopThuongHard", LevelHard, BLOCK(Box_normalHard)},
    {"DoiMa", LevelMedium, BLOCK(Co_4ma)},
    {"TamHau", LevelMedium, BLOCK(Co_8hau)},
    {"KnightTour", LevelHard, BLOCK(Co_knighttour)},
    {"nogame", LevelHard, BLOCK(Box_normalHard)},
    {"XayCauNoiThang", LevelEasy, BLOCK(Xaycau_thangGameLayer)},
    {"XayCauXoayCau", LevelMedium, BLOCK(Xaycau_xoayGameLayer)},
    {"XayCauNoiCheo", LevelHard, BLOCK(Xaycau_cheoGameLayer)},
    {"nogame", LevelHard, BLOCK(Box_normalHard)},
    {"7caycauEasy", LevelEasy, BLOCK(Bridges_nor_2GameLayer)},
    {"quacaumorong", LevelMedium, BLOCK(Bridges_extGameLayer)},
    {"7caycauHard", LevelHard, BLOCK(Bridges_norGameLayer)},
    {"nogame", LevelHard, BLOCK(Box_normalHard)},
    {"TimduongNganNhatEasy", LevelEasy, BLOCK(Timduong_best_easy)},
    {"TimDuongXungDot", LevelMedium, BLOCK(Timduong_XungDot)},
    {"TimDuongNganNhatHard", LevelHard, BLOCK(Timduong_best_hard)},
    {"nogame", LevelHard, BLOCK(Box_normalHard)},
    {"Xoay2x2", LevelMedium, BLOCK(Rubik2_2_Scene)},
    {"Xoay3x3", LevelHard, BLOCK(Rubik3_3_Scene)},
    {"nogame", LevelHard, BLOCK(Box_wallMedium)},
    {"nogame", LevelHard, BLOCK(Box_normalHard)},
};
#undef BLOCK
const BlockGameEntry (&GameNames)[kBlockGameCount] = GameNamesN;

// Written by hand, so a changed level or name in the table above needs its sum changed here too.
// Block 4 has 1 + 2 + 2 + 3 = 8, plus 1 gives 9; block 9 counts only its first two rows, 2 + 3 =
// 5, plus 1 gives 6.
const int TotalNumberStarN[kBlockCount] = {7, 9, 9, 7, 9, 8, 7, 7, 7, 6};
const int (&TotalNumberStar)[kBlockCount] = TotalNumberStarN;

// The pointer leads into the static table, so callers neither free it nor need to copy the row.
const BlockGameEntry* blockGameEntry(int index) {
    if (index < 0 || index >= kBlockGameCount) return nullptr;
    return &GameNamesN[index];
}

tw::Scene* createBlockPuzzleScene(int index) {
    const BlockGameEntry* entry = blockGameEntry(index);
    if (!entry) return nullptr;  // no entry: callers keep to 0..39, and nothing reads past the table
    GMScene* layer = entry->create();
    const std::string name = entry->name;
    const std::string achievement = name + "achi";
    const LevelGame level = entry->level;
    if (!layer) return nullptr;
    // Two rows with the same class build identical layers; only this index and the name,
    // achievement key and level passed below tell them apart. Both index fields are set before
    // createScene receives the layer.
    layer->setIndexGame(index);
    layer->playIndex = index;
    return GMCommon::getInstance()->createScene(layer, name, achievement, level);
}

// Takes the table index counted from 0, unlike replaceScene1, whose slots count from 1. With a
// null scene nothing is replaced and the current screen stays.
void SelectGameLevel::replaceScene2(int index) {
    if (tw::Scene* scene = createBlockPuzzleScene(index))
        tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(0.75f, scene, tw::Color3B{0, 255, 255}));
}
