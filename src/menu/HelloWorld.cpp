/*
 * Shows a close button, a title and a picture, placed relative to the visible area so that they
 * follow its origin and size. Each of the three is optional: one that cannot be created is left
 * out and init still succeeds.
 */
#include "menu/HelloWorld.h"

#include "app/SceneOf.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

tw::Scene* HelloWorld::createScene() { return sceneWith(create(), IfMissing::EmptyScene); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    tw::Director* director = tw::Director::getInstance();
    const tw::Size visible = director->getVisibleSize();
    const tw::Vec2 origin = director->getVisibleOrigin();
    if (auto* close = tw::MenuItemImage::create("CloseNormal.png", "CloseSelected.png",
                                                [this](tw::Ref* sender) { menuCloseCallback(sender); })) {
        const tw::Size s = close->getContentSize();
        // Half the button's size in from the right and bottom edges puts it flush in the corner:
        // with origin 0, width 1280 and a 40 by 40 button, the centre is (1260, 20).
        close->setPosition(origin.x + visible.width - s.width / 2, origin.y + s.height / 2);
        tw::Menu* menu = tw::Menu::create(close);
        // At (0, 0) the menu's coordinates match the layer's, which the button's position relies
        // on.
        menu->setPosition(0, 0);
        addChild(menu, 1);
    }
    if (tw::Label* title = tw::Label::createWithTTF("Tidewit", "fonts/Marker Felt.ttf", 24)) {
        title->setPosition(origin.x + visible.width / 2, origin.y + visible.height - title->getContentSize().height);
        addChild(title, 1);
    }
    if (tw::Sprite* picture = tw::Sprite::create("HelloWorld.png")) {
        picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(picture, 0);
    }
    return true;
}

void HelloWorld::menuCloseCallback(tw::Ref*) { tw::Director::getInstance()->end(); }
