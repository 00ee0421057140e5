#pragma once
// Bridge building with roads in many directions: 16 numbered islands on a 4 x 4 grid and 78
// possible roads, each one or two spans (shown by the count at its middle), none crossing
// another. Tap an island, then a pulsing partner to build or double; tap a count to take a span
// away. Won when every island has exactly its number of spans.
#include <vector>

#include "block/GMScene.h"
#include "block/xaycau/XaycauPieces.h"
#include "engine/input/EventListener.h"

class Xaycau_cheoGameLayer : public GMScene {
public:
    static tw::Scene* createScene();
    ~Xaycau_cheoGameLayer() override;
    const char* className() const override { return "Xaycau_cheoGameLayer"; }
    bool init() override;
    GMScene* createGMReset() override;
    // True (after printing "AAAAAAAAAAA") when roads 28 and 37 are both hidden.
    bool IsFinishAchievement() override;

    // True when the candidate's road would cross a shown road; sharing an island is no crossing.
    bool checkCollidingBridgesWithBridge(int candidate);
    void checkFinished();

    // --- read by tests -------------------------------------------------------------------------
    int getSelectedIsland() const { return selectedIsland; }
    XaycauIsland* island(int i) const { return islands[static_cast<std::size_t>(i)]; }
    XaycauIsland* selectedCopy(int i) const { return selectedIslands[static_cast<std::size_t>(i)]; }
    XaycauBridge* road(int i) const { return roads[static_cast<std::size_t>(i)]; }
    XaycauBridge* roadLabel(int i) const { return roadLabels[static_cast<std::size_t>(i)]; }

protected:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event);
    void selectIsland(int s);
    void tapWhileSelected(tw::Vec2 p);
    void withdrawOffers();
    void calmIslands();
    void pulse(XaycauIsland* island);

    int selectedIsland = -1;
    bool holdsAtlas = false;
    // Each list retains its pieces for the layer's lifetime.
    std::vector<XaycauIsland*> islands;
    std::vector<XaycauIsland*> selectedIslands;
    std::vector<XaycauBridge*> roads;
    std::vector<XaycauBridge*> roadLabels;
};
