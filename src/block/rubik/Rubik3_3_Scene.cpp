/*
 * Builds a square board of typed boxes and lets buttons slide a window over it and turn the boxes
 * inside by a quarter. The base init() calls the virtual setup step, which sets the board size,
 * lays out the boxes and hands the first window to the rotor. A turn is a sequence of actions on
 * the rotor, whose onTurned callback leads to checkWin(). While focus is on, buttons work and the
 * rotor is not stepped; during a turn it is the other way round. After a win, won blocks the
 * buttons for good.
 */
#include "block/rubik/Rubik3_3_Scene.h"

#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";

// Start types, row 0 (bottom) first, each row from the left.
constexpr int kStart5[25] = {
    1, 1, 1, 5, 5,  //
    4, 3, 3, 2, 5,  //
    2, 4, 3, 4, 1,  //
    3, 4, 2, 4, 2,  //
    5, 2, 5, 1, 3,
};
// Each type occurs four times here, and five times in the larger layout: a solved row holds a
// single type, so a changed layout must keep these counts.
constexpr int kStart4[16] = {
    1, 2, 1, 4,  //
    1, 1, 2, 3,  //
    3, 4, 2, 3,  //
    3, 2, 4, 4,
};
}  // namespace

Rubik3_3_Scene::~Rubik3_3_Scene() {
}

bool Rubik3_3_Scene::init() {
    if (!GMScene::init()) return false;
    focus = true;
    won = false;
    tw::Sprite* bg = tw::Sprite::create("Rubik3_3/background.png");
    if (!bg) return false;  // the texture cache logged the picture
    bg->setPosition(640, 400);
    addChild(bg);
    if (!initButtonControl()) return false;
    // Virtual: the derived puzzle chooses its board size and help pictures here.
    if (!setPathHelpAndAchievement()) return false;
    scheduleUpdate();
    return true;
}

// The arrows sit one button size from the centre of a shared holder, while the turn button stands
// alone on the right. All five use one listener, which tells them apart by tag.
bool Rubik3_3_Scene::initButtonControl() {
    tw::Node* holder = tw::Node::create();
    if (!holder) return false;
    holder->setPosition(200, 325);
    addChild(holder);
    struct Key {
        const char* picture;
        int tag;
        float dx, dy;  // in button sizes
    } keys[] = {{"Rubik3_3/bt-left.png", kLeft, -1, 0},
                {"Rubik3_3/bt-right.png", kRight, 1, 0},
                {"Rubik3_3/bt-up.png", kUp, 0, 1},
                {"Rubik3_3/bt-down.png", kDown, 0, -1},
                {"Rubik3_3/bt-A.png", kTurn, 0, 0}};
    for (const Key& k : keys) {
        tw::ui::Button* button = tw::ui::Button::create(k.picture);
        if (!button) return false;
        button->setTag(k.tag);
        button->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchBtnKey(s, t); });
        if (k.tag == kTurn) {
            button->setPosition({1100, 325});
            addChild(button);
        } else {
            const tw::Size size = button->getContentSize();
            button->setPosition({k.dx * size.width, k.dy * size.height});
            holder->addChild(button);
        }
    }
    return true;
}

bool Rubik3_3_Scene::setPathHelpAndAchievement() {
    setPathImageHelp(withLanguage("Rubik3_3/help3_3%s.png"));
    // Set before the board is built, because the first window is gathered during createRubik() and
    // its side depends on this.
    boardSize = 5;
    return createRubik(5);
}

bool Rubik3_3_Scene::createRubik(int n) {
    // Only these two sizes have a start layout; another size would read the wrong table.
    if (n != 4 && n != 5) {
        TW_LOGE("rubik", "no start layout for a %d x %d board", n, n);
        return false;
    }
    return buildBoard(n, n == 5 ? kStart5 : kStart4);
}

// Without a start table each box gets the type of its row plus one, which is the solved board.
bool Rubik3_3_Scene::buildBoard(int n, const int* start) {
    tw::Sprite* board = tw::Sprite::create("Rubik3_3/rubikboard.png");
    if (!board) return false;
    board->setPosition(690, 400);
    addChild(board);
    const tw::Size bs = board->getContentSize();
    for (int i = 0; i < n * n; ++i) {
        const int row = i / n;
        const int col = i % n;
        Rubik_BOX* box = Rubik_BOX::create(n, start ? start[i] : row + 1);
        if (!box) return false;
        box->setRow(row);
        box->setCol(col);
        const tw::Size size = box->getContentSize();
        // Centres the grid on the board picture. With n = 5, column 0 lies 2 box widths left of
        // the middle and column 2 on it; with n = 4, column 0 lies 1.5 widths left.
        const tw::Vec2 at{bs.width * 0.5f + size.width * (static_cast<float>(col) - n * 0.5f + 0.5f),
                          bs.height * 0.5f + size.height * (static_cast<float>(row) - n * 0.5f + 0.5f)};
        box->setPosition(at);
        box->setPointDefault(at);
        board->addChild(box);
        boxes.push_back(box);
    }
    return createRotation(n, board);
}

bool Rubik3_3_Scene::createRotation(int n, tw::Node* board) {
    rotor = Rubik_Rotation::create(n);
    if (!rotor) return false;
    // Set before the first turn can run, as this callback is the only path to the win check.
    rotor->onTurned = [this] { checkWin(); };
    board->addChild(rotor, 10);
    creatVecBoxStart();
    return true;
}

// The window starts at the bottom left corner.
void Rubik3_3_Scene::creatVecBoxStart() {
    windowRow = windowCol = 0;
    rotor->addVecBox(getVecBoxRotationBy(0, 0));
}

