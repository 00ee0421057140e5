#pragma once
// The rotor: a square window over the board that carries its boxes through a quarter turn and
// then hands each box the cell it turned onto.
#include <functional>
#include <vector>

#include "block/rubik/Rubik_BOX.h"

class Rubik_Rotation : public tw::Sprite {
public:
    // The window of the N x N board: picture "Rubik3_3/NxNtap.png".
    static Rubik_Rotation* create(int n);
    const char* className() const override { return "Rubik_Rotation"; }

    // Takes up the window's boxes (row by row from its bottom-left), holding each; the rotor
    // stands square over them.
    void addVecBox(const std::vector<Rubik_BOX*>& carried);
    Rubik_BOX* findBoxBy(int r, int c) const;
    // Keeps the carried boxes on the rotor while it turns.
    void step(float dt);
    // After a quarter turn: each corner (and edge) box takes the cell of the one before it.
    void changeRowColBox();
    void SortBoxToGoals();
    void setZorderInreament();
    void setZorderDereament();

    int getAngle() const { return angle; }
    const std::vector<tw::RefPtr<Rubik_BOX>>& getBoxes() const { return boxes; }
    // Runs after every turn's cell exchange (the scene's win test).
    std::function<void()> onTurned;

protected:
    int windowSize() const { return boxes.size() == 9 ? 3 : 2; }

    int angle = 0;
    std::vector<tw::RefPtr<Rubik_BOX>> boxes;
};
