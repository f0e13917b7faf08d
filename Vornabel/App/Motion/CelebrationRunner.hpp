// The state of a celebration view: when its run started, and the opacity of the
// frozen frame that stands in for the animation under reduce motion. Each run
// ends D + 0.1 s after it began unless a newer run took its place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Art/Motion/CelebrationStyles.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"

namespace vornabel {

class CelebrationRunner {
public:
    explicit CelebrationRunner(quorin::MainExecutor& executor);

    static constexpr double stillHold = 0.9;  // the frozen frame shows this long at full opacity …
    static constexpr double stillFade = 0.8;  // … then fades out ease-out over this long

    void setLook(const CelebrationLook& look) { look_ = look; }
    [[nodiscard]] const CelebrationLook& look() const { return look_; }
    void setLap(const std::optional<CelebrationLap>& lap) { lap_ = lap; }
    [[nodiscard]] const std::optional<CelebrationLap>& lap() const { return lap_; }
    void setIsStill(bool still) { isStill_ = still; }
    void setPlaysOnAppear(bool plays) { playsOnAppear_ = plays; }
    void setDrawsStarCloud(bool draws) { drawsStarCloud_ = draws; }
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // A change plays once; the first value seen plays nothing.
    void setTrigger(std::int64_t value);
    // The view came on screen.
    void appear();
    void play();

    // What the view shows now.
    struct Content {
        enum class Kind { nothing, still, frame };
        Kind kind = Kind::nothing;
        double opacity = 1;  // of the still frame
        double t = 0;        // of the animated frame
    };
    [[nodiscard]] Content content() const;
    // Whether the content still changes with time (a run or a fade is going).
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] std::optional<double> start() const { return state_->start; }
    [[nodiscard]] double stillOpacity() const;
    [[nodiscard]] double duration() const { return CelebrationStyles::duration(look_.style); }

    void setOnChange(std::function<void()> onChange) { state_->onChange = std::move(onChange); }

private:
    struct State {
        std::optional<double> start;
        double stillBase = 0;                // the still frame's opacity while not fading
        std::optional<double> fadeStart;     // when its fade began …
        double fadeFrom = 0;                 // … and from which opacity
        std::function<void()> onChange;
    };
    [[nodiscard]] bool hidesStarCloud() const;
    static double opacityOf(const State& state, double now);

    quorin::MainExecutor& executor_;
    CelebrationLook look_ = CelebrationLook::make(CelebrationLook::Style::starcloud, {});
    std::optional<CelebrationLap> lap_;
    bool isStill_ = false;
    bool playsOnAppear_ = false;
    bool drawsStarCloud_ = true;
    bool reduceMotion_ = false;
    std::optional<std::int64_t> trigger_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vornabel
