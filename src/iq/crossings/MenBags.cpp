#include "iq/crossings/MenBags.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"

namespace {
struct Kind {
    bool human;
    const char* picture;
    int value;
    float bunusHeight;
};
// Rows are read as type - 1, each man followed by the bag of his value.
constexpr Kind kKinds[] = {
    {true, "gameLayer/man1.png", 8, 0},  {false, "gameLayer/bag1.png", 8, 40},
    {true, "gameLayer/man2.png", 3, 0},  {false, "gameLayer/bag2.png", 3, 40},
    {true, "gameLayer/man3.png", 5, 0},  {false, "gameLayer/bag3.png", 5, 40},
};
}  // namespace

Item11* Item11::create(GameScr* screen, int type) {
    if (type < 1 || type > 6) {
        TW_LOGE("iq", "no man or bag of type %d", type);
        return nullptr;
    }
    return tw::createNodeWith<Item11>(&Item11::initPiece, screen, type);
}

bool Item11::initPiece(GameScr* screen, int type) {
    const Kind& k = kKinds[type - 1];
    if (!initItem(k.picture, screen)) return false;
    isHuman = k.human;
    value = k.value;
    bunusHeight = k.bunusHeight;
    const float dx = 50.0f * static_cast<float>(type);
    place(kFirstTag + type, kRightBank, {950 + dx, 320 - bunusHeight}, {330 - dx, 320 - bunusHeight});

    tw::Sprite* money = tw::Sprite::create("gameLayer/moneyyy.png");
    if (!money) return false;
    const tw::Size size = getContentSize(), m = money->getContentSize();
    money->setPosition(size.width + m.width / 4, size.height + m.height / 4);
    money->setVisible(false);
    addChild(money, 1, kMoneyTag);

    // The worth is what the rule weighs, shown the same way over a man and over a bag: the shared
    // man pictures do not show it, and on a bag it would cover the "$" the bag is recognised by.
    tw::Label* worth = tw::Label::createWithSystemFont(tw::formatString("%d", value), "Arial", kWorthLetters);
    if (!worth) return false;
    worth->setColor(tw::Color3B{130, 80, 0});
    worth->setPosition(size.width / 2, size.height + 16);
    addChild(worth, 1, kWorthTag);
    return true;
}

// Meant for men: it puts a man's picture on whatever piece it is called for. The value picks the
// picture, and anything but 8 or 5 gets man 2's.
void Item11::attack(tw::Vec2) {
    const char* grin = value == 8 ? "gameLayer/man1haha.png" : value == 5 ? "gameLayer/man3haha.png"
                                                                        : "gameLayer/man2haha.png";
    setTexture(grin);
    if (tw::Node* money = getChildByTag(kMoneyTag)) money->setVisible(true);
}
