#pragma once
// The pieces of the egg code: an egg place (of the palette or of a column), a column of four
// places, a result peg and a column of four pegs.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class GameScr;

class Item30Egg : public tw::Sprite {
public:
    static constexpr int kPalette = 1;
    static constexpr int kColumn = 2;
    static constexpr int kEmpty = 0;
    static constexpr int kHidden = -1;

    static Item30Egg* create(GameScr* owner);
    const char* className() const override { return "Item30Egg"; }
    using tw::Sprite::init;
    bool init(GameScr* owner);
    // Listeners die with the scene.
    void onExit() override;

    // The place's rectangle in world space.
    virtual tw::Rect boundingBox();
    virtual tw::Sprite* getSpriteEgg() { return spriteEgg; }
    virtual void setSpriteEgg(tw::Sprite* s) { spriteEgg = s; }
    virtual int getStt() { return stt; }
    virtual void setStt(int s) { stt = s; }
    virtual void processJumping();
    void setTypeEgg(int t);
    int getTypeEgg() const { return typeEgg; }
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);

    GameScr* owner = nullptr;
    tw::Sprite* spriteEgg = nullptr;
    int stt = kColumn;
    int typeEgg = kEmpty;
};

class Group30Egg : public tw::Sprite {
public:
    static Group30Egg* create(GameScr* owner);
    const char* className() const override { return "Group30Egg"; }
    using tw::Sprite::init;
    bool init(GameScr* owner);
    void setEnableFocus(bool b);
    // The first empty place, top first; null when the column is full.
    Item30Egg* findItemNoFix();
    void setHidden();

    std::vector<tw::RefPtr<Item30Egg>> eggs;
    tw::Sprite* focusSprite = nullptr;
    bool enableFocus = false;
};

class G30CheckEgg : public tw::Sprite {
public:
    static constexpr int kNone = 1;
    static constexpr int kWrongPlace = 2;
    static constexpr int kRightPlace = 3;

    static G30CheckEgg* create() { return tw::createNode<G30CheckEgg>(); }
    const char* className() const override { return "G30CheckEgg"; }
    virtual int getTypeCheck() { return typeCheck; }
    virtual void setTypeCheck(int t) { typeCheck = t; }
    void checkWithType(int t);

    int typeCheck = kNone;
};

class G30GroupCheck : public tw::Sprite {
public:
    static G30GroupCheck* create() { return tw::createNode<G30GroupCheck>(); }
    const char* className() const override { return "G30GroupCheck"; }
    bool init() override;
    // Right places first, from the lowest peg, then wrong places, on the pegs still empty.
    void checkWithType(int exact, int misplaced);

    std::vector<tw::RefPtr<G30CheckEgg>> checks;
};
