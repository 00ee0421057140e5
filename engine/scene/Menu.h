#pragma once
// Picture menus: a full-window node holding items that show a normal, a selected and a disabled
// picture and call back when tapped. The menu takes touches itself (one-by-one, swallowing): a
// press selects the topmost enabled item under it, a drag re-selects, a lift activates the item
// under the finger.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace tw {

class EventListenerTouchOneByOne;
class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    static MenuItem* create(Callback callback = nullptr);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(Callback callback);
    const char* className() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback with this item, when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its menu's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item made of up to three nodes (usually sprites): normal, selected and disabled. Its size is
// the normal node's; a missing selected or disabled node falls back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);
    const char* className() const override { return "MenuItemSprite"; }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    // The picture shown right now (one of the three).
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateShown();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item built from picture files. Null when the normal picture does not exist; a missing
// selected or disabled picture only costs the look.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);
    const char* className() const override { return "MenuItemImage"; }
};

class Menu : public Layer {
public:
    static Menu* create() { return createWithArray({}); }
    // Items in order; null items are skipped.
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override { return initWithArray({}); }
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* className() const override { return "Menu"; }

    // A disabled menu ignores touches (its items keep their own enabled state).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Stacks the items, centred on the menu's origin, in child order (first at the top / left).
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The topmost enabled, visible item whose box holds the design point, or null.
    MenuItem* itemAt(const Vec2& worldPoint);
    // The item the current touch has selected, or null.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onExit() override;
    ~Menu() override;

    static constexpr float kDefaultPadding = 5;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    bool isShown() const;
    void select(MenuItem* item);

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;  // retained while a touch tracks it
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace tw
