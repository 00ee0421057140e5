/*
 * Builds the people of the crossing from one table and animates the harm between them. A type
 * picks a row, and initPerson turns that row into picture, tag, bank places, rowing right and
 * letter. The attacker's flash runs on a child sprite, while the victim's burst runs on the person
 * itself.
 */
#include "iq/crossings/Item7.h"

#include <vector>

#include "app/Common.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
struct Person {
    const char* picture;
    tw::Vec2 right;
    tw::Vec2 left;
    bool cango;
    // What the written answer calls the family by ("mum A", "kid B"); the policeman and the
    // thief need no letter.
    const char* letter;
    float chest;
};

// The row index is the type, so rows must keep the order of Tag. Each left x mirrors the right one
// about 640: 1000 becomes 280.
constexpr Person kPeople[] = {
    {"gameLayer/police.png", {1000, 330}, {280, 330}, true, nullptr, 0},
    {"gameLayer/thief.png", {1060, 320}, {220, 320}, true, nullptr, 0},
    {"gameLayer/woman1.png", {1120, 322}, {160, 322}, true, "A", Item::kAdultChest},
    {"gameLayer/woman2.png", {1120, 550}, {160, 550}, true, "B", Item::kAdultChest},
    {"gameLayer/child1.png", {1170, 282}, {110, 282}, false, "A", Item::kChildChest},
    {"gameLayer/child1.png", {1220, 282}, {60, 282}, false, "A", Item::kChildChest},
    {"gameLayer/child2.png", {1170, 510}, {110, 510}, false, "B", Item::kChildChest},
    {"gameLayer/child2.png", {1220, 510}, {60, 510}, false, "B", Item::kChildChest},
};
constexpr int kTypes = static_cast<int>(sizeof kPeople / sizeof kPeople[0]);
}  // namespace

Item7* Item7::create(GameScr* screen, int type) {
    return tw::createNodeWith<Item7>(&Item7::initPerson, screen, type);
}

bool Item7::initPerson(GameScr* screen, int type) {
    if (type < 0 || type >= kTypes) {
        TW_LOGE("iq", "no person of type %d", type);
        return false;
    }
    const Person& p = kPeople[type];
    if (!initItem(p.picture, screen)) return false;
    // Type 4 gets tag 104, which is kChild1a; everyone starts on the right bank.
    place(kPolice + type, kRightBank, p.right, p.left);
    cango = p.cango;
    if (p.letter) wearLetter(p.letter, p.chest);
    return true;
}

void Item7::attack(tw::Vec2) {
    tw::Sprite* flash = tw::Sprite::create();
    flash->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(flash);
    // Stops the person's own actions only; the flash starts its loop afterwards, on its own node.
    stopAllActions();
    if (tw::Animate* a = Common::getInstance()->createAnimation("gameLayer/takhi", 1, 2, 0.4f))
        flash->runAction(tw::RepeatForever::create(a));
}

void Item7::destroy() {
    std::vector<tw::FiniteTimeAction*> steps{tw::DelayTime::create(0.3f)};
    // Without its frames the burst is skipped (the frames were logged); the victim still vanishes.
    if (tw::Animate* burst = Common::getInstance()->createAnimation("gameLayer/buzz", 1, 5, 0.1f))
        steps.push_back(burst);
    // Scaling by 0 leaves nothing to see, but the node is not removed here.
    steps.push_back(tw::ScaleBy::create(0.1f, 0));
    runAction(tw::Sequence::create(steps));
}
