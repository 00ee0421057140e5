#pragma once
// One item of the start screen's lists (a puzzle card with its padlock), and a column of two.
#include <functional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

class ItemLevel : public tw::ui::Layout {
public:
    static ItemLevel* create();
    bool init() override;
    const char* className() const override { return "ItemLevel"; }

    virtual int getLevel() { return level_; }
    virtual void setLevel(int level) { level_ = level; }
    virtual bool getIsLock() { return locked_; }
    virtual void setIsLock(bool locked) { locked_ = locked; }
    // Shows or hides the padlock and marks the item locked.
    void setLock(bool locked);
    // The start screen shows no stars; kept for the block menu's items.
    void setNumberStar(int) {}

    tw::ui::ImageView* picture() const { return picture_; }
    tw::ui::ImageView* lockPicture() const { return lock_; }

private:
    tw::ui::ImageView* picture_ = nullptr;
    tw::ui::ImageView* lock_ = nullptr;
    int level_ = 0;
    bool locked_ = false;
};

class TwoItemLevel : public tw::ui::Layout {
public:
    static TwoItemLevel* create();
    bool init() override;
    const char* className() const override { return "TwoItemLevel"; }

    // Fills the column with the items `index` and `index + 1` of a chapter; pictures are
    // "<prefix><n>.png" numbered from 1; items past `last` are hidden.
    void initTwoLevel(int index, const std::string& prefix, int last, int chapter);
    void addEventSelectLevel(std::function<void(int)> callback) { onSelect_ = std::move(callback); }

    ItemLevel* upperItem() const { return upper_; }
    ItemLevel* lowerItem() const { return lower_; }

private:
    void onLevelItemTouched(ItemLevel* item, tw::ui::Widget::TouchEventType type);

    std::function<void(int)> onSelect_;
    ItemLevel* upper_ = nullptr;
    ItemLevel* lower_ = nullptr;
};
