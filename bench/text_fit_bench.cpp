// The cost of fitting words to their box (wrap, then shrink to the floor): a help card's words
// the first time they are fitted (every size tried is measured), the same words again (a lookup),
// a whole help card painted from the manifest, and a label that fits again at each new text (a
// counter ticking in a fixed box).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Texture.h"
#include "engine/platform/SdlRendererArt.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextFit.h"

namespace {

const std::string kHelp =
    "Measure exactly 4 litres into a jug on a slot.\nTap a jug to put it on a slot: the top one pours, the "
    "bottom one takes.\nPress Go to pour; you have 10 pours.";

tw::PlaceholderLook card() {
    tw::PlaceholderLook look;
    look.shape = tw::PlaceholderLook::Shape::RoundRect;
    look.letterFloor = tw::kReadingFloor;
    return look;
}

void BM_FitHelpCardFirstTime(benchmark::State& state) {
    tw::FitRequest r;
    r.font = tw::FontCache::getInstance()->resolve("bold", tw::FontKind::System);
    r.largest = 120;
    r.floor = tw::kReadingFloor;
    r.box = {700, 160};
    r.balance = true;
    long n = 0;
    for (auto _ : state) {
        r.text = kHelp + " " + std::to_string(n++);  // a text not fitted before
        benchmark::DoNotOptimize(tw::fitText(r));
    }
}
BENCHMARK(BM_FitHelpCardFirstTime);

void BM_FitHelpCardAgain(benchmark::State& state) {
    const tw::PlaceholderLook look = card();
    for (auto _ : state) benchmark::DoNotOptimize(tw::fitPlaceholderText(look, {760, 190}, kHelp));
}
BENCHMARK(BM_FitHelpCardAgain);

void BM_PaintHelpCard(benchmark::State& state) {
    const tw::PlaceholderLook look = card();
    for (auto _ : state) benchmark::DoNotOptimize(tw::paintPlaceholder(look, 760, 190, kHelp));
}
BENCHMARK(BM_PaintHelpCard);

void BM_CounterInAFixedBox(benchmark::State& state) {
    tw::Label* label = tw::Label::createWithSystemFont("", "Arial", 40, tw::Size(120, 50));
    label->retain();
    int n = 0;
    for (auto _ : state) label->setString(std::to_string(n++ % 1000));
    label->release();
}
BENCHMARK(BM_CounterInAFixedBox);

}  // namespace
