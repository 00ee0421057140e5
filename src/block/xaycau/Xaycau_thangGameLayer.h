#pragma once
// Bridge building with straight bridges: 26 numbered islands, 31 possible bridges, each one or
// two spans, none crossing another. Tap an island to see what it can still be joined to, tap a
// pulsing partner to build (a second tap on a built pair doubles it), tap a built bridge to take
// a span away. Won when every island has exactly its number of spans.
#include <vector>

#include "block/GMScene.h"
#include "block/xaycau/XaycauPieces.h"
#include "engine/input/EventListener.h"

class Xaycau_thangGameLayer : public GMScene {
public:
    static tw::Scene* createScene();
    ~Xaycau_thangGameLayer() override;
    const char* className() const override { return "Xaycau_thangGameLayer"; }
    bool init() override;
    GMScene* createGMReset() override;

    // True when the candidate's bridge would cross or touch a built bridge of the other direction.
    bool checkCollidingBridgesWithBridge(int candidate);
    void checkFinished();

    // --- read by tests -------------------------------------------------------------------------
    int getSelectedIsland() const { return selectedIsland; }
    XaycauIsland* island(int i) const { return islands[static_cast<std::size_t>(i)]; }
    XaycauIsland* selectedCopy(int i) const { return selectedIslands[static_cast<std::size_t>(i)]; }
    XaycauBridge* singleBridge(int i) const { return singleBridges[static_cast<std::size_t>(i)]; }
    XaycauBridge* doubleBridge(int i) const { return doubleBridges[static_cast<std::size_t>(i)]; }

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
    std::vector<XaycauBridge*> singleBridges;
    std::vector<XaycauBridge*> doubleBridges;
};
