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

// Gives each puzzle class a function of the one type that BlockGameEntry::create can hold. The new
// object's pointer becomes a GMScene pointer on return, so T must derive from GMScene. Taking the
// function's address builds nothing; the puzzle is made when the entry is launched.
template <class T>
GMScene* block() {
    return tw::createNode<T>();
}

}  // namespace

// A row's position is its identity: replaceScene2 receives it as an index, and rows 4n to 4n + 3
// form block n. Inserting or moving a row therefore shifts the puzzles after it and the block
// sums. Renaming a row cuts it off from stars stored under the old name. The strings are built at
// run time, so static initialisers in other source files cannot count on them. The extern
// declaration in the header is what makes this const array visible outside this file.
const BlockGameEntry GameNamesN[kBlockGameCount] = {
    {"xepdiemEasy", LevelEasy, &block<XepDiem_Easy>},          // XepDiem_Easy
    {"xepdiemMedium", LevelMedium, &block<XepDiem_Medium>},    // XepDiem_Medium
    {"xepdiemHard", LevelHard, &block<XepDiem_Hard>},          // XepDiem_Hard
    {"nogame", LevelHard, &block<Box_normalHard>},             //
    {"gheptranh3x3", LevelEasy, &block<Tranh_ghep3x3>},        // Tranh_ghep3x3
    {"gheptranh3x5", LevelMedium, &block<Tranh_ghep3x5>},      // Tranh_ghep3x5
    {"Puzzle", LevelMedium, &block<Tranh_puzzle3_3>},          // Tranh_puzzle3_3
    {"blockpuzzle", LevelHard, &block<Tranh_block>},           // Tranh_block
    {"EchnhayEasy", LevelEasy, &block<Ech_echnhay_easy>},
    {"Echnhay5x5", LevelMedium, &block<Ech_quacot>},
    {"BatEch", LevelMedium, &block<Ech_batech>},
    {"EchnhayHard", LevelHard, &block<Ech_echnhay_hard>},
    {"CatBinh", LevelMedium, &block<H2O_ext2_Scene>},
    {"DongNuoc", LevelMedium, &block<H2O_nor_Sence>},
    {"VoiNuoc", LevelMedium, &block<H2O_ext1_Scene>},
    {"nogame", LevelHard, &block<Tranh_block>},                // Tranh_block
    {"DayhopChamTuongEasy", LevelEasy, &block<Box_wallEasy>},  //
    {"DayHopThuongMedium", LevelMedium, &block<Box_normalMedium>},
    {"DayHopChamTuongMedium", LevelMedium, &block<Box_wallMedium>},
    {"DayHopThuongHard", LevelHard, &block<Box_normalHard>},
    {"DoiMa", LevelMedium, &block<Co_4ma>},
    {"TamHau", LevelMedium, &block<Co_8hau>},
    {"KnightTour", LevelHard, &block<Co_knighttour>},
    {"nogame", LevelHard, &block<Box_normalHard>},
    {"XayCauNoiThang", LevelEasy, &block<Xaycau_thangGameLayer>},  // Xaycau_thangGameLayer
    {"XayCauXoayCau", LevelMedium, &block<Xaycau_xoayGameLayer>},  // Xaycau_xoayGameLayer
    {"XayCauNoiCheo", LevelHard, &block<Xaycau_cheoGameLayer>},    // Xaycau_cheoGameLayer
    {"nogame", LevelHard, &block<Box_normalHard>},
    {"7caycauEasy", LevelEasy, &block<Bridges_nor_2GameLayer>},  // Bridges_nor_2GameLayer
    {"quacaumorong", LevelMedium, &block<Bridges_extGameLayer>},  // Bridges_extGameLayer
    {"7caycauHard", LevelHard, &block<Bridges_norGameLayer>},   // Bridges_norGameLayer
    {"nogame", LevelHard, &block<Box_normalHard>},
    {"TimduongNganNhatEasy", LevelEasy, &block<Timduong_best_easy>},              // Timduong_best_easy
    {"TimDuongXungDot", LevelMedium, &block<Timduong_XungDot>},  // Timduong_XungDot
    {"TimDuongNganNhatHard", LevelHard, &block<Timduong_best_hard>},              // Timduong_best_hard
    {"nogame", LevelHard, &block<Box_normalHard>},
    {"Xoay2x2", LevelMedium, &block<Rubik2_2_Scene>},
    {"Xoay3x3", LevelHard, &block<Rubik3_3_Scene>},
    {"nogame", LevelHard, &block<Box_wallMedium>},
    {"nogame", LevelHard, &block<Box_normalHard>},
};
// A second name for the same array, not a copy, so a row has the same address through either.
const BlockGameEntry (&GameNames)[kBlockGameCount] = GameNamesN;

// Written by hand, so a changed level or "nogame" name in the table needs the matching sum changed
// here. Block 0 has levels 1, 2 and 3 beside one "nogame" row: 1 + 2 + 3 + 1 = 7. Block 9 has two
// "nogame" rows, which leaves 2 + 3 + 1 = 6.
const int TotalNumberStarN[kBlockCount] = {7, 9, 9, 7, 9, 8, 7, 7, 7, 6};
const int (&TotalNumberStar)[kBlockCount] = TotalNumberStarN;

// The result points into the table itself, so the caller must not free it.
const BlockGameEntry* blockGameEntry(int index) {
    if (index < 0 || index >= kBlockGameCount) return nullptr;
    return &GameNamesN[index];
}

// Index 15 builds Tranh_block under the name "nogame", with the achievement key "nogameachi" and
// level 3, while index 7 builds the same class as "blockpuzzle". If the layer cannot be built, the
// current screen stays.
void SelectGameLevel::replaceScene2(int index) {
    const BlockGameEntry* entry = blockGameEntry(index);
    if (!entry) return;  // no entry: callers keep to 0..39, and nothing reads past the table
    GMScene* layer = entry->create();
    const std::string name = entry->name;
    const std::string achievement = name + "achi";
    const LevelGame level = entry->level;
    if (!layer) return;
    // The layer learns its index before GMCommon wraps it in a scene, so the index is already in
    // place during that call.
    layer->setIndexGame(index);
    layer->playIndex = index;
    tw::Scene* scene = GMCommon::getInstance()->createScene(layer, name, achievement, level);
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(0.75f, scene, tw::Color3B{0, 255, 255}));
}
