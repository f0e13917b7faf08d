// The state of the avatar fly-by: the deck seed drawn once, the flight under
// way, the trail run and the two counters that fire the victory effects. It
// decides what a frame of the band shows at any moment; the painted item only
// draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/App/Motion/StarBurstRunner.hpp"
#include "Vornabel/Art/Motion/AvatarFlybyBand.hpp"
#include "Vornabel/Model/Motion/AvatarFlybyMoves.hpp"
#include "Vornabel/Model/Looks/FlybyLook.hpp"

namespace vornabel {

class FlybyRunner {
public:
    static constexpr double trailLinger = 2.5;  // a trail run is cleared this long after it began
    static constexpr double victoryGap = 0.45;  // between the three star-cloud bursts

    // The deck seed is drawn from `random` now, once for the life of the view.
    FlybyRunner(quorin::MainExecutor& executor, quorin::RandomSource& random);

    void setLook(const FlybyLook& look);
    [[nodiscard]] const FlybyLook& look() const { return look_; }
    void setSize(double size) { size_ = size; }
    void setWidth(double width) { width_ = width; }
    void setStreak(std::int64_t streak) { streak_ = streak; }
    void setIsSlow(bool slow) { isSlow_ = slow; }
    void setReduceMotion(bool reduce);
    // A change of the flight number starts a flight; the first value seen starts nothing.
    void setTrigger(std::int64_t value);

    [[nodiscard]] std::uint64_t deckSeed() const { return deckSeed_; }
    [[nodiscard]] std::int64_t trigger() const { return trigger_.value_or(0); }
    [[nodiscard]] std::int64_t victoryTick() const { return state_->victoryTick; }
    [[nodiscard]] std::int64_t celebrationTick() const { return celebrationTick_; }

    // Derived afresh from the current values.
    [[nodiscard]] AvatarFlyby::Move move() const;
    [[nodiscard]] std::string cheer() const;

    // The flight being flown (or last flown) and when it began.
    [[nodiscard]] const std::optional<AvatarFlyby::Timeline>& flight() const { return flight_; }
    [[nodiscard]] AvatarFlyby::Pose pose() const;
    struct TrailRun {
        std::int64_t trigger = 0;
        double start = 0;
    };
    [[nodiscard]] std::optional<TrailRun> trailRun() const { return state_->trailRun; }
    // The trail's samples now in a band of the current size; empty when no run shows.
    [[nodiscard]] std::vector<TrailSample> trailSamples() const;
    [[nodiscard]] const StarBurstRunner& starCloud() const { return starCloud_; }

    // Whether a flight is under way (its keyframes have not run out).
    [[nodiscard]] bool isFlying() const;
    // Whether anything still moves: the flight, its trail or a burst.
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] double now() const { return executor_.now(); }

    // Called when the counters, the flight, the trail run or the bursts change.
    void setOnChange(std::function<void()> onChange);

private:
    struct State {
        std::int64_t victoryTick = 0;
        std::optional<TrailRun> trailRun;
        std::function<void()> onChange;
    };
    void startTrailRun(std::int64_t value);
    void changed() const;

    quorin::MainExecutor& executor_;
    std::uint64_t deckSeed_;
    FlybyLook look_;
    double size_ = 0;
    double width_ = 0;
    std::int64_t streak_ = 0;
    bool isSlow_ = false;
    bool reduceMotion_ = false;
    std::optional<std::int64_t> trigger_;
    std::int64_t celebrationTick_ = 0;
    std::optional<AvatarFlyby::Timeline> flight_;
    double flightStart_ = 0;
    StarBurstRunner starCloud_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vornabel
