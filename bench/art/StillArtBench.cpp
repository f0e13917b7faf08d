// Painting the still art into offscreen images: the backdrop behind every
// screen and the explorer's portrait with all its Shine.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "Vornabel/Art/Scenery/AuroraCurtains.hpp"
#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/Art/Avatars/PortraitShine.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"
#include "Vornabel/Art/Scenery/SpiralGalaxy.hpp"
#include "Vornabel/Art/Scenery/Starfield.hpp"

namespace {

using namespace vornabel;

// Builds a backdrop shop item with fixed colours and 500 specks and converts it; the result of
// from() is dereferenced directly, so every style passed in must yield a look.
BackdropLook look(const char* style) {
    ShopItem item;
    item.id = "bench";
    item.slot = ShopSlot::backdrop;
    item.art.style = style;
    item.art.colors = std::vector<std::string>{"#0B1030", "#1B1650", "#7C5CFF", "#FF8A3D"};
    item.art.specks = 500;
    return *BackdropLook::from(item);
}

// The heaviest backdrop: gradient, curtains and spiral together, two glows and 500 stars.
void BM_Backdrop1024EveryLayer(benchmark::State& state) {
    // The star count is forced to 500 after conversion, whatever from() derived from the specks.
    BackdropLook base = look("deepspace");
    base.stars = 500;
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    const QRectF rect(0, 0, 1024, 1024);
    // The image is not cleared between iterations; each pass paints over the previous one.
    for (auto _ : state) {
        QPainter p(&image);
        SpaceBackdrop{base}.paint(p, rect);  // gradient, glows, stars
        // Curtains and spiral reuse the backdrop's accent colours and are layered over it in this
        // order.
        AuroraCurtains{toQColors(base.accents)}.paint(p, rect);
        SpiralGalaxy{toQColors(base.accents)}.paint(p, rect);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Backdrop1024EveryLayer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_Backdrop1024Style(benchmark::State& state) {
    // The index comes from state.range(0), and DenseRange(0, 4) yields exactly the five indices of
    // this array; adding a style means changing both.
    const char* styles[] = {"deepspace", "curtains", "glows", "spiral", "starfall"};
    const BackdropLook chosen = look(styles[state.range(0)]);
    state.SetLabel(styles[state.range(0)]);
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        SpaceBackdrop{chosen}.paint(p, QRectF(0, 0, 1024, 1024));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Five styles, each over 5 repetitions.
BENCHMARK(BM_Backdrop1024Style)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Argument 0 paints without a shadow, argument 1 with a radius of 0.07 × 160 = 11.2.
void BM_Portrait160Shine20(benchmark::State& state) {
    ExplorerPortrait portrait;
    portrait.image = AvatarPictures::picture(AvatarKind::astronaut);
    portrait.size = 160;
    portrait.shineLevel = 20;
    portrait.shine = PortraitShine::make(ShopCatalog::fallback().shine(), 20);
    portrait.showsBadge = true;
    portrait.shadowRadius = state.range(0) ? 0.07 * 160 : 0;
    state.SetLabel(state.range(0) ? "with shadow" : "no shadow");
    // The 160 square sits at (80, 80), leaving an 80-pixel margin on every side for anything
    // painted outside it.
    QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        portrait.paint(p, QRectF(80, 80, 160, 160), t);
        p.end();
        // Time advances by one 60 Hz frame per iteration, so animated Shine moves as it would on
        // screen.
        t += 1.0 / 60;
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Portrait160Shine20)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A portrait seen for the first time: its core and shadow are composed afresh.
void BM_Portrait160Shine20FirstPaint(benchmark::State& state) {
    ExplorerPortrait portrait;
    portrait.image = AvatarPictures::picture(AvatarKind::astronaut);
    portrait.shineLevel = 20;
    portrait.shine = PortraitShine::make(ShopCatalog::fallback().shine(), 20);
    portrait.showsBadge = true;
    QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        // Sizes cycle through 64 values a millionth apart, so i = 3 gives 160.000003; the painted
        // rectangle stays 160 and only the size the portrait is keyed by changes, repeating only
        // every 64 iterations.
        portrait.size = 160 + (i++ % 64) * 1e-6;  // more sizes than the cache keeps
        // The shadow radius follows the size, so it differs on each of the 64 as well.
        portrait.shadowRadius = 0.07 * portrait.size;
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Time is held at 0 so only the composition varies between iterations.
        portrait.paint(p, QRectF(80, 80, 160, 160), 0);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Portrait160Shine20FirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The turning rainbow band of Shine 10 is composed on every frame.
void BM_Portrait160Shine10Turning(benchmark::State& state) {
    ExplorerPortrait portrait;
    portrait.image = AvatarPictures::picture(AvatarKind::lion);
    portrait.size = 160;
    portrait.shineLevel = 10;
    portrait.shine = PortraitShine::make(ShopCatalog::fallback().shine(), 10);
    portrait.showsBadge = true;
    portrait.shadowRadius = 0.07 * 160;
    QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
    double t = 0.01;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        portrait.paint(p, QRectF(80, 80, 160, 160), t);
        p.end();
        t += 1.0 / 60;
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Portrait160Shine10Turning)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Only set when unset, so a caller can pick another platform, unlike the cold-start benchmark,
    // which always overwrites it.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
