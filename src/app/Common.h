#pragma once
// Helpers of the IQ puzzles: random integers, frame animations from numbered pictures, and
// cutting a text to a byte length.
#include <string>

namespace tw {
class Animate;
}

class Common {
public:
    static Common* getInstance();
    // A random integer in [a, b]; a when b <= a.
    int GMrandom(int a, int b);
    // With a chance of percent in 100 any value of [a, b]; otherwise one that is neither x nor y.
    int GMrandom(int a, int b, int x, int y, int percent);
    // Frames "<prefix><i>.png" for i from `from` to `to`, each shown `delay` seconds, played once.
    tw::Animate* createAnimation(const char* prefix, int from, int to, float delay);
    // The same from frames already in the sprite-frame cache.
    tw::Animate* createAnimationFramCache(const char* prefix, int from, int to, float delay);
    // The first n bytes of the text (the text itself when it is not longer).
    std::string cutString(const char* text, int n);

private:
    Common() = default;
};
