/*
 * Builds the sliding-tile game with 3 rows and 5 columns; init calls GMScene::init directly, as
 * the 3 x 3 init would add its own board.
 */
#include "block/tranh/Tranh_ghep3x5.h"

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"

bool Tranh_ghep3x5::init() {
    if (!GMScene::init()) return false;
    const std::string help =
        withLanguage("Tranh_ghep/help22%s.png");
    return setUp("Tranh_ghep/board5x3.png", help, "Tranh_ghep/image5x3.png", 3, 5);
}

void Tranh_ghep3x5::setPositionPiece(tw::Sprite* tile, int col, int row) {
    tile->setPosition(257 + col * tileWidth, 208 + row * tileHeight);
}
