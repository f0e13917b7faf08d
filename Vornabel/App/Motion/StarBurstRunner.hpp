// The state of a star burst view: the bursts in flight, each fired by a change
// of the trigger and removed 0.9 s after its own firing. Time and the removal
// timers come from the injected executor, so tests drive them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Art/Motion/StarBurst.hpp"
#include "Vornabel/Model/Looks/BurstLook.hpp"

namespace vornabel {

class StarBurstRunner {
public:
    struct Burst {
        std::uint64_t id = 0;
        std::vector<StarBurst::Spark> sparks;
        BurstLook::Style style;
        double firedAt = 0;
    };

    StarBurstRunner(quorin::MainExecutor& executor, quorin::RandomSource& random);

    void setLook(const BurstLook& look) { look_ = look; }
    [[nodiscard]] const BurstLook& look() const { return look_; }
    void setReach(double reach) { reach_ = reach; }
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // A change of the trigger fires one burst; the first value seen fires nothing.
    void setTrigger(std::int64_t value);
    // Fires one burst now (nothing under reduce motion).
    void fire();

    [[nodiscard]] const std::vector<Burst>& bursts() const { return state_->bursts; }
    [[nodiscard]] bool isRunning() const { return !state_->bursts.empty(); }
    [[nodiscard]] double now() const { return executor_.now(); }

    // Called whenever a burst appears or goes.
    void setOnChange(std::function<void()> onChange) { state_->onChange = std::move(onChange); }

private:
    struct State {
        std::vector<Burst> bursts;
        std::function<void()> onChange;
    };

    quorin::MainExecutor& executor_;
    quorin::RandomSource& random_;
    BurstLook look_;
    double reach_ = 1;
    bool reduceMotion_ = false;
    std::optional<std::int64_t> trigger_;
    std::uint64_t nextId_ = 1;
    // The removal timers hold the state weakly: a view that went away is left alone.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vornabel
