#pragma once
// The wall clock as the game reads it to seed its random generator. The runner can pin it
// (--seed N) so that two runs of the same script see the same numbers.
#include <cstdint>

namespace tw {

class Clock {
public:
    // Seconds since the epoch, or the pinned value when one is set.
    static int64_t nowSeconds();
    static void setFixedSeconds(int64_t seconds);
    // Back to the real clock.
    static void clearFixedSeconds();
    static bool isFixed();
};

}  // namespace tw
