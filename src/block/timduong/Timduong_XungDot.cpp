/*
 * Runs a puzzle in which steps are booked at once and judged later. A tap goes from onTouchBegan
 * to menMoveTo, which updates the man's path, the road table and his step counter while the 0.2
 * second walk is only starting; at its end the callback redraws the routes and calls checkWin. A
 * path lists place indices from the start to the man's place, so stepsLeft plus path size minus
 * one stays equal to his allotted steps. touchListener doubles as the flag that the game is still
 * open, and endInput clears it.
 */
#include "block/timduong/Timduong_XungDot.h"

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";
constexpr const char* kNoMove = "9_Timduong/no_move.png";

struct PlaceSpec {
    const char* picture;
    tw::Vec2 at;
};
const PlaceSpec kPlaceSpecs[Timduong_XungDot::kPlaces] = {
    {"9_Timduong/house.png", {133, 458}}, {"9_Timduong/point.png", {412, 128}},
    {"9_Timduong/point.png", {460, 662}}, {"9_Timduong/point.png", {594, 249}},
    {"9_Timduong/house.png", {664, 485}}, {"9_Timduong/point.png", {937, 555}},
    {"9_Timduong/point.png", {1069, 673}}, {"9_Timduong/house.png", {1153, 249}},
};
// The fourteen roads match the men's 4 + 4 + 3 + 3 steps, so a win walks each road exactly once.
constexpr int kRoads[][2] = {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {1, 7}, {2, 3}, {2, 4},
                             {2, 5}, {2, 6}, {3, 4}, {3, 5}, {4, 5}, {5, 7}, {6, 7}};

struct ManSpec {
    const char* picture;
    int start;
    int steps;
    int targets[2];
    tw::Color4F colour;
};
// Starts and targets are indices into kPlaceSpecs. The targets are the two houses other than the
// start, so going back to the start does not count as home.
const ManSpec kMenSpecs[Timduong_XungDot::kMen] = {
    {"9_Timduong/person1.png", 0, 4, {4, 7}, {1.0f, 144 / 255.f, 0, 0.75f}},
    {"9_Timduong/person2.png", 0, 4, {4, 7}, {0, 0.8f, 0.2f, 0.75f}},
    {"9_Timduong/person3.png", 4, 3, {0, 7}, {0.2f, 0.6f, 1.0f, 0.75f}},
    {"9_Timduong/person4.png", 7, 3, {0, 4}, {1.0f, 0.2f, 200 / 255.f, 0.75f}},
};
const tw::Vec2 kSelectorAt[Timduong_XungDot::kMen] = {{650, 90}, {750, 90}, {850, 90}, {950, 90}};

bool isHouse(int place) { return place == 0 || place == 4 || place == 7; }
}  // namespace

bool Timduong_XungDot::init() {
    if (!GMScene::init()) return false;
    currentSelector = nullptr;
    currentMan = nullptr;
    for (bool& a : arrived) a = false;
    setPathImageHelp(tw::formatString("9_Timduong/help92%s.png", LibUserDefautl::getInstance()->getLanguage().c_str()));
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 centre{visible.width / 2, visible.height / 2};
    tw::Sprite* landscape = tw::Sprite::create("9_Timduong/landscape.png");
    tw::Sprite* map = tw::Sprite::create("9_Timduong/map3.png");
    if (!landscape || !map) return false;  // the texture cache logged the picture
    landscape->setPosition(centre);
    addChild(landscape, -1);
    map->setPosition(centre);
    addChild(map, 0);

    for (const PlaceSpec& given : kPlaceSpecs) {
        tw::Sprite* p = tw::Sprite::create(given.picture);
        if (!p) return false;
        p->setPosition(given.at);
        addChild(p, 10);
        places.push_back(p);
    }
    for (int m = 0; m < kMen; ++m) {
        tw::Sprite* man = tw::Sprite::create(kMenSpecs[m].picture);
        tw::Sprite* mark = tw::Sprite::create("9_Timduong/right.png");
        if (!man || !mark) return false;
        man->setPosition(kPlaceSpecs[kMenSpecs[m].start].at);
        man->setScale(0.8f);
        mark->setPosition(man->getContentSize().width / 2, man->getContentSize().height / 2);
        mark->setVisible(false);
        man->addChild(mark, 1, 0);
        addChild(man, 11);
        men[m] = man;
    }
    // Must precede the setCurrentSelecttedMan call below, which gives up before choosing a man
    // when touchListener is null.
    touchListener = listenTouches();

    initMatrix();
    pathLines = tw::DrawNode::create(2);
    if (!pathLines) return false;
    addChild(pathLines, 2);
    // Each path begins with the man's start, so back() is his place and a size of 1 means no steps
    // taken.
    for (int m = 0; m < kMen; ++m) paths[m] = {kMenSpecs[m].start};
    initSelectMan2();
    for (tw::Sprite* s : selectors)
        if (!s) return false;
    setCurrentSelecttedMan(selectors[0]);
    return true;
}

