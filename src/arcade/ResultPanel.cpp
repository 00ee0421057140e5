/*
 * Builds the result card from separate children of the caller's node, each created and added on
 * its own.
 */
#include "arcade/ResultPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

void arcade::addResultPanel(tw::Node* parent, const char* panel, const char* title, const char* font,
                            const std::string& best) {
    struct Piece {
        const char* file;
        const char* name;
        float y;
    };
    for (const Piece& p : {Piece{panel, "panel", kPanelY}, Piece{title, "title", kTitleY}}) {
        tw::Sprite* s = tw::Sprite::create(p.file);
        if (!s) continue;
        s->setName(p.name);
        s->setPosition(kPanelX, p.y);
        parent->addChild(s);
    }
    tw::Label* label = tw::Label::createWithTTF(best, font, 40);
    // A font that cannot be loaded ends the function here; as the label is the last piece, nothing
    // else is lost.
    if (!label) return;
    label->setName("best");
    label->setTextColor(tw::Color4B(0, 0, 0, 255));
    label->setPosition(kPanelX, kBestY);
    parent->addChild(label);
}
