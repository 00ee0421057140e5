#include "menu/SelectGameLevel.h"

void SelectGameLevel::replaceScene2(int index) {
    if (index < 0 || index > 39) return;
    // No block puzzle is built yet: every entry opens nothing.
}
