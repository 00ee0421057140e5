/*
 * Implements touchable menus: items that run a callback, picture items that swap images with their
 * state, and the Menu that turns touches into selection and activation. A Menu follows one touch
 * at a time: began picks an item, moved changes the selection, and ended clears it and activates
 * the item under the finger. tracking_ and selectedItem_ carry that state between handlers, and
 * cancelling or leaving the scene resets both. Picture items must refresh the visible image after
 * each change of state, which their overrides do.
 */
#include "engine/scene/Menu.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace tw {

namespace {
enum ImageTag { kNormalTag = 1, kSelectedTag = 2, kDisabledTag = 3 };
}

// --- MenuItem -------------------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(std::move(callback))) return static_cast<MenuItem*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItem::initWithCallback(Callback callback) {
    // The centred anchor is what the Menu's align methods count on when they place items by their
    // middle.
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // A disabled item or an empty callback makes this a silent no-op.
    if (!enabled_ || !callback_) return;
    // The callback may drop the last reference to this item (it often replaces the scene), and
    // may reassign the callback itself: run a copy, holding the item.
    RefPtr<MenuItem> keep(this);
    Callback cb = callback_;
    cb(this);
}

// --- MenuItemSprite -------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNodes(normal, selected, disabled, std::move(callback)))
        return static_cast<MenuItemSprite*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) return false;
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // normal_ is still null if the picture already had a parent and was refused, so creation fails
    // then as well.
    return normal_ != nullptr;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Setting the current picture again must stop here, or it would count as shared below, being
    // already a child of this item.
    if (image == slot) return;
    if (image && image->getParent()) return;  // a node has one parent: refuse a shared picture
    // The old picture is detached while slot still points to it. A refused picture returns earlier
    // and leaves the old one in place.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Pictures fill the item from its origin, whatever anchor they were made with.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, 0, tag);
    }
    // A new picture may not belong to the current state, so visibility is worked out again for all
    // the slots.
    updateShown();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalTag);
    // Only the normal picture sets the item's size, so switching to a selected or disabled picture
    // of another size does not shift an aligned menu.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, kDisabledTag); }

Node* MenuItemSprite::getShownImage() const {
    // Disabled outranks selected, and a state without its own picture falls back to the normal
    // one.
    if (!isEnabled()) return disabled_ ? disabled_ : normal_;
    if (isSelected() && selectedImage_) return selectedImage_;
    return normal_;
}

void MenuItemSprite::updateShown() {
    Node* shown = getShownImage();
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base class goes first because updateShown() reads the state it changes. The same order
    // holds in unselected() and setEnabled().
    MenuItem::selected();
    updateShown();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShown();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateShown();
}

// --- MenuItemImage --------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile) {
    return create(normalFile, selectedFile, std::string(), nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback)))
        return static_cast<MenuItemImage*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    Node* normal = Sprite::create(normalFile);
    if (!normal) return false;  // the texture cache has logged the missing picture
    // Only the normal picture is required. An empty name, or a null from Sprite::create, leaves
    // that slot empty and the item shows the normal picture instead.
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithNodes(normal, selected, disabled, std::move(callback));
}

// --- Menu -----------------------------------------------------------------------------------

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) return static_cast<Menu*>(menu->autorelease());
    delete menu;
    return nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    // The menu's origin sits at the middle of the window, so item positions, including those from
    // the align methods, are offsets from the centre.
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);

    listener_ = EventListenerTouchOneByOne::create();
    if (!listener_) return false;
    // This reference keeps listener_ valid until the destructor releases it.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

Menu::~Menu() {
    if (selectedItem_) selectedItem_->release();
    // The node's own destructor unregisters the listener, so it never calls back into a dead menu.
    if (listener_) listener_->release();
}

bool Menu::isShown() const {
    // A node's own flag says nothing about its parents, so the whole chain is checked; a menu
    // inside a hidden layer must not take touches.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
    Vec2 local = convertToNodeSpace(worldPoint);
    // The backward search is right only if children_ is in drawing order, so it is sorted first.
    sortAllChildren();
    // Last in drawing order is on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items are passed over, so a touch can reach an enabled item beneath
        // them.
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // A finger moving within one item ends here, so selected() runs once per entry and not on
    // every move.
    if (item == selectedItem_) return;
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_->release();
    }
    selectedItem_ = item;
    if (item) {
        // The menu holds its own reference, so an item removed during a touch can still be
        // unselected and released later.
        item->retain();
        item->selected();
    }
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked. Returning false leaves tracking_ and the
    // selection untouched.
    if (tracking_ || !enabled_ || !isShown()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    // Sliding off every item gives null and clears the selection; sliding onto another item
    // selects that one.
    select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    RefPtr<Menu> keep(this);  // the item's callback may tear the menu down
    tracking_ = false;
    // The item under the finger at release counts, even if the touch began on another. It is held
    // here because select(nullptr) gives up the menu's reference. If the menu was disabled or
    // hidden meanwhile, nothing is activated.
    RefPtr<MenuItem> hit(enabled_ && isShown() ? itemAt(touch->getLocation()) : nullptr);
    select(nullptr);
    // Activation comes last, when tracking and selection are already reset, so the callback finds
    // the menu idle.
    if (hit) hit->activate();
}

void Menu::onTouchCancelled() {
    tracking_ = false;
    select(nullptr);
}

void Menu::onExit() {
    // Leaving in mid-touch must clear tracking_, or the menu would refuse every new touch when it
    // is shown again.
    onTouchCancelled();
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the one gap too many that the loop adds. Heights 40 and 60 with
    // padding 10 give -10 + 50 + 70 = 110.
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        // y is the top edge of the next item. For that example it starts at 55, so the centres are
        // 35 and -25 and the column spans 55 to -55. Hidden children take up room too.
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    // Here x is the left edge and grows to the right. Widths 30 and 50 with padding 20 total 100,
    // so x starts at -50 and the centres are -35 and 25.
    float x = -width / 2;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace tw
