#pragma once
// A box of candies of the candy-scale puzzle. A tap opens it (its panel takes candies out onto
// the scale or puts them back) or, once the weighing is done, picks it as the light box.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "iq/Item.h"

class Item28 : public Item {
public:
    static constexpr int kCapacity = 20;
    static constexpr int kWeight = 20;
    static constexpr int kFakeWeight = 15;
    static constexpr float kPressSeconds = 0.5f;
    // What getTypeCrease reports.
    static constexpr int kEmpty = 1;
    static constexpr int kFull = 2;
    static constexpr int kBetween = 3;
    static constexpr int kBusy = 4;

    static Item28* create(GameScr* owner, bool fake);
    const char* className() const override { return "Item28"; }
    using Item::init;
    virtual bool init(GameScr* owner, bool fake);

    void attack(tw::Vec2) override {}
    void destroy() override {}
    void processJumping() override;
    virtual int getWeight() { return weight; }
    virtual void setWeight(int w) { weight = w; }
    virtual bool getIsCanFocus() { return isCanFocus; }
    virtual void setIsCanFocus(bool b) { isCanFocus = b; }
    virtual bool getIsFake() { return isFake; }
    virtual void setIsFake(bool b) { isFake = b; }

    void updateNumber();
    int getTypeCrease();
    void updateButton();
    // One candy back from the scale into the box.
    void inCreaseNumber();
    // One candy out of the box onto the scale.
    void deCreaseNumber();
    void touchEventBtDown(tw::Ref* sender, tw::ui::Widget::TouchEventType type);
    void touchEventBtUp(tw::Ref* sender, tw::ui::Widget::TouchEventType type);
    void OpenBox();
    void CloseBox();
    void setIsChooiseIt();
    void choisedItem();
    void showFake();

    int weight = kWeight;
    int capacity = kCapacity;
    int count = kCapacity;
    tw::ui::TextBMFont* countLabel = nullptr;
    tw::Sprite* focusPanel = nullptr;
    tw::Sprite* openPicture = nullptr;
    tw::Sprite* chooseMarker = nullptr;
    bool isCanFocus = true;
    bool isFake = false;
    bool isOpen = false;
    tw::ui::Button* downButton = nullptr;
    tw::ui::Button* upButton = nullptr;
    bool isChooseMode = false;
};
