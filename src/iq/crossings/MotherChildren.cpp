#include "iq/crossings/MotherChildren.h"

#include <cstdlib>
#include <new>
#include <string>

#include "app/Common.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Picture.h"

namespace {
constexpr float kAgeScale = 0.8f;

// Each child has a look of its own, so that the five never look alike: the picture named like
// the shared one with the age added ("child1.png" -> "child1_7.png"), else the shared one.
std::string ownPicture(const std::string& shared, int age) {
    std::string own = shared;
    own.insert(own.rfind('.'), tw::formatString("_%d", age));
    return tw::ui::Picture::exists(own) ? own : shared;
}
}  // namespace

Item12* Item12::create(GameScr* screen, int i) {
    if (i < 1 || i > 5) {
        TW_LOGE("iq", "no child number %d", i);
        return nullptr;
    }
    return tw::createNodeWith<Item12>(&Item12::initChild, screen, i);
}

bool Item12::initChild(GameScr* screen, int i) {
    value = i + 5;
    if (!initItem(ownPicture("gameLayer/child1.png", value), screen)) return false;
    heightOffset = i % 2 == 1 ? 40.0f : 20.0f;
    const float dx = 60.0f * static_cast<float>(i);
    place(kFirstTag + i, kRightBank, {950 + dx, 320 - heightOffset}, {330 - dx, 320 - heightOffset});

    const tw::Size size = getContentSize();
    tw::Label* age = tw::Label::createWithBMFont("game9Key/fontWhite.fnt", tw::formatString("%dt", value),
                                                 tw::TextHAlignment::Center);
    if (!age) return false;
    age->setColor(tw::Color3B{0, 142, 189});
    age->setPosition(size.width / 2, size.height * 1.5f);
    // The outermost child stands 30 points from either edge: a smaller age stays on screen.
    age->setScale(kAgeScale);
    addChild(age);

    fight = Common::getInstance()->createAnimation("gameLayer/takhi", 1, 2, 1.0f / 6.0f);
    if (!fight) return false;

    tw::Sprite* dust = tw::Sprite::create();
    if (!dust) return false;
    dust->setPosition(size.width / 2, size.height / 2 + 30);
    addChild(dust, 1, kFightTag);
    return true;
}

void Item12::attack(tw::Vec2) {
    tw::Node* dust = getChildByTag(kFightTag);
    if (!dust || !fight) return;
    setTexture(ownPicture("gameLayer/g12_childwar.png", value));
    dust->stopAllActions();  // a second fight must not stack a second whirl
    dust->runAction(tw::RepeatForever::create(fight->clone()));
}

bool Item12::isWillWar(Item12* other) {
    if (!other || other->getTag() == getTag()) return false;
    if (!sameSide(getStatus(), other->getStatus())) return false;
    return std::abs(getValue() - other->getValue()) <= 1;
}

Boat12* Boat12::create(tw::Sprite* front) {
    return tw::createNodeWith<Boat12>(&Boat12::initMothersBoat, front);
}

bool Boat12::initMothersBoat(tw::Sprite* front) {
    if (!initBoat(front, kPicture, 2)) return false;
    tw::Sprite* mother = tw::Sprite::create(kMother);
    if (!mother) return false;
    const tw::Size size = getContentSize();
    mother->setPosition(size.width / 2 - 70, size.height / 2 + 40);
    addChild(mother);
    return true;
}
