#include "Vornabel/Model/Award/VLFunViews.hpp"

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
    executor.postAfter(shieldShownSeconds, [setShown] { setShown(false); });
}

void fireMeteorShower(quorin::MainExecutor& executor, const std::function<void(std::size_t)>& tick) {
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

}  // namespace vornabel::FunViews
