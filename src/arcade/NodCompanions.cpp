/*
 * Supplies the moving parts of the runner game and its result panel. Runner and wall report
 * progress through plain flags: an action sequence ends in a callback that clears jumping or sets
 * isOver, and NodGame reads those flags. Stopping the actions early drops that callback, so
 * whoever stops them must reset the flag as well. The pool hands out walls strictly in turn and
 * does not track which are in use.
 */
#include "arcade/NodCompanions.h"

#include <new>

#include "arcade/MiniMainmenu.h"
#include "arcade/MiniSoundGame.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace {

constexpr const char* kFont = "nod/fonts/nokiafc22.ttf";
const tw::Color4B kBlack{0, 0, 0, 255};

// Ends a two-step creation. On success the object is autoreleased, so the caller must add it to a
// parent or hold a reference to keep it; on failure it is deleted here, as nothing else owns it
// yet.
template <class T>
T* finish(T* p, bool ok) {
    if (ok) return static_cast<T*>(p->autorelease());
    delete p;
    return nullptr;
}

}  // namespace

// --- runner ---------------------------------------------------------------------------------

NodHuman* NodHuman::create() {
    auto* p = new (std::nothrow) NodHuman();
    if (!p) return nullptr;
    const bool ok = p->initWithFile("nod/one.png");
    if (!ok) TW_LOGE("nod", "runner: picture \"nod/one.png\" is missing");
    return finish(p, ok);
}

// The jump targets the current position, so the runner lands where it took off. Called in mid-air,
// it would take a raised point as the landing place, so callers must check jumping first, as
// NodGame::onTouchesBegan does.
void NodHuman::m_Jump() {
    jumping = true;
    runAction(tw::Sequence::create(tw::JumpTo::create(kJumpSeconds, getPosition(), kJumpHeight, 1),
                                   tw::CallFunc::create([this] { setCheck(); })));
}

// --- wall -----------------------------------------------------------------------------------

NodTargets* NodTargets::create(int kind) {
    if (kind < 0 || kind >= kKinds) {
        TW_LOGE("nod", "wall: no wall of kind %d", kind);
        return nullptr;
    }
    auto* p = new (std::nothrow) NodTargets();
    if (!p) return nullptr;
    const std::string picture = tw::formatString("nod/Wall%d.png", kind + 1);
    const bool ok = p->initWithFile(picture);
    if (ok) {
        // setPos works from this stored size, so it has to be filled before the wall is sent to a
        // lane.
        p->win = tw::Director::getInstance()->getWinSize();
        p->isOver = false;
        p->setAnchorPointTarget(kind);
    } else {
        TW_LOGE("nod", "wall: picture \"%s\" is missing", picture.c_str());
    }
    return finish(p, ok);
}

// The anchor decides which point of the picture rests on the lane's y. For a picture 100 high, 25
// units lie below that line for kind 0, 17 for kind 3 and 50 for kind 2.
void NodTargets::setAnchorPointTarget(int kind) {
    switch (kind) {
        case 0:
        case 1: setAnchorPoint({0.5f, 0.25f}); break;
        case 3:
        case 4: setAnchorPoint({0.5f, 0.17f}); break;
        default: setAnchorPoint({0.5f, 0.5f}); break;
    }
}

// The two height fractions equal kUpperY and kLowerY in NodGame.cpp and must change together with
// them, or walls and runners would no longer share a track. In a view 800 high they give y 420 and
// y 60.
void NodTargets::setPos(int kind, int lane) {
    setAnchorPointTarget(kind);
    setPosition(win.width + 10, lane == 0 ? 0.525f * win.height : 0.075f * win.height);
}

// Call it after setPos, whose y it keeps for the whole run. The time covers the full way, so a
// shorter duration means a faster wall: in a view 1280 wide it travels 1350 units, which is 540
// per second at 2.5 seconds.
void NodTargets::moveTarget(float duration) {
    runAction(tw::Sequence::create(tw::MoveTo::create(duration, {-60, getPositionY()}),
                                   tw::CallFunc::create([this] { setIsOver(); })));
}

// --- pool -----------------------------------------------------------------------------------

NodPool* NodPool::create(int capacity) {
    auto* p = new (std::nothrow) NodPool();
    if (!p) return nullptr;
    p->capacity_ = capacity;
    // The capacity only reserves memory; addElements does not enforce it.
    p->elements_.reserve(static_cast<size_t>(capacity > 0 ? capacity : 0));
    return static_cast<NodPool*>(p->autorelease());
}

NodPool::~NodPool() {
}

void NodPool::addElements(NodTargets* element) {
    if (!element) return;
    elements_.push_back(element);
}

NodTargets* NodPool::getElements() {
    if (elements_.empty()) return nullptr;
    // The wrap is tested on entry, so next_ may equal the size between calls. With 7 walls, the
    // eighth call finds 7, goes back to 0 and returns the first wall again.
    if (next_ >= static_cast<int>(elements_.size())) next_ = 0;
    return elements_[static_cast<size_t>(next_++)];
}

// --- result panel ---------------------------------------------------------------------------

NodEndGameMenu* NodEndGameMenu::create() { return tw::createNode<NodEndGameMenu>(); }

bool NodEndGameMenu::init() {
    if (!tw::Layer::init()) return false;
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    tw::Sprite* bg = tw::Sprite::create("nod/bg.png");
    if (!bg) {
        TW_LOGE("nod", "result panel: picture \"nod/bg.png\" is missing");
        return false;
    }
    bg->setPosition(0.5f * w, 0.5f * h);
    addChild(bg);

    tw::Label* title = tw::Label::createWithTTF("Score", kFont, 80);
    title->setTextColor(kBlack);
    title->setPosition(0.5f * w, 0.78f * h);
    addChild(title);
    scoreLabel = tw::Label::createWithTTF("0", kFont, 80);
    scoreLabel->setName("final");
    scoreLabel->setTextColor(kBlack);
    scoreLabel->setPosition(0.5f * w, 0.65f * h);
    addChild(scoreLabel);

    auto* menuItem = tw::MenuItemImage::create("nod/Menu.png", "nod/Menu1.png", [this](tw::Ref* s) { backMenu(s); });
    // Gets no callback here: NodGame sets one after creating the panel, because a replay has to
    // reset the game's own state.
    replayItem = tw::MenuItemImage::create("nod/Replay.png", "nod/Replay1.png");
    if (!menuItem || !replayItem) {
        TW_LOGE("nod", "result panel: picture \"%s\" is missing", menuItem ? "nod/Replay.png" : "nod/Menu.png");
        return false;
    }
    menuItem->setName("menu");
    menuItem->setPosition(0.5f * w, 0.4f * h);
    replayItem->setName("replay");
    replayItem->setPosition(0.5f * w, 0.15f * h);
    tw::Menu* menu = tw::Menu::create(menuItem, replayItem);
    // With the menu at the origin, the item positions above are plain coordinates of the panel.
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void NodEndGameMenu::backMenu(tw::Ref*) {
    MiniSoundGame::getInstance()->playEffect("nod/sfx_button.wav", false);
    tw::Director::getInstance()->replaceScene(MiniMainmenu::createScene());
}