// Looks at the row and column held in each box, not at its place in the list, which stays in
// creation order. Returns null when no box claims the cell.
Rubik_BOX* Rubik3_3_Scene::findBoxBy(int row, int col) const {
    for (Rubik_BOX* b : boxes)
        if (b->getRow() == row && b->getCol() == col) return b;
    return nullptr;
}

// Row and column name the window's bottom left cell. Its side is boardSize - 2, so 3 on the 5 x 5
// board and 2 on the 4 x 4 one; boxes are listed row by row from the bottom.
std::vector<Rubik_BOX*> Rubik3_3_Scene::getVecBoxRotationBy(int row, int col) const {
    std::vector<Rubik_BOX*> window;
    for (int i = 0; i <= boardSize - 3; ++i)
        for (int j = 0; j <= boardSize - 3; ++j)
            if (Rubik_BOX* b = findBoxBy(row + i, col + j)) window.push_back(b);
    return window;
}

void Rubik3_3_Scene::update(float dt) {
    if (!focus && rotor) rotor->step(dt);
}

void Rubik3_3_Scene::touchBtnKey(tw::Ref* sender, TouchType type) {
    // Acts on the press, not the release, so one tap gives one action.
    if (type != TouchType::BEGAN || won) return;
    auto* node = dynamic_cast<tw::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case kLeft: onLeftRotation(); break;
        case kRight: onRightRotation(); break;
        case kUp: onTopRotation(); break;
        case kDown: onBottomRotation(); break;
        case kTurn: onMoveRotation(); break;
        default: break;
    }
}

// The window row and column must already be changed, since the rotor gets whatever boxes lie there
// now.
void Rubik3_3_Scene::takeWindow() {
    rotor->addVecBox(getVecBoxRotationBy(windowRow, windowCol));
    GMCommon::getInstance()->playEffect(kJump, false);
}

void Rubik3_3_Scene::onLeftRotation() {
    if (!focus || windowCol <= 0) return;
    --windowCol;
    takeWindow();
}

void Rubik3_3_Scene::onRightRotation() {
    // A window of side n - 2 has start columns 0 to 2 whether n is 4 or 5, so one limit can serve
    // both boards, and rows likewise.
    if (!focus || windowCol >= kLastWindow) return;
    ++windowCol;
    takeWindow();
}

void Rubik3_3_Scene::onTopRotation() {
    if (!focus || windowRow >= kLastWindow) return;
    ++windowRow;
    takeWindow();
}

void Rubik3_3_Scene::onBottomRotation() {
    if (!focus || windowRow <= 0) return;
    --windowRow;
    takeWindow();
}

// Locks the buttons, turns the rotor by 90 degrees, updates the boxes' cells, pauses, settles the
// boxes and unlocks. The unlock has to stay last, or a new window could be taken while boxes are
// still turning. The count rises only for accepted turns, not for window moves, and the 4 x 4
// achievement depends on it.
void Rubik3_3_Scene::onMoveRotation() {
    if (!focus) return;
    ++moveCount;
    rotor->runAction(tw::Sequence::create(tw::CallFunc::create([this] { setDisableFocus(); }),
                                          tw::RotateBy::create(kTurnSeconds, 90),
                                          tw::CallFunc::create([this] { changeRowColBox(); }),
                                          tw::DelayTime::create(kTurnPause),
                                          tw::CallFunc::create([this] { SortBoxToGoals(); }),
                                          tw::CallFunc::create([this] { setEnableFocus(); })));
    GMCommon::getInstance()->playEffect(kJump, false);
}

void Rubik3_3_Scene::changeRowColBox() { rotor->changeRowColBox(); }

void Rubik3_3_Scene::SortBoxToGoals() { rotor->SortBoxToGoals(); }

void Rubik3_3_Scene::setDisableFocus() {
    focus = false;
    rotor->setZorderInreament();
}

void Rubik3_3_Scene::setEnableFocus() {
    rotor->setZorderDereament();
    focus = true;  // after a win the buttons stay off through `won`
}

// Row r must hold type r + 1 throughout, so type 1 belongs at the bottom. The 4 x 4 start fails at
// its second cell, which has type 2. An empty cell also counts as unsolved.
void Rubik3_3_Scene::checkWin() {
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const Rubik_BOX* b = findBoxBy(r, c);
            if (!b || const_cast<Rubik_BOX*>(b)->getType() != r + 1) return;
        }
    }
    focus = false;
    won = true;
    resultAfter(kWinDelay, [this] { EffectGameWin(); });
}

// Values 4 and 5 both lead to a turn, making it twice as likely as a move in any one direction.
void Rubik3_3_Scene::rotateDemo() {
    switch (std::rand() % 6) {
        case 0: onLeftRotation(); break;
        case 1: onRightRotation(); break;
        case 2: onTopRotation(); break;
        case 3: onBottomRotation(); break;
        default: onMoveRotation(); break;
    }
}

// Begins with the solved board and plays 60 random steps half a second apart. A step that falls
// within a turn is dropped, because the button handlers test focus.
void Rubik3_3_Scene::createRubikDemo(int n) {
    if (!buildBoard(n, nullptr)) return;
    std::vector<tw::FiniteTimeAction*> steps;
    for (int i = 0; i < 60; ++i) {
        steps.push_back(tw::DelayTime::create(0.5f));
        steps.push_back(tw::CallFunc::create([this] { rotateDemo(); }));
    }
    steps.push_back(tw::DelayTime::create(0.5f));
    steps.push_back(tw::CallFunc::create([this] { logStatusBoard(); }));
    runAction(tw::Sequence::create(steps));
}

void Rubik3_3_Scene::logStatusBoard() {
    for (int r = 0; r < boardSize; ++r)
        for (int c = 0; c < boardSize; ++c) (void)findBoxBy(r, c);
}
