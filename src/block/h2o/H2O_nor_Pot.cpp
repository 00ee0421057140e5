/*
 * Shows a jug's volume by stretching one water picture vertically inside it. The capacity has to
 * be set before the volume, because the height is the filled fraction of the capacity times a
 * full-jug scale chosen by type.
 */
#include "block/h2o/H2O_nor_Pot.h"

#include <algorithm>
#include <new>

#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

H2O_nor_Pot* H2O_nor_Pot::create(H2O_nor_Pot_Type type) {
    return tw::createNode<H2O_nor_Pot>(type);
}

bool H2O_nor_Pot::init(H2O_nor_Pot_Type t) {
    if (!tw::Sprite::init()) return false;
    type = t;
    tw::Sprite* jug = tw::Sprite::create(tw::formatString("H2O_nor/pot%d.png", static_cast<int>(t)));
    water = tw::Sprite::create("H2O_nor/sp_h2o.png");
    if (!jug || !water) return false;  // the texture cache logged the picture
    const tw::Size size = jug->getContentSize();
    jug->setAnchorPoint({0.5f, 0});
    jug->setPosition(size.width * 0.5f, 0);
    addChild(jug, 2);
    // Anchored at its bottom edge, the water grows upwards from the jug's floor when scaled.
    water->setAnchorPoint({0.5f, 0});
    water->setPosition(size.width * 0.5f, kWaterBottom);
    addChild(water, 1);
    setContentSize(size);
    switch (t) {
        case H2O_POT_1: waterScale = 0.36206895f; break;  // 42 / 116
        case H2O_POT_2: waterScale = 0.6465517f; break;   // 75 / 116
        case H2O_POT_3: waterScale = 1.0f; break;
        case H2O_POT_4: waterScale = 1.387931f; break;    // 161 / 116
        default: waterScale = 0; break;
    }
    water->setScaleY(waterScale);
    tfVolume = nullptr;
    volume = defaultVolume = 0;
    return true;
}

// A jug of type 4 holding 6 of 24 gives 0.25 * 1.387931, about 0.347. Zero capacity, as for the
// fountain, returns 0 instead of dividing by it.
float H2O_nor_Pot::waterHeightScale(int v) const {
    if (defaultVolume == 0) return 0;
    return static_cast<float>(v) / static_cast<float>(defaultVolume) * waterScale;
}

void H2O_nor_Pot::updateTFVolume() {
    if (tfVolume) tfVolume->setString(tw::formatString("%d / %d", volume, defaultVolume));
}

// The volume changes at once, so the rules can read it straight away, while the label waits about
// 0.8 s for the water to settle.
void H2O_nor_Pot::setVolume(int v) {
    volume = v;
    water->runAction(tw::Sequence::create(tw::DelayTime::create(kWaterDelay),
                                          tw::ScaleTo::create(kWaterSeconds, 1.0f, waterHeightScale(v)),
                                          tw::CallFunc::create([this] { updateTFVolume(); })));
}

void H2O_nor_Pot::setVolumeNoEfect(int v) {
    volume = v;
    water->setScaleY(waterHeightScale(v));
    updateTFVolume();
}

void H2O_nor_Pot::moveToDefaultPos() {
    stopAllActions();
    runAction(tw::MoveTo::create(kReturnSeconds, defaultPos));
}

void H2O_nor_Pot::cutPot() {
    setScaleY(0.5f);
    // The capacity is halved first so that the volume is clamped to the new limit: a jug of 16
    // holding 10 becomes 8 of 8 and loses 2.
    defaultVolume /= 2;
    setVolumeNoEfect(std::min(volume, defaultVolume));
    GMCommon::getInstance()->playEffect("sounds/_jump.wav", false);
}