void Timduong_XungDot::initMatrix() {
    for (auto& row : roads)
        for (int& v : row) v = 0;
    // Both directions are set, so a road can be looked up from either end. Non-zero means free;
    // the 99 here and the 1 written by menBacktrack count alike.
    for (const auto& r : kRoads) roads[r[0]][r[1]] = roads[r[1]][r[0]] = 99;
}

void Timduong_XungDot::initSelectMan2() {
    for (int m = 0; m < kMen; ++m) {
        tw::Sprite* s = tw::Sprite::create(kMenSpecs[m].picture);
        tw::Sprite* highlight = tw::Sprite::create("9_Timduong/personbg.png");
        if (!s || !highlight) return;
        s->setPosition(kSelectorAt[m]);
        s->setScale(1.1f);
        const tw::Vec2 mid{s->getContentSize().width / 2, s->getContentSize().height / 2};
        highlight->setPosition(mid);
        highlight->setVisible(false);
        s->addChild(highlight, -1, 0);
        addChild(s, 5);
        selectors[m] = s;
        stepsLeft[m] = kMenSpecs[m].steps;
        tw::Label* label = tw::Label::createWithTTF(tw::formatString("%d", stepsLeft[m]), "fonts/hlcomic1.ttf", 35);
        if (label) {
            label->setTextColor(tw::Color4B{0, 0, 0, 255});
            label->setPosition(mid);
            s->addChild(label, 1);
        }
        stepLabels[m] = label;
    }
}

int Timduong_XungDot::currentManIndex() const {
    for (int m = 0; m < kMen; ++m)
        if (men[m] && men[m]->getTag() == 1) return m;
    return -1;
}

void Timduong_XungDot::setCurrentSelecttedMan(tw::Sprite* selector) {
    int m = 0;
    while (m < kMen && selectors[m] != selector) ++m;
    if (m == kMen) return;
    // A walk cut short by the switch still ends where it was booked, so the route stays whole.
    if (currentMan) completeWalk(currentMan);
    // The newly chosen man may be walking as well, pushed back by another; stopping his actions
    // below would lose the callback that draws and judges his step.
    completeWalk(men[m]);
    if (!touchListener) return;  // that step decided the puzzle
    if (currentSelector) {
        currentSelector->getChildByTag(0)->setVisible(false);
        currentSelector->setScale(1.1f);
        GMCommon::getInstance()->playEffect(kJump, false);
    }
    currentSelector = selector;
    selector->getChildByTag(0)->setVisible(true);
    selector->setScale(1.5f);
    if (currentMan) {
        currentMan->stopAllActions();
        currentMan->setTag(0);
        currentMan->setScale(0.8f);
        // Undoes the raise given when he was chosen, so repeated switching does not let the draw
        // order creep up.
        currentMan->setLocalZOrder(currentMan->getLocalZOrder() - 1);
    }
    currentMan = men[m];
    currentMan->stopAllActions();
    currentMan->setTag(1);
    currentMan->setScale(1.2f);
    currentMan->setLocalZOrder(currentMan->getLocalZOrder() + 1);
    currentMan->runAction(tw::RepeatForever::create(
        tw::Sequence::create(tw::ScaleTo::create(0.5f, 1.5f), tw::ScaleTo::create(0.5f, 0.9f), nullptr)));
}

