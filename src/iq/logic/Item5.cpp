#include "iq/logic/Item5.h"

Item5* Item5::create(GameScr* owner, int n) {
    auto* frog = new Item5();
    if (frog->init(owner, n)) {
        frog->autorelease();
        return frog;
    }
    delete frog;
    return nullptr;
}

bool Item5::init(GameScr* screen, int n) {
    isFinish = false;
    if (!initItem(n <= 2 ? "gameLayer/ech1.png" : "gameLayer/ech2.png", screen)) return false;
    status = n < 3 ? kForward : kBackward;
    index = n <= 2 ? n : n + 1;
    setTag(index);
    return true;
}
