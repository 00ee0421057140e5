/*
 * Builds a pouring vessel from its capacity alone and shows its content by stretching one liquid
 * picture. initVessel looks up the pictures, home place and full height in the shape table, and
 * setVolume later scales the liquid to a share of that height.
 */
#include "iq/measures/Item6.h"

#include <new>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
// The three sizes of each pouring puzzle share three bodies; the liquid picture fits the largest
// and is squeezed to the two smaller ones.
constexpr float kSmallScale = 0.38403043f;
constexpr float kMiddleScale = 0.62737644f;
}  // namespace

const Item6::Shape* Item6::shapeFor(int capacity) {
    // Capacity is the key. A vessel of 16 borrows body picture 8 but shows the written 16, at the
    // same home as the vessel of 8.
    static const Shape kShapes[] = {
        {3, 3, 3, {1200, 128}, kSmallScale},   {5, 5, 5, {1000, 128}, kMiddleScale},
        {8, 8, 8, {800, 128}, 1.0f},           {6, 3, 6, {1200, 128}, kSmallScale},
        {11, 5, 11, {1000, 128}, kMiddleScale}, {16, 8, 16, {800, 128}, 1.0f},
    };
    for (const Shape& s : kShapes)
        if (s.capacity == capacity) return &s;
    return nullptr;
}

Item6* Item6::create(GameScr* owner, int capacity) {
    return tw::createNodeWith<Item6>(&Item6::initVessel, owner, capacity);
}

bool Item6::initVessel(GameScr* screen, int capacity) {
    const Shape* shape = shapeFor(capacity);
    if (!shape) {
        TW_LOGE("iq", "no vessel of capacity %d", capacity);
        return false;
    }
    // setVolume divides by this, so it must be set before the first volume.
    defaultVolume = capacity;
    if (!initItem(tw::formatString("gameLayer/coc%dl.png", shape->body), screen)) return false;
    status = kAtHome;
    setTag(capacity);

    liquidSprite = tw::Sprite::create(kLiquidPicture);
    if (!liquidSprite) return false;
    // Anchored at the bottom, so the liquid sinks from its top when scaled.
    liquidSprite->setAnchorPoint({0, 0});
    liquidSprite->setPosition(6, 7);
    addChild(liquidSprite);

    tw::Sprite* written = tw::Sprite::create(tw::formatString("gameLayer/text%dl.png", shape->written));
    if (!written) return false;
    written->setAnchorPoint({0.5f, 0});
    written->setPosition(65, 0);
    addChild(written);

    liquidFullScale = shape->fullScale;
    liquidSprite->setScaleY(liquidFullScale);
    posRightOnLand = shape->home;
    setPosition(shape->home);
    setAnchorPoint({0.5f, 0});
    return true;
}

void Item6::setVolume(int v) {
    volume = v;
    // The casts keep the fraction: 3 in a vessel of 5 gives 3 / 5 * 0.627, about 0.376. volume is
    // already new while the picture takes a second to follow.
    const float fill = static_cast<float>(v) / static_cast<float>(defaultVolume) * liquidFullScale;
    liquidSprite->runAction(tw::ScaleTo::create(kFillSeconds, 1.0f, fill));
}
