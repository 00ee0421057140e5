/*
 * Turns a square window of boxes by a quarter and passes their cells round. addVecBox must come
 * first: it stores each box's place relative to the rotor, which step maps back to the board while
 * the rotor turns. changeRowColBox then exchanges the cell data without moving a picture, and
 * SortBoxToGoals uses that data to snap the boxes onto their new cells.
 */
#include "block/rubik/Rubik_Rotation.h"

#include <new>

#include "engine/base/Log.h"

Rubik_Rotation* Rubik_Rotation::create(int n) {
    auto* rotor = new (std::nothrow) Rubik_Rotation();
    if (rotor && rotor->initWithFile(tw::formatString("Rubik3_3/%dx%dtap.png", n, n))) {
        rotor->autorelease();
        return rotor;
    }
    delete rotor;
    return nullptr;
}

void Rubik_Rotation::addVecBox(const std::vector<Rubik_BOX*>& carried) {
    setRotation(0);
    angle = 0;
    // The new boxes are held before the old ones are let go: the two windows may share boxes.
    std::vector<tw::RefPtr<Rubik_BOX>> taken(carried.begin(), carried.end());
    boxes.swap(taken);
    taken.clear();
    if (boxes.empty()) return;
    // The boxes come row by row, so front and back are opposite corners and their midpoint is the
    // window's centre.
    setPosition((boxes.front()->getPosition() + boxes.back()->getPosition()) * 0.5f);
    const tw::Size size = getContentSize();
    // Half the content size is added because node space starts at the sprite's bottom-left corner,
    // while its position is the centre.
    for (Rubik_BOX* b : boxes)
        b->setPointInBoard(b->getPosition() - getPosition() + tw::Vec2{size.width * 0.5f, size.height * 0.5f});
}

Rubik_BOX* Rubik_Rotation::findBoxBy(int r, int c) const {
    const size_t i = static_cast<size_t>(r * windowSize() + c);
    return i < boxes.size() ? boxes[i] : nullptr;
}

void Rubik_Rotation::step(float) {
    const tw::AffineTransform toParent = getNodeToParentTransform();
    for (Rubik_BOX* b : boxes) {
        b->setPosition(toParent.apply(b->getPointInBoard()));
        b->setRotation(getRotation());
    }
}

void Rubik_Rotation::changeRowColBox() {
    angle += 90;
    const int m = windowSize() - 1;
    // Each cycle in turn order: the box at a place takes the cell data of the next one, the
    // last takes the first's former data.
    auto cycle = [this](std::initializer_list<std::pair<int, int>> places) {
        std::vector<Rubik_BOX*> ring;
        for (const auto& [r, c] : places) ring.push_back(findBoxBy(r, c));
        for (Rubik_BOX* b : ring)
            if (!b) return;
        const int row0 = ring[0]->getRow();
        const int col0 = ring[0]->getCol();
        const tw::Vec2 point0 = ring[0]->getPointDefault();
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            ring[i]->setRow(ring[i + 1]->getRow());
            ring[i]->setCol(ring[i + 1]->getCol());
            ring[i]->setPointDefault(ring[i + 1]->getPointDefault());
        }
        ring.back()->setRow(row0);
        ring.back()->setCol(col0);
        ring.back()->setPointDefault(point0);
    };
    // With m = 2 the bottom-left box takes the data of (2, 0), the top-left place, which is a
    // clockwise turn; the centre box keeps its cell.
    cycle({{0, 0}, {m, 0}, {m, m}, {0, m}});
    if (m == 2) cycle({{1, 0}, {2, 1}, {1, 2}, {0, 1}});
    if (onTurned) onTurned();
}

void Rubik_Rotation::SortBoxToGoals() {
    // Replaces the rotation the animation left by the exact multiple of 90 counted in angle.
    setRotation(static_cast<float>(angle));
    for (Rubik_BOX* b : boxes) {
        b->setPosition(b->getPointDefault());
        b->setRotation(getRotation());
    }
}

void Rubik_Rotation::setZorderInreament() {
    for (Rubik_BOX* b : boxes) b->setLocalZOrder(b->getLocalZOrder() + 1);
}

void Rubik_Rotation::setZorderDereament() {
    for (Rubik_BOX* b : boxes) b->setLocalZOrder(b->getLocalZOrder() - 1);
}
