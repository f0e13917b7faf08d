/*
 * Supplies the award's fun-chip texts, the chip row's rules and the expendables' descriptions. It
 * also runs small timed effects: the chip fade-in, the shield moment and the meteor shower.
 * loopTime and rainbowBands are pure maths, turning a clock and a size into a lap time and arc
 * points.
 */
#include "Vornabel/Model/Award/VLFunViews.hpp"

#include <algorithm>
#include <cmath>

namespace vornabel::FunViews {

std::string popperChipText(std::int64_t poppers) { return "Pop! (" + std::to_string(poppers) + ")"; }

std::string popperChipLabel(std::int64_t poppers) {
    return "Pop! Party Popper, " + std::to_string(poppers) + " held";
}

std::string postcardChipText(std::int64_t postcards) {
    return "Take a postcard (" + std::to_string(postcards) + ")";
}

std::string postcardChipLabel(std::int64_t postcards) {
    return "Take a postcard, Postcard Camera, " + std::to_string(postcards) + " held";
}

// A taken postcard shows as saved even when none are left. With none taken and none held, postcard
// keeps its default.
ChipRow chipRow(std::int64_t poppers, std::int64_t postcards, bool isPostcardTaken, bool isPopping) {
    ChipRow row;
    row.showsPopper = poppers >= 1;
    row.popperEnabled = row.showsPopper && !isPopping;
    if (isPostcardTaken) row.postcard = ChipRow::Postcard::saved;
    else if (postcards >= 1) row.postcard = ChipRow::Postcard::button;
    return row;
}

std::string description(Expendables::Kind kind) {
    switch (kind) {
        case Expendables::Kind::popper: return "Pop it on the award for a confetti blast.";
        case Expendables::Kind::meteors: return "Fire a meteor shower on the launch pad.";
        case Expendables::Kind::shield: return "Arm it, and one miss won’t end your streak.";
        case Expendables::Kind::golden: return "Arm it, and your next mission is golden.";
        case Expendables::Kind::postcard: return "Save a postcard of a mission to your Album.";
    }
    return {};
}

// Runs once. Reduced motion shows at once; otherwise show runs after delay plus extraWait, and the
// callback ignores its flag.
void ChipsFadeIn::start(double delay, bool reduceMotion, std::function<void()> show) {
    if (started_) return;
    started_ = true;
    if (reduceMotion) return show();
    task_.sleep(delay + extraWait, [show = std::move(show)](bool) { show(); });
}

void playShieldMoment(quorin::MainExecutor& executor, const std::function<void(bool)>& setShown,
                      const std::function<void(const std::string&)>& announce) {
    setShown(true);
    announce(shieldAnnouncement);
    // setShown is copied into the posted hide, so the hide runs shieldShownSeconds later.
    executor.postAfter(shieldShownSeconds, [setShown] { setShown(false); });
}

void fireMeteorShower(quorin::MainExecutor& executor, const std::function<void(std::size_t)>& tick) {
    // Posts one call per wave at that wave's delay, passing the wave's index.
    for (std::size_t i = 0; i < meteorWaves.size(); ++i) executor.postAfter(meteorWaves[i].delay, [tick, i] { tick(i); });
}

std::optional<double> loopTime(double clockSeconds, double lap, double pause) {
    const double cycle = lap + std::max(pause, 0.0);
    if (!std::isfinite(clockSeconds) || !std::isfinite(cycle) || lap <= 0) return std::nullopt;
    double t = std::fmod(clockSeconds, cycle);
    if (t < 0) t += cycle;
    if (t > lap) return std::nullopt;
    return t;
}

std::vector<RainbowBand> rainbowBands(std::size_t colorCount, double t, double w, double h) {
    std::vector<RainbowBand> out;
    if (w <= 0 || h <= 0 || colorCount == 0) return out;
    const double cx = w * 0.5;
    const double baseline = h * 0.62;
    const double R = std::min(h * 0.62, w * 0.44);
    const double b = R * 0.065;
    // The sweep's x runs from -0.1w at t 0 to 1.1w, and stops moving at t 1.2. For w 200 and h 100
    // at t 0.6: R is 62, c is 0, and the arc reaches the top.
    const double sweepX = w * (std::min(t, 1.2) - 0.1);
    const double c = std::clamp((sweepX - cx) / R, -1.0, 1.0);
    const double a = std::acos(c);
    // While the sweep is still left of the arc, nothing is drawn.
    if (a >= M_PI - 0.001) return out;
    // Opacity fades in over the first 0.05 s and fades out between t 1.5 and 2.
    const double k = std::clamp(std::min(t / 0.05, (2 - t) * 2), 0.0, 1.0);
    for (std::size_t j = 0; j < colorCount; ++j) {
        const double r = R - b * static_cast<double>(j);
        RainbowBand band;
        band.lineWidth = b + 0.5;
        band.opacity = k * 0.62;
        band.points.reserve(49);
        for (int i = 0; i <= 48; ++i) {
            const double theta = M_PI - (M_PI - a) * i / 48.0;
            band.points.emplace_back(cx + r * std::cos(theta), baseline - r * std::sin(theta));
        }
        out.push_back(std::move(band));
    }
    return out;
}

}  // namespace vornabel::FunViews
