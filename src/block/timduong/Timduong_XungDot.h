#pragma once
// Route conflict: eight places joined by fourteen roads, three of them houses. Four men walk a
// fixed number of steps each from their house to another house, and every road may be walked by
// one man, once. The player picks a man with his button and taps places to walk him; tapping the
// place he came from takes the step back. All men home with all steps used wins; a man out of
// steps elsewhere, or stuck with steps left, loses.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/input/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class Timduong_XungDot : public BlockPuzzle<Timduong_XungDot, TouchBoard> {
public:
    static constexpr int kPlaces = 8;
    static constexpr int kMen = 4;

    const char* className() const override { return "Timduong_XungDot"; }
    bool init() override;

    void initMatrix();
    void initSelectMan2();
    void setCurrentSelecttedMan(tw::Sprite* selector);
    void men1MoveTo(tw::Sprite* place) { menMoveTo(0, place); }
    void men2MoveTo(tw::Sprite* place) { menMoveTo(1, place); }
    void men3MoveTo(tw::Sprite* place) { menMoveTo(2, place); }
    void men4MoveTo(tw::Sprite* place) { menMoveTo(3, place); }
    void men1Backtrack(bool pushed) { menBacktrack(0, pushed); }
    void men2Backtrack(bool pushed) { menBacktrack(1, pushed); }
    void men3Backtrack(bool pushed) { menBacktrack(2, pushed); }
    void men4Backtrack(bool pushed) { menBacktrack(3, pushed); }
    void backTRackWhenSeenOnNode(tw::Sprite* place);
    void actionMoveMen(tw::Sprite* man, tw::Sprite* place, bool small);
    void drawAgain();
    void checkWin();
    // True when no free road touches the place on top of the path.
    bool checkNoMove(std::vector<int> path);
    bool checkHasSeen2Node(int place);
    void setEffectMenFinish(tw::Sprite* man, bool show);
    tw::Vec2 touchTopoint(tw::Touch* touch);

    // --- read by tests -------------------------------------------------------------------------
    tw::Sprite* place(int i) const { return places[static_cast<std::size_t>(i)]; }
    tw::Sprite* man(int i) const { return men[i]; }
    tw::Sprite* selector(int i) const { return selectors[i]; }
    int getStepsLeft(int i) const { return stepsLeft[i]; }
    bool hasArrived(int i) const { return arrived[i]; }
    const std::vector<int>& getPath(int i) const { return paths[i]; }
    bool isRoadFree(int a, int b) const { return roads[a][b] + roads[b][a] != 0; }
    int currentManIndex() const;
    const std::vector<tw::Vec2>& drawnSegments() const { return segments; }

protected:
    void menMoveTo(int m, tw::Sprite* place);
    void menBacktrack(int m, bool pushed);
    int placeIndex(const tw::Sprite* place) const;
    void markStuck(int m);
    // Puts a man still walking at the end of his booked step, draws it and judges it.
    void completeWalk(tw::Sprite* man);
    void endInput();
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;

    std::vector<tw::RefPtr<tw::Sprite>> places;
    tw::Sprite* men[kMen] = {};
    tw::Sprite* selectors[kMen] = {};
    tw::Label* stepLabels[kMen] = {};
    int stepsLeft[kMen] = {};
    bool arrived[kMen] = {};
    std::vector<int> paths[kMen];
    int roads[kPlaces][kPlaces] = {};
    tw::DrawNode* pathLines = nullptr;
    tw::Sprite* currentSelector = nullptr;
    tw::Sprite* currentMan = nullptr;
    tw::EventListenerTouchOneByOne* touchListener = nullptr;
    std::vector<tw::Vec2> segments;  // what drawAgain drew, end points in pairs
};
