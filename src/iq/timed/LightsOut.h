#pragma once
// A light of the lights-out board: the dark picture with the lit one on top, shown while on.
#include "engine/scene/Sprite.h"

class G34_BOX : public tw::Sprite {
public:
    static G34_BOX* create() { return tw::createNode<G34_BOX>(); }
    bool init() override;
    const char* className() const override { return "G34_BOX"; }

    virtual tw::Rect boundingBox();
    virtual bool getIsOn() { return isOn; }
    virtual int getCOL() { return COL; }
    virtual void setCOL(int c) { COL = c; }
    virtual int getROW() { return ROW; }
    virtual void setROW(int r) { ROW = r; }

    void setIsON(bool on);
    void changeStt() { setIsON(!isOn); }

    bool isOn = false;
    tw::Sprite* onSprite = nullptr;
    int COL = 0;
    int ROW = 0;
};
