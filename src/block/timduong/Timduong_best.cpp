/*
 * Runs a round trip over numbered points within a length limit, on the map that map() supplies. A
 * tap on a neighbouring point starts a walk and records the point in visited; update then draws
 * the trail and counts the length frame by frame, and judges once the walk is over. Point 0 is the
 * start but enters visited only on the return, so a full trip has n entries with 0 last. Roads
 * into reached points are zeroed in distances, so no point is recorded twice.
 */
#include "block/timduong/Timduong_best.h"

#include <algorithm>
#include <cmath>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";

// Easy map: 11 points; two roads are longer one way than the other (1-8 and 7-10).
constexpr int kEasy[11 * 11] = {
    0,   128, 0,   0,   0,   0,   246, 168, 153, 0,   0,
    128, 0,   160, 0,   0,   0,   0,   0,   101, 0,   0,
    0,   160, 0,   154, 0,   0,   0,   0,   170, 0,   0,
    0,   0,   154, 0,   219, 0,   0,   0,   213, 160, 0,
    0,   0,   0,   219, 0,   246, 0,   0,   0,   134, 184,
    0,   0,   0,   0,   246, 0,   131, 168, 0,   0,   124,
    246, 0,   0,   0,   0,   131, 0,   105, 0,   0,   0,
    168, 0,   0,   0,   0,   168, 105, 0,   172, 198, 98,
    153, 98,  170, 213, 0,   0,   0,   172, 0,   135, 0,
    0,   0,   0,   160, 134, 0,   0,   198, 135, 0,   135,
    0,   0,   0,   0,   184, 124, 0,   101, 0,   135, 0,
};
const tw::Vec2 kEasyPoints[11] = {{492, 725}, {324, 553}, {198, 288}, {392, 82}, {823, 82}, {1071, 458},
                                  {969, 673}, {785, 585}, {478, 457}, {640, 260}, {843, 413}};

struct Road {
    int a, b, length;
};
constexpr Road kHardRoads[] = {
    {0, 1, 95},    {0, 8, 111},   {0, 9, 44},    {1, 2, 38},    {1, 9, 91},    {1, 11, 175},  {2, 3, 150},
    {2, 10, 159},  {2, 11, 182},  {3, 4, 174},   {3, 9, 233},   {3, 10, 94},   {4, 5, 151},   {4, 11, 144},
    {4, 12, 202},  {4, 13, 179},  {5, 6, 137},   {5, 14, 135},  {5, 15, 131},  {6, 7, 113},   {6, 15, 45},
    {7, 8, 209},   {7, 13, 97},   {7, 14, 96},   {8, 12, 126},  {9, 12, 165},  {10, 11, 79},  {11, 12, 91},
    {12, 13, 81},  {13, 14, 38},  {14, 15, 29},
};
// Filled on the first call and kept in static storage, so the returned pointer stays valid. Each
// road is entered both ways with the same length.
const int* hardTable() {
    static int table[16 * 16] = {};
    static bool filled = false;
    if (!filled) {
        for (const Road& r : kHardRoads) table[r.a * 16 + r.b] = table[r.b * 16 + r.a] = r.length;
        filled = true;
    }
    return table;
}
const tw::Vec2 kHardPoints[16] = {{243, 632}, {197, 434}, {189, 340}, {372, 83},  {754, 130}, {1067, 228},
                                  {1097, 526}, {930, 698}, {468, 721}, {319, 580}, {504, 228}, {576, 378},
                                  {682, 558}, {854, 502}, {946, 490}, {1007, 500}};

std::string pointPicture(int i, bool walked) {
    return tw::formatString("9_Timduong/point%d%s.png", i + 1, walked ? "a" : "");
}
}  // namespace

bool Timduong_best::init() {
    if (!GMScene::init()) return false;
    const Map m = map();
    // n has to be set before initMatrix, which uses it for the table's size.
    n = m.count;
    limit = m.limit;
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 centre{visible.width / 2, visible.height / 2};
    tw::Sprite* landscape = tw::Sprite::create("9_Timduong/landscape.png");
    tw::Sprite* mapPicture = tw::Sprite::create(m.mapPicture);
    person = tw::Sprite::create("9_Timduong/person.png");
    if (!landscape || !mapPicture || !person) return false;  // the texture cache logged the picture
    landscape->setPosition(centre);
    addChild(landscape, 0);
    mapPicture->setPosition(centre);
    addChild(mapPicture, 0);
    person->setPosition(m.positions[0]);
    addChild(person, 4);
    for (int i = 0; i < n; ++i) {
        tw::Sprite* p = tw::Sprite::create(pointPicture(i, false));
        if (!p) return false;
        p->setPosition(m.positions[i]);
        addChild(p, 2);
        points.push_back(p);
    }
    lastPosition = person->getPosition();
    initMatrix();
    currentPoint = 0;
    totalLength = 0;
    isMoving = false;
    lengthLabel = tw::Label::createWithTTF(tw::formatString("%i/%d", 0, limit), "fonts/hlcomic1.ttf", 50);
    if (!lengthLabel) return false;
    // Just below the shared button bar, which would hide the counter at the bar's own height.
    lengthLabel->setPosition(1120, 690);
    lengthLabel->setTextColor(tw::Color4B{0, 0, 255, 255});
    addChild(lengthLabel, 2);
    setPathImageHelp(m.help);
    setPathImageAchievement(m.achievement);
    scheduleUpdate();
    listenTouches();
    trail = tw::DrawNode::create(2);
    if (!trail) return false;
    addChild(trail, 1);
    return true;
}

