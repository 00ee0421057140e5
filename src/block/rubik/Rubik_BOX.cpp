/*
 * Builds a box from the picture named after its board size and type; a failed load yields null.
 */
#include "block/rubik/Rubik_BOX.h"

#include <new>

#include "engine/base/Log.h"

Rubik_BOX* Rubik_BOX::create(int n, int type) {
    auto* box = new (std::nothrow) Rubik_BOX();
    if (box && box->initWithFile(tw::formatString("Rubik3_3/%dx%d%d.png", n, n, type))) {
        box->type = type;
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}
