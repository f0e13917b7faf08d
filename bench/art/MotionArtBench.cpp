// One frame of the moving art, as the display would ask for it: every
// celebration over a 1024 × 768 screen and the fly-by band at 1024 × 200.
// (The program's main lives with the still-art benchmarks.)
#include <benchmark/benchmark.h>

#include <QImage>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Art/Motion/AvatarFlybyBand.hpp"
#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Motion/CelebrationStyles.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace {

using namespace vornabel;
using Style = CelebrationLook::Style;

std::vector<QColor> partyColors() {
    return toQColors(ShopColor::palette({"#FFD24A", "#4DE3C1", "#FF5C7A", "#7C5CFF", "#3D8BFF", "#FF8A3D"}));
}

const char* styleName(Style s) { return CelebrationLook::rawValue(s).data(); }

// The frames of a whole run, cycled, so busy and quiet moments are averaged as a run sees them.
void BM_CelebrationFrame1024x768(benchmark::State& state) {
    const auto style = static_cast<Style>(state.range(0));
    state.SetLabel(styleName(style));
    const auto colors = partyColors();
    const double D = CelebrationStyles::duration(style);
    const std::optional<CelebrationLap> lap =
        style == Style::rainbow ? std::optional(CelebrationLap{-200, 1224, 1.4}) : std::nullopt;
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const double t = D * (frame++ % 60) / 59.0;
        image.fill(Qt::transparent);
        QPainter p(&image);
        CelebrationStyles::draw(p, style, colors, lap, t, 1024, 768);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CelebrationFrame1024x768)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The busiest single moment of each style: its still frame, where all of it shows at once.
void BM_CelebrationBusiestFrame1024x768(benchmark::State& state) {
    const auto style = static_cast<Style>(state.range(0));
    state.SetLabel(styleName(style));
    const auto colors = partyColors();
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        CelebrationStyles::drawStill(p, style, colors, 1024, 768);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CelebrationBusiestFrame1024x768)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The band mid-flight on a victory lap: portrait with Shine, badge, bubble, a
// ribbon trail and three star-cloud bursts in the air.
void BM_FlybyBand1024x200(benchmark::State& state) {
    const long long level = state.range(0);
    const double S = 200 / 2.2, W = 1024;
    const AvatarFlybyBand band{S, W};
    ExplorerPortrait portrait;
    portrait.image = AvatarPictures::picture(AvatarKind::astronaut);
    portrait.size = S;
    portrait.shineLevel = level;
    portrait.shine = PortraitShine::forLevel(level);
    TrailLook trail;
    trail.style.kind = TrailLook::Kind::ribbon;
    trail.colors = ShopColor::palette({"#FF5C7A", "#FFD24A", "#4DE3C1"});
    trail.isVisible = true;
    quorin::ScriptedRandomSource random;
    BurstLook cloud;
    cloud.colors = ShopColor::palette({"#FFD24A", "#4DE3C1"});
    const auto sparks = StarBurst::makeSparks(cloud, 1, random);
    const auto timeline = AvatarFlyby::keyframes(AvatarFlyby::Move::victory, S, W);
    QImage image(1024, 200, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const double t = 0.2 + 1.0 * (frame++ % 60) / 59.0;
        AvatarFlybyBand::Frame f;
        f.pose = timeline.pose(t);
        f.portrait = &portrait;
        f.portraitTime = t;
        f.shineLevel = level;
        f.bubble = CheerBubble{"Victory lap!", true, S, std::nullopt, false};
        f.burstStyle = cloud.style;
        for (double start : {0.0, 0.45, 0.9})
            if (t >= start) f.bursts.push_back({&sparks, t - start});
        f.trail = &trail;
        f.trailSamples = FlybyTrail::samples(trail.style.kind, t, timeline.duration(), [&](double at) {
            return AvatarFlybyBand::place(timeline.pose(at), W, band.height(), S);
        });
        image.fill(Qt::transparent);
        QPainter p(&image);
        band.paint(p, {0, 0}, f);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FlybyBand1024x200)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
