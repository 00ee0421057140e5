/*
 * Runs the falling-bricks game as two kinds of timer working on one board and one falling piece.
 * The tick timer lowers the piece and, once it can fall no further, lands it and brings on the
 * previewed one; a held button adds its own repeating timer for extra moves. The rules of moving,
 * turning and landing are left to the board, which gets the piece with each call. When a landed
 * piece ends the game, the best score is stored, the director is paused and a panel is put on top.
 * Each way out of that panel has to resume the director before changing scene.
 */
#include "arcade/TetrisGameScene.h"

#include <cstdlib>
#include <new>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/MiniSoundGame.h"
#include "arcade/ResultPanel.h"
#include "arcade/TetrisBrick.h"
#include "arcade/TetrisGame.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using tw::ui::Button;

const char* const kBestTetrisKey = "best_teris";
constexpr float kScoreX = 880;

namespace {

constexpr const char* kFont = "tetris/fonts/nokiafc22.ttf";
// One key per timer, since timers are stopped by key. The last three also tell onExit whether a
// move button is being held.
constexpr const char* kTickKey = "tick";
constexpr const char* kLeftKey = "sangtrai";
constexpr const char* kRightKey = "sangphai";
constexpr const char* kDownKey = "roixuong";
const tw::Color4B kBlack{0, 0, 0, 255};

// The anchor is the top left corner, so x stays the left edge and a longer score grows to the
// right.
tw::Label* makeLabel(const std::string& text, float x, float y) {
    tw::Label* label = tw::Label::createWithTTF(text, kFont, 40);
    label->setTextColor(kBlack);
    label->setAnchorPoint({0, 1});
    label->setPosition(x, y);
    return label;
}

}  // namespace

tw::Scene* TetrisGameScene::createScene() { return sceneWith(tw::createNode<TetrisGameScene>(), IfMissing::EmptyScene); }

bool TetrisGameScene::init() {
    if (!tw::Layer::init()) return false;
    levelScore_ = kFirstLevelScore;
    score_ = 0;
    speed_ = kStartSpeed;
    makeControlButton();

    board_ = TetrisGame::create(this);
    if (!board_) return false;
    // Layers from back to front: background -1, labels, falling piece and Back at the default,
    // controls 1, board 10, game-over panel 100.
    addChild(board_, 10);

    std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
    brick_ = TetrisBrick::create(board_->Loai());
    if (!brick_) return false;
    addChild(brick_);
    // The next code is always drawn one piece ahead: if the preview shows 15, the following
    // landing creates piece 15 and draws a new code for the preview.
    nextCode_ = board_->Loai();
    board_->Ve_Next(nextCode_);

    schedule([this](float dt) { tick(dt); }, kTickKey, speed_);
    return true;
}

// holdMove starts a key's timer together with its looped sound, so a running timer means a sound
// to stop. With no button held, short effects may play to their end.
void TetrisGameScene::onExit() {
    // A widget leaving mid-press reports no release, so a move held while the screen goes away
    // would keep its looped sound playing over the next screen.
    if (isScheduled(kLeftKey) || isScheduled(kRightKey) || isScheduled(kDownKey))
        MiniSoundGame::getInstance()->stopAllEffects();
    tw::Layer::onExit();
}

int TetrisGameScene::getScore() { return score_; }
void TetrisGameScene::setScore(int score) { score_ = score; }
float TetrisGameScene::getSpeed() { return speed_; }
void TetrisGameScene::setSpeed(float speed) { speed_ = speed; }
int TetrisGameScene::getLevelScore() { return levelScore_; }
void TetrisGameScene::setLevelScore(int levelScore) { levelScore_ = levelScore; }

