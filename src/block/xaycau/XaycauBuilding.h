#pragma once
// The frame of the two bridge-building boards (straight bridges and roads in many directions):
// numbered islands and a highlighted copy of each, a tap on an island that offers what it may
// still be joined to, a tap on a pulsing partner that builds, and the win once every island has
// exactly its number of spans. A board names its bridges: how they are offered, built, taken
// away and withdrawn, and which of them cross.
#include <vector>

#include "block/GMScene.h"
#include "block/xaycau/XaycauPieces.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

class XaycauBuilding : public GMScene {
public:
    ~XaycauBuilding() override;
    void checkFinished();

    // --- read by tests -------------------------------------------------------------------------
    int getSelectedIsland() const { return selectedIsland; }
    XaycauIsland* island(int i) const { return islands[static_cast<std::size_t>(i)]; }
    XaycauIsland* selectedCopy(int i) const { return selectedIslands[static_cast<std::size_t>(i)]; }

protected:
    static constexpr uint8_t kOffered = 100;
    static constexpr uint8_t kBuilt = 255;

    // GMScene's set-up, the taps and the board.
    bool initBuilding();
    // The islands of `map` and their highlighted copies (hidden).
    bool addIslands(int map, int count);
    static void jump();

    void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event);
    void selectIsland(int s);
    void tapWhileSelected(tw::Vec2 p);
    void calmIslands();
    void pulse(XaycauIsland* island);

    // A tap with no island selected on a built span takes it away; false when it hit none.
    virtual bool takeSpanAt(tw::Vec2 p) = 0;
    // Called as an island is tapped with none selected, before it is selected.
    virtual void islandTapped() {}
    // Offers every bridge island s may still take, pulsing its partners.
    virtual void offerFrom(int s) = 0;
    // Builds the offered bridge from s to j, or doubles it; false when there is none.
    virtual bool buildTo(int s, int j) = 0;
    // Called once a bridge was built, before the win is checked.
    virtual void afterBuild() {}
    // Hides the offers that were not taken.
    virtual void withdrawOffers() = 0;

    int selectedIsland = -1;
    bool holdsAtlas = false;
    float calmScale = 1.0f;
    std::vector<tw::RefPtr<XaycauIsland>> islands;
    std::vector<tw::RefPtr<XaycauIsland>> selectedIslands;
};
