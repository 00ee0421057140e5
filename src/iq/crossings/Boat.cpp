#include "iq/crossings/Boat.h"

#include <new>

#include "engine/action/Action.h"
#include "iq/Item.h"

namespace {
// The carried copies: each node of the boat gets its own clone, since an action runs on one node.
void carry(tw::Action* action, tw::Node* n) {
    if (n) n->runAction(action->clone());
}

// A missing front picture is logged by the texture cache.
bool initWith(tw::Sprite* self, const char* front) { return self->initWithFile(front); }
}  // namespace

Boat* Boat::create(tw::Sprite* back) {
    Boat* b = new (std::nothrow) Boat();
    if (b && b->initBoat(back)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool Boat::initBoat(tw::Sprite* back) {
    if (!initWith(this, kFrontPicture)) return false;
    backSprite = back;
    itemOnBoat = nullptr;
    status = 1;
    return true;
}

tw::Action* Boat::runAction(tw::Action* action) {
    if (!action) return nullptr;
    tw::Sprite::runAction(action);
    carry(action, backSprite);
    carry(action, itemOnBoat);
    return action;
}

void Boat::stopGMAllAction() {
    stopAllActions();
    if (backSprite) backSprite->stopAllActions();
    if (itemOnBoat) itemOnBoat->stopAllActions();
}

Boat2* Boat2::create(tw::Sprite* back) {
    Boat2* b = new (std::nothrow) Boat2();
    if (b && b->initBoat(back, kFrontPicture)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool Boat2::initBoat(tw::Sprite* back, const char* front) {
    if (!initWith(this, front)) return false;
    backSprite = back;
    item1OnBoat = nullptr;
    item2OnBoat = nullptr;
    status = 1;
    return true;
}

tw::Action* Boat2::runAction(tw::Action* action) {
    if (!action) return nullptr;
    tw::Sprite::runAction(action);
    carry(action, backSprite);
    carry(action, item1OnBoat);
    carry(action, item2OnBoat);
    return action;
}

void Boat2::stopGMAllAction() {
    stopAllActions();
    if (backSprite) backSprite->stopAllActions();
    if (item1OnBoat) item1OnBoat->stopAllActions();
    if (item2OnBoat) item2OnBoat->stopAllActions();
}
