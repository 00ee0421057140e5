/*
 * Runs a crossing with a limited number of trips. init lays out the screen first and then the
 * pieces, some of which start on the island or the left bank. When the boat arrives, checkWin
 * looks for a win, then spends one crossing, and judges the meals if the puzzle is still open.
 */
#include "iq/wideriver/Game29.h"

bool Game29::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 28;
    if (!initUIGame()) return false;
    if (!loadHelpPicture("gameLayer/help_29%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    Item17* cabbage = addPiece(Item17::kCabbage, 1);
    Item17* tiger = addPiece(Item17::kTiger, 2);
    Item17* buffalo = addPiece(Item17::kBuffalo, 3);
    if (!cabbage || !tiger || !buffalo) return false;
    animals = {cabbage, tiger, buffalo};
    riders = {cabbage, tiger, buffalo};
    startAt(buffalo, -1);

    cheeseA = addPiece(Item17::kCheese, 4);
    cheeseB = addPiece(Item17::kCheese, 5);
    poisonedCheese = addPiece(Item17::kPoisonedCheese, 0);
    if (!cheeseA || !cheeseB || !poisonedCheese) return false;
    startAt(cheeseA, 0);
    startAt(cheeseB, 0);
    cheeses = {poisonedCheese, cheeseA, cheeseB};
    return true;
}

bool Game29::initUIGame() {
    crossingsLeft = 0;
    cheeseA = cheeseB = poisonedCheese = nullptr;
    if (!buildWorld()) return false;
    if (!moorBoat("gameLayer/thuyen1_1.png", 4, [](tw::Sprite* back) {
            return WideBoat::create(back, "gameLayer/thuyen1_2.png", 1, {{1980, 240}, {580, 240}, {1260, 240}});
        }))
        return false;
    seatOffsets[0] = {-20, -50};
    if (!addControls()) return false;

    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!plate) return false;
    plate->setPosition(1180, 100);
    addChild(plate, 3);
    // The text is a literal that has to agree with kCrossings, because the label is next written
    // after the first crossing.
    counterLabel = tw::Label::createWithBMFont("fonts/bule112.fnt", "32");
    counterLabel->setName("counterLabel");
    crossingsLeft = kCrossings;
    counterLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(counterLabel, 4);
    updateStatusButton();
    return true;
}

tw::Vec2 Game29::getPosMidItem(int slot) {
    // The island's middle, where the boat lies, stays free.
    const float i = static_cast<float>(slot);
    // Neighbouring slots lie about 57 apart, but slot 4 is at about 1223 and slot 5 at about 1394,
    // which leaves the gap.
    return {slot <= 4 ? 1280 + 400 * (i - 5) / 7 : 1280 + 400 * (i - 3) / 7, 235};
}

void Game29::updateTimeCount() {
    crossingsLeft = crossingsLeft - 1;
    if (!gameOver) counterLabel->setString(tw::formatString("%d", crossingsLeft));
    if (crossingsLeft <= 0) {
        gameOver = true;
        runEffectLoss();
    }
}

void Game29::checkWin() {
    // A piece still sitting in the boat counts too, since the arrival has already given it the
    // boat's landing. The win is tested before the crossing is spent, so a winning trip with one
    // crossing left still wins.
    bool allLeft = poisonedCheese && poisonedCheese->getStatus() == -1;
    for (Item17* a : animals) allLeft = allLeft && a->getStatus() == -1;
    if (allLeft) {
        gameOver = true;
        runEffectWin();
        return;
    }
    updateTimeCount();
    // The loss is already showing here, so no meal may start on top of it.
    if (crossingsLeft <= 0) return;
    judgeMeals();
}
