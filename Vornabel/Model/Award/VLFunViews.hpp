// The moments of the fun items and their previews: the award screen's chips,
// the camera flash, the shield's pill, the meteor shower's three waves, and the
// clock of a celebration that loops with a pause between laps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Award/ViewTask.hpp"

namespace vornabel::FunViews {

// ---- the award screen's chips ----
[[nodiscard]] std::string popperChipText(std::int64_t poppers);        // "Pop! (2)"
[[nodiscard]] std::string popperChipLabel(std::int64_t poppers);       // spoken
[[nodiscard]] std::string postcardChipText(std::int64_t postcards);    // "Take a postcard (1)"
[[nodiscard]] std::string postcardChipLabel(std::int64_t postcards);   // spoken
inline constexpr const char* postcardChipHint = "Saves this mission to your Album";
inline constexpr const char* postcardSavedText = "Postcard saved";
inline constexpr const char* postcardSavedLabel = "Postcard saved to your Album";

// What the chip row holds.
struct ChipRow {
    bool showsPopper = false;
    bool popperEnabled = false;
    enum class Postcard { none, button, saved } postcard = Postcard::none;
};
[[nodiscard]] ChipRow chipRow(std::int64_t poppers, std::int64_t postcards, bool isPostcardTaken, bool isPopping);

// The shop's line about each kind ("Pop it on the award for a confetti blast.").
[[nodiscard]] std::string description(Expendables::Kind kind);

// The chips fade in delay + 1.1 s after they appear (at once under reduced
// motion); leaving early shows them anyway.
class ChipsFadeIn {
public:
    explicit ChipsFadeIn(quorin::MainExecutor& executor) : task_(executor) {}
    void start(double delay, bool reduceMotion, std::function<void()> show);
    void cancel() { task_.cancel(); }
    static constexpr double extraWait = 1.1;

private:
    ViewTask task_;
    bool started_ = false;
};

// ---- the shield's moment: show, announce, 1.6 s, hide; never cancelled ----
inline constexpr const char* shieldAnnouncement = "Your shield saved your streak!";
inline constexpr double shieldShownSeconds = 1.6;
void playShieldMoment(quorin::MainExecutor& executor, const std::function<void(bool shown)>& setShown,
                      const std::function<void(const std::string&)>& announce);

// ---- the meteor shower: three waves, each ticking its own celebration ----
struct MeteorWave {
    double offset;  // share of the view's height
    double delay;   // seconds
};
inline constexpr std::array<MeteorWave, 3> meteorWaves{{{0, 0}, {0.3, 0.35}, {0.55, 0.7}}};
void fireMeteorShower(quorin::MainExecutor& executor, const std::function<void(std::size_t wave)>& tick);

// ---- celebrations that loop ----
// The time into a lap of `lap` seconds to draw at a clock time (seconds since
// the reference date), or none during the pause after each lap. Every loop of
// the same lap and pause runs in step.
[[nodiscard]] std::optional<double> loopTime(double clockSeconds, double lap, double pause);

// The rainbow of a looping celebration at lap time t in a W × H area: one band
// per colour, each an arc from the left end of the baseline to the sweep point.
struct RainbowBand {
    double lineWidth = 0;
    double opacity = 0;                        // the colour's opacity: k × 0.62
    std::vector<std::pair<double, double>> points;  // 49 points, y downwards
};
[[nodiscard]] std::vector<RainbowBand> rainbowBands(std::size_t colorCount, double t, double w, double h);

}  // namespace vornabel::FunViews
