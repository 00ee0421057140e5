#pragma once
// The frame of the three-landing crossings on the wide river (puzzles 16 to 24 and 29): a world
// node twice the screen's width that the player drags sideways and that follows the boat, a boat
// that lies at the right bank, the island or the left bank, and two arrows beside the inert Go
// that row it one landing west or east. A puzzle names its boat, its riders and its rules
// (checkWin); seats, crossing, drags, arrows and the common ends are here.
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "iq/GameScr.h"
#include "iq/Item.h"
#include "iq/crossings/Boat.h"
#include "iq/crossings/CrossingOn.h"

namespace wideriver {

// The world node's x stays strictly between these: at -1280 the right bank fills the screen, at 0
// the left bank.
constexpr float kWorldLeftmost = -1280;
constexpr float kWorldRightmost = 0;
constexpr float kCrossingSeconds = 2.0f;
// How quickly the camera turns to a meal or a jealous husband.
constexpr float kLookSeconds = 0.25f;

// The world node's position that shows the world point p.
tw::Vec2 cameraTarget(tw::Vec2 p);

// Where a drag that began with the world at startX and has moved dx puts the world; false when
// that lies at an edge or past it (the world then stays where it is).
bool dragTarget(float startX, float dx, float* x);

// An arrow button beside Go: left or right of it, 10 points clear of its edge. Null (after the
// texture cache's line naming the picture) when one of its pictures is missing.
tw::ui::Button* createArrow(tw::ui::Button* go, bool left);

}  // namespace wideriver

// A rider of the wide river. Its status is the landing where it stands (1 right bank, 0 island,
// -1 left bank); sitting in the boat leaves it unchanged and only sets isOnBoat. Only the boat's
// arrival moves a rider to another landing.
class WideRiverItem : public Item {
public:
    // Jump heights and the riders' z order in the world, on land and in the boat.
    static constexpr float kJumpHeight = 150;
    static constexpr int kZOnLand = 3, kZOnBoat = 4;

    // A tap: when the owner allows it, the rider jumps into the boat's free seat or back onto its
    // landing, turning jumpTurn() degrees on the way; the owner hears when the jump has ended.
    void processJumping() override;
    virtual tw::Vec2 getPosMidOnLand() { return posMidOnLand; }
    virtual void setPosMidOnLand(tw::Vec2 p) { posMidOnLand = p; }
    virtual bool getIsOnBoat() { return isOnBoat; }
    virtual void setIsOnBoat(bool b) { isOnBoat = b; }

    tw::Vec2 posMidOnLand;
    bool isOnBoat = false;

protected:
    // The turn of the jump about to start (0: none).
    virtual float jumpTurn() { return 0; }
};

// A boat that lies at one of three landings; its status is the landing.
class WideBoat : public Boat2 {
public:
    struct Landings {
        tw::Vec2 right, left, mid;
    };

    static WideBoat* create(tw::Sprite* back, const char* front, int seats, const Landings& at);
    const char* className() const override { return "WideBoat"; }
    bool initWideBoat(tw::Sprite* back, const char* front, int seats, const Landings& at);

    virtual tw::Vec2 getPointRight() { return pointRight; }
    virtual void setPointRight(tw::Vec2 p) { pointRight = p; }
    virtual tw::Vec2 getPointLeft() { return pointLeft; }
    virtual void setPointLeft(tw::Vec2 p) { pointLeft = p; }
    virtual tw::Vec2 getPointMid() { return pointMid; }
    virtual void setPointMid(tw::Vec2 p) { pointMid = p; }

    // Where the boat lies at the landing of its status.
    tw::Vec2 getNextPoint();

    tw::Vec2 pointRight, pointLeft, pointMid;
};

class WideRiverCrossing : public CrossingOn<WideBoat> {
public:
    // A rider now in the boat takes the first free seat, one back on land gives its seat up.
    void processWhenJumpFinish(tw::Node* item) override;
    void runEffectLoss() override;
    void runEffectWin() override;

    // Bright: this arrow does nothing now. By default the arrow toward the bank the boat lies at.
    virtual void updateStatusButton();
    // The Go button is inert here; its gate still guards every crossing.
    using GameScr::processBTGo;
    // The crossing asked for by the released arrow: one landing west or east.
    void processBTGo(tw::ui::Button* arrow);
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();
    void touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type);
    // Drags of the world (the layer's own touch handlers).
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void onTouchesMoved(const std::vector<tw::Touch*>& touches);

    tw::Node* worldNode = nullptr;
    tw::ui::Button* leftArrow = nullptr;
    tw::ui::Button* rightArrow = nullptr;
    float dragStartX = 0;
    bool dragAllowed = false;

protected:
    // The world node at z 0 with the river's layout in it.
    bool buildWorld();
    // `make`'s boat at z 5 and its back picture at z backZ, both at the boat's right landing; the
    // world then shows the right bank.
    bool moorBoat(const char* backPicture, int backZ, const std::function<WideBoat*(tw::Sprite*)>& make);
    // The world's drags, the inert Go and the two arrows.
    bool addControls();

    // A rider at the boat's landing may move unless every seat is taken by others.
    bool mayBoard(Item* rider) override;
    // By default the boat may always leave: someone on it rows.
    bool mayCross() override { return true; }
    // Called after each jump, once the seats are booked.
    virtual void riderMoved() {}
    // The camera turns to the world point p.
    void lookAt(tw::Vec2 p);
    // The puzzle is lost: the camera turns to p, and the loss shows kLossDelay later.
    void loseLookingAt(tw::Vec2 p);

private:
    // The arrows go and the riders are stopped and dimmed.
    void endLook();
};
