// Which parts of the shared background a puzzle shows: the river and its banks behind the
// crossings, sky and meadow alone behind the puzzles played on dry land.
#include <gtest/gtest.h>

#include <functional>

#include "IqFixture.h"
#include "engine/ui/Widget.h"
#include "iq/crossings/Game1.h"
#include "iq/logic/Game14.h"
#include "iq/logic/Game15.h"
#include "iq/measures/Game13.h"
#include "iq/measures/Game25.h"

namespace {

class BackgroundTest : public IqTest {};

}  // namespace

TEST_F(BackgroundTest, OnlyPuzzlesOnTheWaterShowTheRiver) {
    const struct {
        const char* what;
        std::function<GameScr*()> make;
        bool river;
    } cases[] = {
        {"wolf, sheep and cabbage", [] { return Game1::create(); }, true},
        {"hourglasses and the boat", [] { return Game25::create(); }, true},
        {"balance", [] { return Game13::create(1); }, false},
        {"knight's tour", [] { return Game14::create(); }, false},
        {"pies", [] { return Game15::create(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        GameScr* g = show(c.make());
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->background, nullptr);
        for (const char* name : {"river", "bosong_trai", "bosong_phai"}) {
            tw::ui::Widget* w = tw::ui::Helper::seekWidgetByName(g->background, name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->isVisible(), c.river) << name;
        }
        EXPECT_TRUE(tw::ui::Helper::seekWidgetByName(g->background, "sky")->isVisible());
    }
}
