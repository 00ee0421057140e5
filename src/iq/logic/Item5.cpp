/*
 * Makes a frog whose picture, direction and starting stake all follow from n.
 */
#include "iq/logic/Item5.h"

Item5* Item5::create(GameScr* owner, int n) { return tw::createNode<Item5>(owner, n); }

bool Item5::init(GameScr* screen, int n) {
    isFinish = false;
    if (!initItem(n <= 2 ? "gameLayer/ech1.png" : "gameLayer/ech2.png", screen)) return false;
    status = n < 3 ? kForward : kBackward;
    // Leaves stake 3 free: n 2 sits on 2, n 3 on 4.
    index = n <= 2 ? n : n + 1;
    setTag(index);
    return true;
}
