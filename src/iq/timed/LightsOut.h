#pragma once
// A light of the lights-out board: the dark picture with the lit one on top, shown while on.
#include "iq/timed/BoardCell.h"

class G34_BOX : public BoardCell {
public:
    static G34_BOX* create() { return tw::createNode<G34_BOX>(); }
    bool init() override;
    const char* className() const override { return "G34_BOX"; }

    virtual bool getIsOn() { return isOn; }

    void setIsON(bool on);
    void changeStt() { setIsON(!isOn); }

    bool isOn = false;
    tw::Sprite* onSprite = nullptr;
};