tw::Vec2 Timduong_XungDot::touchTopoint(tw::Touch* touch) { return convertTouchToNodeSpace(touch); }

bool Timduong_XungDot::onTouchBegan(tw::Touch* touch, tw::Event*) {
    const tw::Vec2 p = touchTopoint(touch);
    for (tw::Sprite* s : selectors) {
        if (!s->getBoundingBox().containsPoint(p)) continue;
        if (s != currentSelector) setCurrentSelecttedMan(s);
        break;
    }
    // The same touch is also tried on the places, now for the man just chosen, since the break
    // above leaves only the selector loop.
    for (tw::Sprite* place : places) {
        if (!touchListener) break;  // a step ended the puzzle
        if (!place->getBoundingBox().containsPoint(p)) continue;
        GMCommon::getInstance()->playEffect(kJump, false);
        switch (currentManIndex()) {
            case 0: men1MoveTo(place); break;
            case 1: men2MoveTo(place); break;
            case 2: men3MoveTo(place); break;
            case 3: men4MoveTo(place); break;
            default: break;
        }
    }
    return true;
}

int Timduong_XungDot::placeIndex(const tw::Sprite* place) const {
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i] == place) return static_cast<int>(i);
    return -1;
}

void Timduong_XungDot::menMoveTo(int m, tw::Sprite* placeSprite) {
    const int t = placeIndex(placeSprite);
    if (t < 0 || paths[m].empty()) return;
    const int c = paths[m].back();
    const std::size_t maxPath = static_cast<std::size_t>(kMenSpecs[m].steps);
    // The path includes the start, so size() <= steps means at least one step is left. With 4
    // steps, sizes 1 to 4 may walk on and size 5 may not.
    if (c != t && isRoadFree(c, t) && paths[m].size() <= maxPath) {
        // Comes before the step is booked: a man standing on the target is sent back first, which
        // frees the road he last walked.
        backTRackWhenSeenOnNode(placeSprite);
        --stepsLeft[m];
        if (stepLabels[m]) stepLabels[m]->setString(tw::formatString("%d", stepsLeft[m]));
        actionMoveMen(men[m], placeSprite, false);
        paths[m].push_back(t);
        // Closes the road to all men, this one included, which is why tapping the place he came
        // from falls through to the step back below.
        roads[c][t] = roads[t][c] = 0;
    } else if (paths[m].size() >= 2 && paths[m][paths[m].size() - 2] == t) {
        menBacktrack(m, false);
    }
}

// Only the first man whose picture covers the place is pushed back, by one step. Houses are
// exempt, so several men can share one.
void Timduong_XungDot::backTRackWhenSeenOnNode(tw::Sprite* placeSprite) {
    const int t = placeIndex(placeSprite);
    if (t < 0 || isHouse(t)) return;
    for (int m = 0; m < kMen; ++m) {
        if (!men[m]->getBoundingBox().containsPoint(placeSprite->getPosition())) continue;
        menBacktrack(m, true);
        return;
    }
}

void Timduong_XungDot::menBacktrack(int m, bool pushed) {
    std::vector<int>& path = paths[m];
    if (path.empty()) return;
    const int c = path.back();
    path.pop_back();
    if (path.empty()) {  // he stood on his start: nowhere to go back to
        path.push_back(c);
        return;
    }
    const int p = path.back();
    actionMoveMen(men[m], places[static_cast<std::size_t>(p)], pushed);
    // Reopens the road left behind: with the path 0, 1, 3 the man returns to 1 and road 1-3 is
    // free again for anyone.
    roads[c][p] = roads[p][c] = 1;
    ++stepsLeft[m];
    if (stepLabels[m]) stepLabels[m]->setString(tw::formatString("%d", stepsLeft[m]));
}

void Timduong_XungDot::actionMoveMen(tw::Sprite* manSprite, tw::Sprite* placeSprite, bool small) {
    // Stopping also drops the callback of an unfinished walk; the new sequence brings its own, so
    // the latest position is still drawn and judged.
    manSprite->stopAllActions();
    manSprite->setScale(small ? 0.8f : 1.2f);
    manSprite->runAction(tw::Sequence::create(tw::MoveTo::create(0.2f, placeSprite->getPosition()),
                                              tw::CallFunc::create([this] {
                                                  drawAgain();
                                                  checkWin();
                                              }),
                                              nullptr));
}

