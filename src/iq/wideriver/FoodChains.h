#pragma once
// The food-chain crossings after the first (puzzles 18 to 24): Game17's rules with other animals
// spread over the three landings, and on 23 and 24 a bait cheese on the left bank. Each level is
// its own screen class; FoodChains.cpp holds what it places where.
#include "iq/wideriver/Game17.h"

// The level of puzzle `Self::kPuzzle`.
template <class Self>
class FoodChainLevel : public PuzzleScreen<Self, Game17> {
public:
    bool init() override { return GameScr::init() && this->initLevel(foodChainLevel(Self::kPuzzle)); }
};

class Game18 : public FoodChainLevel<Game18> {
public:
    static constexpr int kPuzzle = 18;
    const char* className() const override { return "Game18"; }
};

class Game19 : public FoodChainLevel<Game19> {
public:
    static constexpr int kPuzzle = 19;
    const char* className() const override { return "Game19"; }
};

class Game20 : public FoodChainLevel<Game20> {
public:
    static constexpr int kPuzzle = 20;
    const char* className() const override { return "Game20"; }
};

class Game21 : public FoodChainLevel<Game21> {
public:
    static constexpr int kPuzzle = 21;
    const char* className() const override { return "Game21"; }
};

class Game22 : public FoodChainLevel<Game22> {
public:
    static constexpr int kPuzzle = 22;
    const char* className() const override { return "Game22"; }
};

class Game23 : public FoodChainLevel<Game23> {
public:
    static constexpr int kPuzzle = 23;
    const char* className() const override { return "Game23"; }
};

class Game24 : public FoodChainLevel<Game24> {
public:
    static constexpr int kPuzzle = 24;
    const char* className() const override { return "Game24"; }
};
