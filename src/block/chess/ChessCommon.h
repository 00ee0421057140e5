#pragma once
// Small helpers the chess boards share.
#include <string>

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace chess {

inline constexpr const char* kJump = "sounds/_jump.wav";

// The background centred on the visible area at z 0 and the board picture above it at z 1.
inline tw::Sprite* addBoard(tw::Node* layer, const char* boardPicture) {
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 centre = tw::Director::getInstance()->getVisibleOrigin() + tw::Vec2{visible.width / 2, visible.height / 2};
    tw::Sprite* bg = tw::Sprite::create("6_BanCo/background.png");
    tw::Sprite* board = tw::Sprite::create(boardPicture);
    if (!bg || !board) return nullptr;  // the texture cache logged the picture
    bg->setPosition(centre);
    layer->addChild(bg, 0);
    board->setPosition(centre);
    layer->addChild(board, 1);
    return board;
}

}  // namespace chess