void Timduong_best::initMatrix() {
    const int* table = map().table;
    // Works on a copy because updateBt wipes entries; the shared table stays whole for the next
    // game.
    distances.assign(table, table + static_cast<std::ptrdiff_t>(n) * n);
}

// Column p holds the roads leading into p; row p is kept so that the walk can go on from there.
// With n = 11 and p = 3 this clears entries 3, 14, 25 and so on.
void Timduong_best::updateBt(int p) {
    for (int row = 0; row < n; ++row) distances[static_cast<std::size_t>(row * n + p)] = 0;
}

// Tells whether the trip can go on. Being back at 0 ends it even when other roads remain open.
bool Timduong_best::check() {
    if (visited.empty() || visited.back() == 0) return false;
    const int last = visited.back();
    for (int j = 0; j < n; ++j)
        if (distance(last, j) != 0) return true;
    return false;
}

void Timduong_best::showLength() { lengthLabel->setString(tw::formatString("%d/%d", totalLength, limit)); }

void Timduong_best::onTouchEnded(tw::Touch* touch, tw::Event*) {
    if (isMoving) return;
    const tw::Vec2 p = convertTouchToNodeSpace(touch);
    const int c = currentPoint;
    for (int i = 0; i < n; ++i) {
        if (!points[static_cast<std::size_t>(i)]->getBoundingBox().containsPoint(p)) continue;
        // Skips points without a road and also those already reached, whose column is zero like
        // that of the current point.
        if (distance(i, c) + distance(c, i) <= 0) continue;
        points[static_cast<std::size_t>(i)]->setTexture(pointPicture(i, true));
        // The length walked in this direction (the table's row is where the walk starts).
        legLeft = distance(i, c) != 0 ? distance(i, c) : distance(c, i);
        isMoving = true;
        GMCommon::getInstance()->playEffect(kJump, false);
        const tw::Vec2 to = points[static_cast<std::size_t>(i)]->getPosition();
        // The longer axis sets the time at 300 units a second: from point 0 to point 1 of the easy
        // map, max(168, 172) / 300 is about 0.57 seconds.
        const float d = std::max(std::fabs(to.x - lastPosition.x), std::fabs(to.y - lastPosition.y));
        person->runAction(tw::Sequence::create(tw::MoveTo::create(d / 300.0f, to), tw::CallFunc::create([this] { set(); }), nullptr));
        // Has to follow the reading of legLeft, since it may clear the very entry that was read.
        updateBt(i);
        currentPoint = i;
        visited.push_back(i);
        return;
    }
}

void Timduong_best::drawLine() {
    // Counts at most one unit per frame, so that the number runs while he walks; whatever the
    // frames do not cover stays in legLeft for update.
    if (legLeft > 0) {
        --legLeft;
        ++totalLength;
    }
    showLength();
    trail->drawSegment(lastPosition, person->getPosition(), 6, tw::Color4F{0, 1, 0, 1});
}

void Timduong_best::update(float) {
    if (person->getPosition() != lastPosition) drawLine();
    lastPosition = person->getPosition();
    if (isMoving || totalLength <= 0 || hasEnded()) return;
    // Adds what the frames did not count, so the total is exact before it is judged. A leg of 128
    // walked in 34 frames adds 94 here.
    totalLength += legLeft;
    legLeft = 0;
    showLength();
    if (!check()) {
        // The entries in visited are distinct, so n of them include 0, and reaching 0 ends the
        // trip: a win is a full round.
        if (static_cast<int>(visited.size()) == n && totalLength <= limit) {
            onWin();
            EffectGameWin();
        } else {
            EffectGameOver();
        }
    } else if (totalLength > limit) {
        // Roads remain, but the length only grows, so the limit can no longer be met.
        EffectGameOver();
    }
}

// --- the two maps ------------------------------------------------------------------------------

Timduong_best::Map Timduong_best_easy::map() const {
    const std::string lang = LibUserDefautl::getInstance()->getLanguage();
    return {11, 1571, kEasy, kEasyPoints, "9_Timduong/map1.png",
            tw::formatString("9_Timduong/help91%s.png", lang.c_str()), tw::formatString("9_Timduong/achi9%s.png", lang.c_str())};
}

Timduong_best::Map Timduong_best_hard::map() const {
    return {16, 1532, hardTable(), kHardPoints, "9_Timduong/map2.png", "9_Timduong/help93.png", "9_Timduong/achi9.png"};
}
