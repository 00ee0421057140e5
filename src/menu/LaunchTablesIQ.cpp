#include "menu/SelectGameLevel.h"

void SelectGameLevel::replaceScene1(int slot) {
    if (slot < 1 || slot > 35) return;
    // No IQ puzzle is built yet: every slot opens nothing.
}
