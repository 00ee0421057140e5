#pragma once
// Edge-colour jigsaw: nine square pieces of a picture lie beside a 3 x 3 board; the player drags
// each onto a free slot. Every piece edge carries a colour number, and touching edges of placed
// neighbours light up where their colours match. Every piece in its own slot wins.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

class Tranh_puzzle3_3Sprite : public tw::Sprite {
public:
    static Tranh_puzzle3_3Sprite* createWithTexture(tw::Texture* texture, const tw::Rect& rect);
    const char* className() const override { return "Tranh_puzzle3_3Sprite"; }

    virtual int getBottomColor() { return bottomColor; }
    virtual void setBottomColor(int c) { bottomColor = c; }
    virtual int getTopColor() { return topColor; }
    virtual void setTopColor(int c) { topColor = c; }
    virtual int getRightColor() { return rightColor; }
    virtual void setRightColor(int c) { rightColor = c; }
    virtual int getLeftColor() { return leftColor; }
    virtual void setLeftColor(int c) { leftColor = c; }
    virtual tw::Vec2 getStartPoint() { return startPoint; }
    virtual void setStartPoint(const tw::Vec2& p) { startPoint = p; }
    // 0 when off the board, else the slot index + 1.
    virtual int getLocation() { return location; }
    virtual void setLocation(int l) { location = l; }

    void setMyColor(int top, int right, int bottom, int left);
    // Lights this piece's edge that touches `other` when their colours there are equal.
    void showHightLight(Tranh_puzzle3_3Sprite* other);
    void reSetColor();

    enum Edge { Bottom, Top, Left, Right };
    bool isLit(Edge e) const { return highlights[e] && highlights[e]->isVisible(); }

private:
    bool initPiece(tw::Texture* texture, const tw::Rect& rect);

    int topColor = 0, rightColor = 0, bottomColor = 0, leftColor = 0;
    tw::Vec2 startPoint;
    int location = 0;
    tw::Sprite* highlights[4] = {};  // children, by Edge
};

class Tranh_puzzle3_3 : public BlockPuzzle<Tranh_puzzle3_3, TouchBoard> {
public:
    static constexpr int kPieces = 9;
    static constexpr float kWinDelay = 0.5f;

    ~Tranh_puzzle3_3() override;
    const char* className() const override { return "Tranh_puzzle3_3"; }
    bool init() override;

    // Picks the first piece whose box holds the point (layer space); frees its slot.
    bool selectImage(const tw::Vec2& point);
    // One of the start points not taken yet, at random; (0, 0) when none is left.
    tw::Vec2 getRandomPoint();
    void hightLight();
    bool isWinGame();

    int slotAt(int i) const { return i >= 0 && i < kPieces ? slots[i] : 0; }
    const std::vector<tw::RefPtr<Tranh_puzzle3_3Sprite>>& getPieces() const { return pieces; }
    const std::vector<tw::Vec2>& getSlotPoints() const { return slotPoints; }

protected:
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void onTouchMoved(tw::Touch* touch, tw::Event* event) override;
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    int slots[kPieces] = {};
    float pieceWidth = 0;
    float pieceHeight = 0;
    std::vector<tw::RefPtr<Tranh_puzzle3_3Sprite>> pieces;
    bool selected = false;
    Tranh_puzzle3_3Sprite* dragged = nullptr;
    std::vector<tw::Vec2> startPoints;
    std::vector<tw::Vec2> slotPoints;
    tw::EventListenerTouchOneByOne* touchListener = nullptr;
};
