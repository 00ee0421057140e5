#pragma once
// The marks of one pie of the five-pie puzzle, laid over the pie's button: open (not finished),
// done (finished) and selected.
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Item15 : public tw::Sprite {
public:
    static constexpr int kLow = 21;
    static constexpr int kHigh = 25;

    static Item15* create(tw::ui::Button* button, tw::ui::TextBMFont* text);
    const char* className() const override { return "Item15"; }

    virtual tw::ui::Button* getButtonInSide() { return buttonInSide; }
    virtual tw::ui::TextBMFont* getTextInSide() { return textInSide; }
    virtual bool getIsFinish() { return isFinish; }
    virtual bool getIsSelect() { return isSelect; }

    void swicthSttSelectted(bool s);
    void swicthSttFinished(bool f);
    // Finished when the shown number lies in 21 .. 25.
    void autoSwicthSttFinish();
    // The number the pie shows (0 when it shows none).
    int number();
    void setNumber(int n);

    tw::ui::Button* buttonInSide = nullptr;
    tw::ui::TextBMFont* textInSide = nullptr;
    bool isFinish = false;
    bool isSelect = false;
    tw::Sprite* openMark = nullptr;
    tw::Sprite* doneMark = nullptr;
    tw::Sprite* selectMark = nullptr;

private:
    bool initPie(tw::ui::Button* button, tw::ui::TextBMFont* text);
};
