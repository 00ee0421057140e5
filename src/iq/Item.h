#pragma once
// A passenger of the river crossings (and a tappable piece of several logic puzzles): a picture
// with a status saying where it stands, its two bank places, and the jump a tap starts. The
// owning puzzle judges each tap, names the free seat, and books the seat when the jump has ended.
#include "engine/scene/Sprite.h"

class GameScr;

class Item : public tw::Sprite {
public:
    // Where a passenger of a two-bank crossing stands. A boat is kInBoatRight at the right bank
    // and kInBoatLeft at the left one.
    static constexpr int kRightBank = 2;
    static constexpr int kInBoatRight = 1;
    static constexpr int kInBoatLeft = -1;
    static constexpr int kLeftBank = -2;

    static constexpr float kJumpSeconds = 0.5f;

    const char* className() const override { return "Item"; }
    bool init() override { return tw::Sprite::init(); }
    // Listeners die with the scene: a passenger that leaves it answers no more taps.
    void onExit() override;

    virtual void attack(tw::Vec2 target) {}
    virtual void destroy() {}
    // The picture's rectangle in world space (rotation and the parents' places count).
    virtual tw::Rect boundingBox();
    virtual void processJumping();
    virtual int getStatus() { return status; }
    virtual void setStatus(int s) { status = s; }
    virtual tw::Vec2 getPosLeftOnLand() { return posLeftOnLand; }
    virtual void setPosLeftOnLand(tw::Vec2 p) { posLeftOnLand = p; }
    virtual tw::Vec2 getPosRightOnLand() { return posRightOnLand; }
    virtual void setPosRightOnLand(tw::Vec2 p) { posRightOnLand = p; }

    // Letter size of the mark a person wears (wearLetter).
    static constexpr float kLetterSize = 20;
    // Where wearLetter puts the letter on the people pictures: their shirts, below the face.
    static constexpr float kAdultChest = 0.45f;
    static constexpr float kChildChest = 0.28f;
    // Puts on the person's chest the letter the written answer calls them by, drawn upright over
    // the picture. `chest` is the height of the letter's middle as a share of the picture's
    // height from its feet: below the face.
    void wearLetter(const std::string& letter, float chest);

    GameScr* owner = nullptr;
    int status = 0;
    tw::Vec2 posLeftOnLand;
    tw::Vec2 posRightOnLand;

protected:
    // The common part of a passenger's set-up: its picture (false when missing), its owner and
    // its touch listener.
    bool initItem(const std::string& picture, GameScr* screen);
    // Tag, status, place on screen and the two bank places.
    void place(int tag, int startStatus, tw::Vec2 right, tw::Vec2 left);

private:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
};

// Two statuses are on the same side of the river when their product is positive.
inline bool sameSide(int a, int b) { return a * b > 0; }
inline bool oppositeSides(int a, int b) { return a * b < 0; }
