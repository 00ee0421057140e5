#pragma once
// Bridge building with straight bridges: 26 numbered islands, 31 possible bridges, each one or
// two spans, none crossing another. Tap an island to see what it can still be joined to, tap a
// pulsing partner to build (a second tap on a built pair doubles it), tap a built bridge to take
// a span away. Won when every island has exactly its number of spans.
#include "block/BlockPuzzle.h"
#include "block/xaycau/XaycauBuilding.h"

class Xaycau_thangGameLayer : public BlockPuzzle<Xaycau_thangGameLayer, XaycauBuilding> {
public:
    const char* className() const override { return "Xaycau_thangGameLayer"; }
    bool init() override;

    // True when the candidate's bridge would cross or touch a built bridge of the other direction.
    bool checkCollidingBridgesWithBridge(int candidate);

    // --- read by tests -------------------------------------------------------------------------
    XaycauBridge* singleBridge(int i) const { return singleBridges[static_cast<std::size_t>(i)]; }
    XaycauBridge* doubleBridge(int i) const { return doubleBridges[static_cast<std::size_t>(i)]; }

protected:
    bool takeSpanAt(tw::Vec2 p) override;
    void offerFrom(int s) override;
    bool buildTo(int s, int j) override;
    void afterBuild() override { jump(); }
    void withdrawOffers() override;

    std::vector<tw::RefPtr<XaycauBridge>> singleBridges;
    std::vector<tw::RefPtr<XaycauBridge>> doubleBridges;
};
