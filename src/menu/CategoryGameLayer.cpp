/*
 * Builds a screen of four picture tiles and a plain background screen. CategoryGameLayer::init
 * first checks that its pictures exist, then places background, top bar, icons and tiles; a part
 * that cannot be created fails the set-up. Releasing the back button replaces the scene with
 * StartGameLayer, and releasing the LOGIC tile opens SelectGameLevel. A tile gets its texts
 * through the setters first, because initItem turns them into labels.
 */
#include "menu/CategoryGameLayer.h"

#include <initializer_list>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"
#include "menu/SelectGameLevel.h"

namespace {
constexpr const char* kTag = "menu";
using TouchType = tw::ui::Widget::TouchEventType;

// Stops at the first missing picture, so the log names one at a time. Both init methods call it
// before they add anything, so a missing picture never leaves a half-built layer.
bool havePictures(std::initializer_list<const char*> pictures) {
    for (const char* p : pictures) {
        if (!tw::ui::Picture::exists(p)) {
            TW_LOGE(kTag, "picture \"%s\" not found", p);
            return false;
        }
    }
    return true;
}

// Returns null, with nothing added to the parent, when the sprite cannot be made; the callers turn
// that into a failed init.
tw::Sprite* addSprite(tw::Node* parent, const char* picture, tw::Vec2 at) {
    tw::Sprite* s = tw::Sprite::create(picture);
    if (!s) return nullptr;
    s->setPosition(at);
    parent->addChild(s, 0);
    return s;
}

}  // namespace

ItemCategory* ItemCategory::create() { return tw::createNode<ItemCategory>(); }

// Reads tileContent and tileCategory once, so both setters must run before it: a later set changes
// the string but not the label. A label that cannot be created is left out and the tile goes on
// without it.
void ItemCategory::initItem(const std::string& picture) {
    loadTexture(picture);
    if (tw::Label* content = tw::Label::createWithSystemFont(tileContent, "", 30)) {
        content->setPosition(0, 100);
        addChild(content);
    }
    if (tw::Label* category = tw::Label::createWithSystemFont(tileCategory, "", 40)) {
        category->setPosition(234, 230);
        addChild(category);
    }
    setTouchEnabled(true);
    addTouchEventListener([](tw::Ref*, TouchType) {});
}

tw::Scene* CategoryGameLayer::createScene() { return sceneWith(CategoryGameLayer::create(), IfMissing::EmptyScene); }

CategoryGameLayer* CategoryGameLayer::create() { return tw::createNode<CategoryGameLayer>(); }

bool CategoryGameLayer::init() {
    if (!tw::Layer::init()) return false;
    if (!havePictures({"nen_game.png", "bg_top.png", "btn_back.png", "icon_invite.png", "icon_setup.png",
                       "bg_logic.png", "bg_memory.png", "bg_speed.png", "bg_reaction.png"}))
        return false;
    LibUserDefautl* lib = LibUserDefautl::getInstance();

    if (!addSprite(this, "nen_game.png", {640, 400})) return false;
    tw::Sprite* top = addSprite(this, "bg_top.png", {0, 800});
    if (!top) return false;
    // With the anchor at its upper left corner the bar hangs down from y 800 instead of being
    // centred on it.
    top->setAnchorPoint({0, 1});

    tw::ui::ImageView* back = tw::ui::ImageView::create("btn_back.png");
    if (!back) return false;
    back->setPosition(50, 750);
    lib->autoScaleNode(back);
    back->setTouchEnabled(true);
    back->addTouchEventListener([](tw::Ref*, TouchType type) {
        if (type == TouchType::ENDED) tw::Director::getInstance()->replaceScene(StartGameLayer::createScence());
    });
    addChild(back, 0);

    // The two icons get no touch handler, so they are only shown.
    for (const auto& [picture, x] : {std::pair{"icon_invite.png", 1100.0f}, std::pair{"icon_setup.png", 1200.0f}}) {
        tw::ui::ImageView* icon = tw::ui::ImageView::create(picture);
        if (!icon) return false;
        icon->setPosition(x, 750);
        lib->autoScaleNode(icon);
        addChild(icon, 0);
    }

    struct Tile {
        const char* category;
        const char* picture;
        tw::Vec2 at;
    };
    for (const Tile& t : {Tile{"LOGIC", "bg_logic.png", {114, 386}}, Tile{"MEMORY", "bg_memory.png", {114, 60}},
                          Tile{"SPEED", "bg_speed.png", {670, 386}}, Tile{"REATION", "bg_reaction.png", {670, 60}}}) {
        ItemCategory* tile = ItemCategory::create();
        if (!tile) return false;
        // Anchored at the lower left, so the table's positions are tile corners: columns start at
        // x 114 and 670, rows at y 60 and 386.
        tile->setAnchorPoint({0, 0});
        tile->setPosition(t.at);
        tile->setTileContent("");
        tile->setTileCategory(t.category);
        tile->initItem(t.picture);
        addChild(tile, 0);
        if (std::string(t.category) == "LOGIC") {
            // Passing false selects the chapter 2 list, the block puzzles.
            tile->addTouchEventListener([](tw::Ref*, TouchType type) {
                if (type == TouchType::ENDED) tw::Director::getInstance()->replaceScene(SelectGameLevel::createScene(false));
            });
        }
    }
    return true;
}

tw::Scene* StartGameLayer::createScence() { return sceneWith(StartGameLayer::create(), IfMissing::EmptyScene); }

StartGameLayer* StartGameLayer::create() { return tw::createNode<StartGameLayer>(); }

bool StartGameLayer::init() {
    if (!tw::Layer::init()) return false;
    if (!havePictures({"nen_game.png"})) return false;
    return addSprite(this, "nen_game.png", {640, 400}) != nullptr;
}