void Timduong_XungDot::completeWalk(tw::Sprite* manSprite) {
    int m = 0;
    while (m < kMen && men[m] != manSprite) ++m;
    if (m == kMen || paths[m].empty()) return;
    const tw::Vec2 end = kPlaceSpecs[paths[m].back()].at;
    if (manSprite->getPosition().fuzzyEquals(end, 0.01f)) return;  // not walking
    manSprite->stopAllActions();
    manSprite->setPosition(end);
    // The stopped walk can no longer call these two, so they run here.
    drawAgain();
    checkWin();
}

void Timduong_XungDot::drawAgain() {
    // Rebuilt from nothing because a step back has to remove its line.
    pathLines->clear();
    segments.clear();
    for (int m = 0; m < kMen; ++m) {
        const std::vector<int>& path = paths[m];
        // Goes backwards and stops at 2, so the unsigned index cannot wrap. A path of 0, 1, 3
        // gives the segments 3-1 and 1-0, and a lone start gives none.
        for (std::size_t i = path.size(); i >= 2; --i) {
            const tw::Vec2 a = kPlaceSpecs[path[i - 1]].at, b = kPlaceSpecs[path[i - 2]].at;
            pathLines->drawSegment(a, b, 10, kMenSpecs[m].colour);
            segments.push_back(a);
            segments.push_back(b);
        }
    }
}

void Timduong_XungDot::setEffectMenFinish(tw::Sprite* manSprite, bool show) {
    if (tw::Node* mark = manSprite->getChildByTag(0)) mark->setVisible(show);
}

void Timduong_XungDot::markStuck(int m) {
    if (tw::Sprite* no = tw::Sprite::create(kNoMove)) {
        no->setPosition(men[m]->getContentSize().width / 2, men[m]->getContentSize().height / 2);
        men[m]->addChild(no, 500);
    }
    men[m]->stopAllActions();
    men[m]->setScale(2.0f);
}

// The null pointer left here tells checkWin, setCurrentSelecttedMan and onTouchBegan that the
// result stands; a second call does nothing.
void Timduong_XungDot::endInput() {
    if (!touchListener) return;
    getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
}

// Judges in three passes: men without steps, men with steps but no road, then the win. The order
// matters because the first pass sets the arrived flags that the last one reads.
void Timduong_XungDot::checkWin() {
    if (!touchListener) return;  // decided already
    for (int m = 0; m < kMen; ++m) {
        if (stepsLeft[m] == 0) {
            bool home = false;
            for (int target : kMenSpecs[m].targets)
                home = home || men[m]->getBoundingBox().containsPoint(kPlaceSpecs[target].at);
            if (home) {
                arrived[m] = true;
                setEffectMenFinish(men[m], true);
                continue;
            }
            setEffectMenFinish(men[m], false);
            markStuck(m);
            EffectGameOver();
            endInput();
            return;
        }
        // Reaching a target house early does not count: with steps left he has not arrived.
        arrived[m] = false;
        setEffectMenFinish(men[m], false);
    }
    for (int m = 0; m < kMen; ++m) {
        // Men without steps are skipped: they passed the first loop, so they are home and need no
        // further road.
        if (stepsLeft[m] == 0 || !checkNoMove(paths[m])) continue;
        markStuck(m);
        men[m]->setLocalZOrder(men[m]->getLocalZOrder() + 1);
        EffectGameOver();
        endInput();
        return;
    }
    for (bool a : arrived)
        if (!a) return;
    EffectGameWin();
    endInput();
}

// Stepping back is no rescue: the road he came by is used up, so it does not count as free here.
bool Timduong_XungDot::checkNoMove(std::vector<int> path) {
    if (path.empty()) return true;
    return !checkHasSeen2Node(path.back());
}

bool Timduong_XungDot::checkHasSeen2Node(int p) {
    if (p < 0 || p >= kPlaces) return false;
    for (int j = 0; j < kPlaces; ++j)
        if (j != p && (roads[p][j] != 0 || roads[j][p] != 0)) return true;
    return false;
}
