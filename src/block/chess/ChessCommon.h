#pragma once
// Small helpers the chess boards share.
#include <string>

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"
#include "block/GMScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace chess {

inline constexpr const char* kJump = "sounds/_jump.wav";

// Between a board shrunk to clear the top bar and the bar (and the screen's edge).
inline constexpr float kBarGap = 4;

// The background centred on the visible area at z 0 and the board picture above it at z 1,
// centred too unless that would put it under the top bar: then it stands in the room below the
// bar (`room`, GMScene::boardRoom), shrunk if it is taller than that room.
inline tw::Sprite* addBoard(tw::Node* layer, const char* boardPicture, const tw::Rect& room) {
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 centre = tw::Director::getInstance()->getVisibleOrigin() + tw::Vec2{visible.width / 2, visible.height / 2};
    tw::Sprite* bg = tw::Sprite::create("6_BanCo/background.png");
    tw::Sprite* board = tw::Sprite::create(boardPicture);
    if (!bg || !board) return nullptr;  // the texture cache logged the picture
    bg->setPosition(centre);
    layer->addChild(bg, 0);
    const float h = board->getContentSize().height;
    board->setPosition(centre);
    if (h > 0 && centre.y + h / 2 > room.maxY()) {
        if (h > room.size.height) board->setScale((room.size.height - 2 * kBarGap) / h);
        board->setPosition(centre.x, room.minY() + room.size.height / 2);
    }
    layer->addChild(board, 1);
    return board;
}

// The board picture's lower left corner on screen.
inline tw::Vec2 boardCorner(const tw::Sprite* board) { return board->getBoundingBox().origin; }

}  // namespace chess
