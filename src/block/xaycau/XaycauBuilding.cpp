/*
 * Runs the tap loop that bridge boards share. A tap goes to the selected island if there is one,
 * otherwise first to a built span and then to an island. Selecting an island swaps it for its
 * highlighted copy and asks the board for offers; a successful build withdraws them, raises the
 * count at both ends and checks for the win. The normal islands hold the counts, and
 * selectedIsland is -1 whenever nothing is selected.
 */
#include "block/xaycau/XaycauBuilding.h"

#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

// holdsAtlas turns true once setUpBoard has taken the atlas, so a board whose set-up failed
// earlier gives back nothing.
XaycauBuilding::~XaycauBuilding() {
    if (holdsAtlas) xaycau::releaseAtlas();
}

void XaycauBuilding::jump() { GMCommon::getInstance()->playEffect(xaycau::kJump, false); }

bool XaycauBuilding::initBuilding() {
    if (!GMScene::init()) return false;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event* e) { onTouchesBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    selectedIsland = -1;
    return xaycau::setUpBoard(this, holdsAtlas);
}

// Both lists are filled in index order, so entry i of one is the copy of entry i of the other; the
// selection code relies on that.
bool XaycauBuilding::addIslands(int map, int count) {
    islands.reserve(static_cast<std::size_t>(count));
    selectedIslands.reserve(static_cast<std::size_t>(count));
    for (bool selected : {false, true}) {
        auto& list = selected ? selectedIslands : islands;
        for (int i = 0; i < count; ++i) {
            XaycauIsland* island = XaycauIsland::initIsland(map, i, selected);
            if (!island) return false;
            island->setVisible(!selected);
            addChild(island, selected ? 3 : 2);
            list.push_back(island);
        }
    }
    return true;
}

void XaycauBuilding::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (touches.size() != 1) return;
    const tw::Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    if (selectedIsland >= 0) {
        tapWhileSelected(p);
        return;
    }
    if (takeSpanAt(p)) return;
    for (int s = 0; s < static_cast<int>(islands.size()); ++s) {
        if (islands[static_cast<std::size_t>(s)]->getBoundingBox().containsPoint(p)) {
            islandTapped();
            selectIsland(s);
            return;
        }
    }
}

void XaycauBuilding::selectIsland(int s) {
    XaycauIsland* island = islands[static_cast<std::size_t>(s)];
    // An island that already has its full number is not selected, so no offers start from it.
    if (island->getActiveBridges() == island->getBridgesToConnect()) return;
    island->setVisible(false);
    selectedIslands[static_cast<std::size_t>(s)]->setVisible(true);
    offerFrom(s);
    selectedIsland = s;
}

void XaycauBuilding::tapWhileSelected(tw::Vec2 p) {
    const int s = selectedIsland;
    XaycauIsland* copy = selectedIslands[static_cast<std::size_t>(s)];
    if (copy->isVisible() && copy->getBoundingBox().containsPoint(p)) {
        copy->setVisible(false);
        islands[static_cast<std::size_t>(s)]->setVisible(true);
        withdrawOffers();
        calmIslands();
        selectedIsland = -1;
        jump();
        return;
    }
    for (int j = 0; j < static_cast<int>(islands.size()); ++j) {
        if (!islands[static_cast<std::size_t>(j)]->getBoundingBox().containsPoint(p)) continue;
        // The board may refuse, for instance when no offer leads to j; the selection then stays as
        // it was.
        if (!buildTo(s, j)) continue;
        withdrawOffers();
        calmIslands();
        islands[static_cast<std::size_t>(s)]->setVisible(true);
        copy->setVisible(false);
        selectedIsland = -1;
        for (int end : {j, s}) {
            XaycauIsland* island = islands[static_cast<std::size_t>(end)];
            island->setActiveBridges(island->getActiveBridges() + 1);
        }
        afterBuild();
        checkFinished();
        return;
    }
}

// A pulse can be stopped at any size between 0.7 and 1, so the scale is set back as well.
void XaycauBuilding::calmIslands() {
    for (XaycauIsland* island : islands) {
        island->stopAllActions();
        island->setScale(calmScale);
    }
}

void XaycauBuilding::pulse(XaycauIsland* island) {
    island->runAction(tw::RepeatForever::create(
        tw::Sequence::create(tw::ScaleTo::create(0.3f, 1.0f), tw::ScaleTo::create(0.3f, 0.7f))));
}

void XaycauBuilding::checkFinished() {
    // The match must be exact: one span too few on a single island holds back the win.
    for (const XaycauIsland* island : islands)
        if (island->getActiveBridges() != island->getBridgesToConnect()) return;
    EffectGameWin();
}
