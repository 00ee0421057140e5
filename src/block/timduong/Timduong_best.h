#pragma once
// Shortest tour: a person walks from point to point on a map, visiting every point once and
// coming back to the start within a length limit. Each tap on a point joined to his by a road
// walks him there; the road's length is counted up on the way. The easy and hard maps are twins
// that differ only in their tables, limits and pictures.
#include <string>
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/input/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class Timduong_best : public TouchBoard {
public:
    bool init() override;
    void update(float dt) override;

    void initMatrix();
    void updateBt(int p);
    bool check();
    void drawLine();
    void set() { isMoving = false; }

    int pointCount() const { return n; }
    tw::Sprite* point(int i) const { return points[static_cast<std::size_t>(i)]; }
    tw::Sprite* getPerson() const { return person; }
    int getTotalLength() const { return totalLength; }
    int getCurrentPoint() const { return currentPoint; }
    const std::vector<int>& getVisited() const { return visited; }
    bool walking() const { return isMoving; }
    int distance(int from, int to) const { return distances[static_cast<std::size_t>(from * n + to)]; }
    std::string lengthText() const { return lengthLabel ? lengthLabel->getString() : std::string(); }

protected:
    struct Map {
        int count;
        int limit;
        const int* table;  // count x count, row = from
        const tw::Vec2* positions;
        const char* mapPicture;
        std::string help;
        std::string achievement;
    };
    virtual Map map() const = 0;
    virtual void onWin() {}

    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;
    void showLength();

    int n = 0;
    int limit = 0;
    tw::Sprite* person = nullptr;
    std::vector<tw::RefPtr<tw::Sprite>> points;
    std::vector<int> distances;
    int currentPoint = 0;
    std::vector<int> visited;
    int totalLength = 0;
    int legLeft = 0;
    bool isMoving = false;
    tw::Vec2 lastPosition;
    tw::Label* lengthLabel = nullptr;
    tw::DrawNode* trail = nullptr;
};

class Timduong_best_easy : public BlockPuzzle<Timduong_best_easy, Timduong_best> {
public:
    const char* className() const override { return "Timduong_best_easy"; }
    bool IsFinishAchievement() override { return achieved; }

protected:
    Map map() const override;
    void onWin() override { achieved = totalLength == 1513; }

private:
    bool achieved = false;
};

class Timduong_best_hard : public BlockPuzzle<Timduong_best_hard, Timduong_best> {
public:
    const char* className() const override { return "Timduong_best_hard"; }
    bool IsFinishAchievement() override { return totalLength <= 1513; }

protected:
    Map map() const override;
};
