#pragma once
// The three shared sound effects of the IQ puzzles and menus, by number, and the switch that
// silences them.
class Sound {
public:
    static Sound* getInstance();
    // 0 click, 1 game over, 3 jump; other ids (2 included) play nothing.
    void startSound(int id);
    virtual bool getSoundOff();
    virtual void setSoundOff(bool off);
    void preLoadSound();

protected:
    Sound() = default;
    virtual ~Sound() = default;

private:
    bool soundOff_ = false;
};