void TetrisGameScene::makeControlButton() {
    if (auto* bg = tw::Sprite::create("tetris/bg.png")) {
        bg->setAnchorPoint({0, 0});
        bg->setPosition(0, 0);
        addChild(bg, -1);
    }

    // Left-aligned just right of the well, so a score or best of six digits still fits the screen.
    scoreLabel_ = makeLabel("Score: 0000", kScoreX, 760);
    addChild(scoreLabel_);
    const int best = tw::KeyValueStore::getInstance()->getIntegerForKey(kBestTetrisKey, 0);
    bestLabel_ = makeLabel(tw::formatString("Best : %d", best), kScoreX, 700);
    addChild(bestLabel_);

    auto* ui = tw::ui::Layout::create();
    addChild(ui, 1);
    struct Control {
        const char* name;
        const char* picture;
        float rotation;
        tw::Vec2 position;
        void (TetrisGameScene::*handler)(tw::Ref*, TouchType);
    };
    // The four btB buttons share one picture, which points down unturned and is rotated for the
    // other directions. Both turn buttons lead to tapTurn.
    const Control controls[] = {
        {"left", "tetris/btB.png", 90, {80, 220}, &TetrisGameScene::tapMoveLeft},
        {"right", "tetris/btB.png", -90, {300, 220}, &TetrisGameScene::tapMoveRight},
        {"down", "tetris/btB.png", 0, {190, 100}, &TetrisGameScene::tapMoveDown},
        {"turn", "tetris/btB.png", 180, {190, 340}, &TetrisGameScene::tapTurn},
        {"turnA", "tetris/btA.png", 180, {1100, 200}, &TetrisGameScene::tapTurn},
    };
    for (const Control& c : controls) {
        auto* b = Button::create(c.picture, c.picture, c.picture);
        b->setName(c.name);
        LibUserDefautl::getInstance()->autoScaleNode(b);
        b->setPressedActionEnabled(true);
        b->setRotation(c.rotation);
        b->setPosition(c.position);
        // The listener outlives this loop and its table, so it captures a copy of the method
        // pointer rather than the reference c.
        auto handler = c.handler;
        b->addTouchEventListener([this, handler](tw::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
        ui->addChild(b);
    }

    auto* back = Button::create("tetris/back.png", "tetris/back1.png", "tetris/back1.png");
    back->setName("back");
    LibUserDefautl::getInstance()->autoScaleNode(back);
    back->setTouchEnabled(true);
    back->setPosition(100, 700);
    back->addTouchEventListener([this](tw::Ref* sender, TouchType type) { onTetrisBack(sender, type); });
    addChild(back);
}

// setScore changes only the number; the label follows when this is called. The padding of the
// starting text is not kept: 20 points read "Score: 20".
void TetrisGameScene::displayscore() {
    scoreLabel_->setString(tw::formatString("Score: %d", score_));
    MiniSoundGame::getInstance()->playEffect("tetris/Eeat_Score_new.wav", false);
}

// setSpeed only stores the new interval; the running timer takes it up when it is scheduled again
// here.
void TetrisGameScene::restartTick() {
    unschedule(kTickKey);
    schedule([this](float dt) { tick(dt); }, kTickKey, speed_);
}

void TetrisGameScene::tick(float) {
    if (gameOver_ || !brick_) return;
    // True means the piece fell and the tick is done. False means it has landed: the board records
    // and checks it first, and only then may HuyKhoiGach dispose of it and brick_ be replaced.
    if (board_->RoiXuong(brick_)) return;

    MiniSoundGame::getInstance()->playEffect("tetris/Stop_FastDown_new.wav", false);
    board_->GanGiaTri(brick_);
    if (board_->KiemTra(brick_) == -1) {
        TW_LOGD("tetris", "gameover");
        auto* store = tw::KeyValueStore::getInstance();
        // The best must be stored before gameover(), which reads it back from the store for the
        // panel. An equal score writes nothing.
        if (store->getIntegerForKey(kBestTetrisKey, 0) < score_) {
            store->setIntegerForKey(kBestTetrisKey, score_);
            // A best score is what the player earned: make it survive a killed process.
            store->flush();
        }
        gameover();
        return;
    }

    board_->HuyKhoiGach(brick_);
    brick_ = TetrisBrick::create(nextCode_);
    if (brick_) addChild(brick_);
    nextCode_ = board_->Loai();
    board_->Ve_Next(nextCode_);
}

// The pause belongs to the director, not to this screen, so it would carry over into the next
// scene unless the button that leaves resumes it.
void TetrisGameScene::gameover() {
    gameOver_ = true;
    tw::Director::getInstance()->pause();

    auto* panel = tw::ui::Layout::create();
    panel->setName("gameover");
    addChild(panel, 100);

    auto* image = tw::ui::ImageView::create("tetris/sample.png");
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    panel->addChild(image);
    arcade::addResultPanel(panel, "tetris/over_panel.png", "tetris/over_title.png", kFont,
                           tw::formatString("Best : %d", tw::KeyValueStore::getInstance()->getIntegerForKey(kBestTetrisKey, 0)));

    auto* text = tw::ui::Text::create(tw::formatString("Score: %d", score_), kFont, 100);
    text->setName("score");
    text->setTextColor(kBlack);
    text->setPosition(640, 700);
    panel->addChild(text);

    auto* replayButton = Button::create("tetris/Replay.png", "tetris/Replay1.png", "tetris/Replay1.png");
    replayButton->setName("replay");
    replayButton->setPressedActionEnabled(true);
    replayButton->setPosition(640, 500);
    replayButton->addTouchEventListener([this](tw::Ref* sender, TouchType type) { replay(sender, type); });
    panel->addChild(replayButton);

    auto* menuButton = Button::create("tetris/Menu.png", "tetris/Menu1.png", "tetris/Menu1.png");
    menuButton->setName("menu");
    menuButton->setPressedActionEnabled(true);
    menuButton->setPosition(640, 300);
    menuButton->addTouchEventListener([this](tw::Ref* sender, TouchType type) { backmenu(sender, type); });
    panel->addChild(menuButton);

    MiniMainmenu::MiniShowAdmob();
}

// The controls stay under the game-over panel and take touches there: a press that begins after
// the game ended moves nothing, while a release still stops the looped sound and the repeat.
void TetrisGameScene::holdMove(TouchType type, const char* sound, const char* key, float interval,
                               void (TetrisGameScene::*step)(float)) {
    if (type == TouchType::BEGAN) {
        if (gameOver_) return;
        MiniSoundGame::getInstance()->playEffect(sound, true);
        (this->*step)(0);
        // With the immediate step above, a short tap moves once. Left held for 0.25 s at an
        // interval of 0.1 moves about three times: at 0, 0.1 and 0.2.
        schedule([this, step](float dt) { (this->*step)(dt); }, key, interval);
    } else if (type == TouchType::ENDED || type == TouchType::CANCELED) {
        // The looped effect's id is not kept, so all effects are stopped, while only this button's
        // timer is removed.
        MiniSoundGame::getInstance()->stopAllEffects();
        unschedule(key);
    }
}

void TetrisGameScene::tapMoveLeft(tw::Ref*, TouchType type) {
    holdMove(type, "tetris/Move_Brick_new.wav", kLeftKey, 0.1f, &TetrisGameScene::sangtrai);
}

void TetrisGameScene::tapMoveRight(tw::Ref*, TouchType type) {
    holdMove(type, "tetris/Move_Brick_new.wav", kRightKey, 0.1f, &TetrisGameScene::sangphai);
}

// At 0.05 s a held Down gives about 20 rows a second, against one per 0.7 s from the starting
// tick, which keeps running alongside.
void TetrisGameScene::tapMoveDown(tw::Ref*, TouchType type) {
    holdMove(type, "tetris/MoveFast_Brick_new.wav", kDownKey, 0.05f, &TetrisGameScene::roixuong);
}

// One turn per press, with no repeat. The sound plays whether or not the board lets the piece
// turn.
void TetrisGameScene::tapTurn(tw::Ref*, TouchType type) {
    if (gameOver_ || type != TouchType::BEGAN) return;
    MiniSoundGame::getInstance()->playEffect("tetris/Rotate_Brick_new.wav", false);
    board_->XoayKhoiGach(brick_);
}

void TetrisGameScene::sangtrai(float) { board_->SangTrai(brick_); }
void TetrisGameScene::sangphai(float) { board_->SangPhai(brick_); }
// The result is ignored: a piece that cannot fall further is landed by the next tick, so it can
// still be shifted or turned until then.
void TetrisGameScene::roixuong(float) { board_->RoiXuong(brick_); }

void TetrisGameScene::replay(tw::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    tw::Director::getInstance()->resume();
    tw::Director::getInstance()->replaceScene(TetrisGameScene::createScene());
}

void TetrisGameScene::backmenu(tw::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    tw::Director::getInstance()->resume();
    tw::Director::getInstance()->replaceScene(MiniMainmenu::createScene());
}

// Back can be pressed during play as well as after the game has ended, so the director may or may
// not be paused here.
void TetrisGameScene::onTetrisBack(tw::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    if (tw::Director::getInstance()->isPaused()) tw::Director::getInstance()->resume();
    tw::Director::getInstance()->replaceScene(MiniMainmenu::createScene());
}
