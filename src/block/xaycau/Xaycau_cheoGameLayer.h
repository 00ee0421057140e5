#pragma once
// Bridge building with roads in many directions: 16 numbered islands on a 4 x 4 grid and 78
// possible roads, each one or two spans (shown by the count at its middle), none crossing
// another. Tap an island, then a pulsing partner to build or double; tap a count to take a span
// away. Won when every island has exactly its number of spans.
#include "block/BlockPuzzle.h"
#include "block/xaycau/XaycauBuilding.h"

class Xaycau_cheoGameLayer : public BlockPuzzle<Xaycau_cheoGameLayer, XaycauBuilding> {
public:
    const char* className() const override { return "Xaycau_cheoGameLayer"; }
    bool init() override;
    // True (after printing "AAAAAAAAAAA") when roads 28 and 37 are both hidden.
    bool IsFinishAchievement() override;

    // True when the candidate's road would cross a shown road; sharing an island is no crossing.
    bool checkCollidingBridgesWithBridge(int candidate);

    // --- read by tests -------------------------------------------------------------------------
    XaycauBridge* road(int i) const { return roads[static_cast<std::size_t>(i)]; }
    XaycauBridge* roadLabel(int i) const { return roadLabels[static_cast<std::size_t>(i)]; }

protected:
    bool takeSpanAt(tw::Vec2 p) override;
    void islandTapped() override { jump(); }
    void offerFrom(int s) override;
    bool buildTo(int s, int j) override;
    void withdrawOffers() override;
    bool addRoads(std::vector<tw::RefPtr<XaycauBridge>>& list, int arg, int z);

    std::vector<tw::RefPtr<XaycauBridge>> roads;
    std::vector<tw::RefPtr<XaycauBridge>> roadLabels;
};
