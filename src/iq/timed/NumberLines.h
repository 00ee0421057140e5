#pragma once
// A cell of the number-lines board: its number while lit, a dark cover once cleared, and a
// highlight while the line being drawn passes over it.
#include "engine/scene/Label.h"
#include "iq/timed/BoardCell.h"

class G35_BOX : public BoardCell {
public:
    static constexpr const char* kFont = "gameBG10/fontWhite.fnt";
    // A lit cell showing `type` (1 to 11; 10 and 11 read "a" and "b").
    static G35_BOX* createBox(int type);
    using tw::Sprite::init;
    bool init(int type);
    const char* className() const override { return "G35_BOX"; }

    virtual bool getIsOn() { return isOn; }
    virtual int getTYPE() { return TYPE; }
    virtual void setTYPE(int t) { TYPE = t; }

    void setIsON(bool on);
    void setIsSelected(bool selected);
    void changeStt() { setIsON(!isOn); }

    bool isOn = false;
    tw::Sprite* offSprite = nullptr;
    tw::Sprite* selectedSprite = nullptr;
    tw::Label* numberLabel = nullptr;
    int TYPE = 0;
};
