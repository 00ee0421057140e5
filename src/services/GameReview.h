#pragma once
// The review-prompt service: a place for asking the player to rate the game. Nothing asks yet.
#include "app/Singleton.h"

class GameReview : public Singleton<GameReview> {
public:
    GameReview() = default;
    void onCreate() override {}
    void init() {}
    void onShowReview() {}
};
