/*
 * Plays a tapping game on a screen turned by a quarter: tiles step along x in four lanes, and each
 * must be tapped before it runs off the far end. The constructor builds everything and calls
 * resetGame, which lays out a round that waits for the start button. While playing is set, update
 * moves and recycles tiles and onTouchesBegan scores taps, each with the next note of a tune. A
 * missed tile or a stray touch leads to stopGame, which clears the round so that the replay button
 * can call resetGame again.
 */
#include "arcade/DTWScene.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/SceneOf.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/MiniSoundGame.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

const char* const kBestDtwKey = "best_dtw";

namespace {
constexpr float kLabelGap = 6;

constexpr const char* kFont = "tetris/fonts/nokiafc22.ttf";
// One letter a note; each letter names the sound file "DTW/sound<letter>.wav".
constexpr const char* kTunes[2] = {
    "HIJHHIJHJKLJKLLMLKJIHLMLKJIHHEHHEH",
    "JJJJJJJLHIJKKKJJJJIIJILJJJJJJJLHIJKKKJJJJLKJIH",
};
const tw::Color4B kBlack{0, 0, 0, 255};

}  // namespace

tw::Scene* DTWScene::createScene() {
    auto* layer = new (std::nothrow) DTWScene();
    // The constructor cannot return a failure, so it leaves the outcome in a flag. Until
    // autorelease the layer belongs to this function, which is why a failed one is deleted
    // directly.
    if (!layer || !layer->isBuilt()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return sceneWith(layer);
}

DTWScene::DTWScene() {
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    w = visible.width;
    h = visible.height;
    origin = tw::Director::getInstance()->getVisibleOrigin();
    playing = false;
    built = tw::Layer::init() && createScreen();
}

DTWScene::~DTWScene() {
}

const char* DTWScene::noteFile(int tuneIndex, int note) {
    static const char* const kFiles[] = {"DTW/soundE.wav", "DTW/soundH.wav", "DTW/soundI.wav", "DTW/soundJ.wav",
                                         "DTW/soundK.wav", "DTW/soundL.wav", "DTW/soundM.wav"};
    // Notes count from 1, hence the minus one.
    const char letter = kTunes[tuneIndex][note - 1];
    static const char kLetters[] = "EHIJKLM";
    // The two tables run in parallel: note 3 of tune 0 is J, found at index 3, which gives
    // DTW/soundJ.wav. A letter outside the table falls back to the first file.
    for (int i = 0; i < 7; ++i)
        if (kLetters[i] == letter) return kFiles[i];
    return kFiles[0];
}

float DTWScene::laneY(int laneIndex) const {
    // These are the middles of four equal bands: with h 800 the lanes lie at 700, 500, 300 and
    // 100.
    static const float kLanes[] = {0.875f, 0.625f, 0.375f, 0.125f};
    return kLanes[laneIndex] * h;
}

bool DTWScene::createScreen() {
    tw::Sprite* bg = tw::Sprite::create("tetris/sample.png");
    if (!bg) {
        TW_LOGE("dtw", "dark tiles: cannot build, picture \"tetris/sample.png\" is missing");
        return false;
    }
    bg->setPosition(origin + tw::Vec2{0.5f * w, 0.5f * h});
    addChild(bg);

    struct MenuSpec {
        const char* name;
        const char* normal;
        const char* selected;
        tw::Vec2 at;
        void (DTWScene::*callback)(tw::Ref*);
        // The member that receives the finished menu, so that resetGame and stopGame can show and
        // hide it.
        tw::Menu** slot;
    };
    const MenuSpec menus[] = {
        {"letgo", "DTW/Letgo.png", "DTW/Letgo1.png", {0.5f * w, -0.1f * h}, &DTWScene::letsGoMenuCallback, &startMenu},
        {"replay", "DTW/Replay.png", "DTW/Replay1.png", {0.5f * w, 0.5f * h}, &DTWScene::replayMenuCallback,
         &replayMenu},
        {"menu", "DTW/Menu.png", "DTW/Menu1.png", {0.5f * w, 0.2f * h}, &DTWScene::backToMainMenu, &backMenu},
    };
    // Each item gets a menu of its own, so the start button can be hidden apart from the other
    // two.
    for (const MenuSpec& m : menus) {
        auto callback = m.callback;
        auto* item =
            tw::MenuItemImage::create(m.normal, m.selected, [this, callback](tw::Ref* s) { (this->*callback)(s); });
        if (!item) {
            TW_LOGE("dtw", "dark tiles: cannot build, picture \"%s\" is missing", m.normal);
            return false;
        }
        item->setName(m.name);
        item->setPosition(m.at);
        tw::Menu* menu = tw::Menu::create(item);
        menu->setPosition(0, 0);
        // The whole menu turns, so the item positions in the table are those before the turn.
        menu->setRotation(-90);
        addChild(menu);
        *m.slot = menu;
    }

    pool.reserve(kPoolSize);
    liveTiles.reserve(kPoolSize);
    // Tiles are created only here; later rounds show, hide and move these same sprites.
    for (int i = 0; i < kPoolSize; ++i) {
        tw::Sprite* tile = tw::Sprite::create("DTW/Tap.png");
        if (!tile) {
            TW_LOGE("dtw", "dark tiles: cannot build, picture \"DTW/Tap.png\" is missing");
            return false;
        }
        tile->setName("tile");
        tile->setRotation(90);
        tile->setVisible(false);
        addChild(tile);
        pool.push_back(tile);
    }

    auto makeLabel = [this](const std::string& text, const char* name, float x) {
        tw::Label* label = tw::Label::createWithTTF(text, kFont, 60);
        label->setName(name);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(x, 0.5f * h);
        label->setRotation(-90);
        label->setTextColor(kBlack);
        addChild(label);
        return label;
    };
    runningLabel = makeLabel("0", "running", 0.1f * w);
    scoreLabel = makeLabel("Score", "score", 0.2f * w);
    const int best = tw::KeyValueStore::getInstance()->getIntegerForKey(kBestDtwKey, 0);
    bestLabel = makeLabel(tw::formatString("Best: %d", best), "best", 0.25f * w);
    // The turned lines are as wide as a line is tall: the best line steps clear of the score's.
    const float clear = scoreLabel->getPositionX() + scoreLabel->getContentSize().height + kLabelGap;
    // With w 1280 the lines start at 256 and 320. If a line is 70 tall, clear is 256 + 70 + 6 =
    // 332 and the best line moves there.
    if (bestLabel->getPositionX() < clear) bestLabel->setPositionX(clear);

    // This touches the tiles, the labels and the menus, so it has to follow their creation.
    resetGame();
    scheduleUpdate();
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& touches, tw::Event*) { onTouchesBegan(touches); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void DTWScene::placeInRandomLane(tw::Sprite* tile, float x) { tile->setPosition(x, laneY(std::rand() % 4)); }

// Expects liveTiles to be empty, as it is at the start and after stopGame, because it only
// appends. It leaves playing alone: the tiles stand still until the start button is pressed.
void DTWScene::resetGame() {
    score = 0;
    noteIndex = 0;
    // The first kFirstTiles sprites go on screen below, so this is the first spare one. update
    // uses the index before wrapping it, so the pool must be larger than kFirstTiles.
    nextPool = kFirstTiles;
    speedUpDone = false;
    interval = kStartInterval;
    // A full interval is already counted, so the first frame of play with any time in it moves the
    // tiles.
    elapsed = kStartInterval;
    tune = std::rand() % 2;
    for (int i = 0; i < kFirstTiles; ++i) {
        tw::Sprite* tile = pool[static_cast<size_t>(i)];
        // Tile 0 is farthest along and the rest trail it: with w 1280 they stand near 799, 479,
        // 158 and so on. The spacing of 0.2504 is eight steps of 0.0313.
        placeInRandomLane(tile, w * (0.6244f - 0.2504f * static_cast<float>(i)));
        tile->setVisible(true);
        liveTiles.push_back(tile);
    }
    scoreLabel->setVisible(false);
    bestLabel->setVisible(false);
    replayMenu->setVisible(false);
    backMenu->setVisible(false);
    runningLabel->setString("0");
    runningLabel->setVisible(true);
    startMenu->setVisible(true);
}

void DTWScene::letsGoMenuCallback(tw::Ref*) {
    startMenu->setVisible(false);
    playing = true;
}

void DTWScene::replayMenuCallback(tw::Ref*) { resetGame(); }

void DTWScene::backToMainMenu(tw::Ref*) { tw::Director::getInstance()->replaceScene(MiniMainmenu::createScene()); }

void DTWScene::update(float dt) {
    if (!playing) return;
    // The flag allows one speed-up per multiple of 5, though the score stays there for many
    // frames. At 5 the interval drops to 0.9 of its start, at 6 the flag clears, and at 10 it
    // drops to 0.81, never below kMinInterval. Zero is left out, or the round would begin faster.
    if (score != 0 && score % 5 == 0) {
        if (!speedUpDone) {
            interval = std::max(interval * 0.9f, kMinInterval);
            speedUpDone = true;
        }
    } else {
        speedUpDone = false;
    }

    if (elapsed + dt <= interval) {
        elapsed += dt;
        return;
    }
    // Time beyond the interval is dropped, so a slow frame still makes one step.
    elapsed = 0;
    for (tw::Sprite* tile : liveTiles) tile->setPositionX(tile->getPositionX() + 0.0313f * w);
    if (liveTiles.empty()) return;
    tw::Sprite* front = liveTiles.front();
    // liveTiles is kept in order of travel, so testing the front one is enough. Opacity doubles as
    // the tile's state; a tile still untapped beyond 1.1252 of the width, about 1440 for 1280,
    // loses the game.
    if (front->getPositionX() > 1.1252f * w && front->getOpacity() == kUntapped) {
        stopGame();
        return;
    }
    // A tapped tile travels on to about 1600 for a width of 1280 before it is replaced. The
    // replacement joins at the back, which keeps the order and the number of live tiles.
    if (front->getPositionX() > 1.2504f * w) {
        front->setVisible(false);
        liveTiles.erase(liveTiles.begin());
        tw::Sprite* next = pool[static_cast<size_t>(nextPool)];
        nextPool = (nextPool + 1) % kPoolSize;
        next->setVisible(true);
        // The sprite may have been tapped on an earlier trip through the ring.
        next->setOpacity(kUntapped);
        liveTiles.push_back(next);
        placeInRandomLane(next, w - 1280);
    }
}

void DTWScene::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    for (tw::Touch* touch : touches) {
        // A touch that ended the game leaves the others of the same frame unanswered.
        if (!playing) return;
        if (liveTiles.empty()) {
            stopGame();
            return;
        }
        const tw::Vec2 at = touch->getLocation();
        bool scored = false;
        for (tw::Sprite* tile : liveTiles) {
            // A tile that was already tapped no longer matches, so touching it again counts as a
            // miss and ends the game.
            if (tile->getOpacity() == kUntapped && tile->getBoundingBox().containsPoint(at)) {
                ++score;
                runningLabel->setString(tw::formatString("%i", score));
                tile->setOpacity(kTapped);
                playMusic();
                scored = true;
            }
        }
        if (!scored) stopGame();
    }
}

void DTWScene::stopGame() {
    replayMenu->setVisible(true);
    backMenu->setVisible(true);
    playing = false;
    runningLabel->setVisible(false);
    // resetGame appends to this list, so it must be emptied before the next round. The loop below
    // also restores the opacity, or tiles tapped now would start that round as tapped.
    liveTiles.clear();
    for (tw::Sprite* tile : pool) {
        tile->setVisible(false);
        tile->setOpacity(kUntapped);
    }
    scoreLabel->setString(tw::formatString("Score: %i", score));
    scoreLabel->setVisible(true);
    bestLabel->setVisible(true);
    auto* store = tw::KeyValueStore::getInstance();
    if (store->getIntegerForKey(kBestDtwKey, 0) < score) {
        store->setIntegerForKey(kBestDtwKey, score);
        // The label was filled when the screen was built, so a new record has to be written into
        // it here.
        bestLabel->setString(tw::formatString("Best: %d", score));
    }
    MiniMainmenu::MiniShowAdmob();
}

void DTWScene::playMusic() {
    ++noteIndex;
    // noteIndex starts a round at 0, so the first tap plays note 1. Past the last note it returns
    // to 1 and a tune is drawn again, possibly the same one. kTuneLength has to match the strings
    // in kTunes, since noteFile does not check the index.
    if (noteIndex == kTuneLength[tune] + 1) {
        noteIndex = 1;
        tune = std::rand() % 2;
    }
    MiniSoundGame::getInstance()->playEffect(noteFile(tune, noteIndex), false);
}
