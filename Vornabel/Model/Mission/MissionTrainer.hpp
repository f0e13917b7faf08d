// What a mission asks of its fact trainer. The live one is FactTrainer; tests
// hand the mission a scripted one so every answer's score is known in advance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

namespace vornabel {

class MissionTrainer {
public:
    virtual ~MissionTrainer() = default;
    [[nodiscard]] virtual std::optional<FactTrainer::FactID> nextFact(quorin::Date now) = 0;
    [[nodiscard]] virtual FactTrainer::AnswerResult recordAnswer(std::int64_t answer, FactTrainer::FactID fact,
                                                                 double duration, bool isFirstTry,
                                                                 quorin::Date now) = 0;
    // The state the mission stores: introduced and dormant facts, locked list, averages.
    [[nodiscard]] virtual FactTrainer::State savedState() const = 0;
    [[nodiscard]] virtual double averageAnswerTime() const = 0;
};

struct MissionTrainerSetup {
    std::int64_t maxFactor = 0;
    FactTrainer::State state;
    FactTrainer::Config config;
    std::int64_t missionSize = 1;
    quorin::Date now = 0;
};

using MissionTrainerFactory = std::function<std::unique_ptr<MissionTrainer>(const MissionTrainerSetup&)>;

// The live trainer, drawing from `random` (which must outlive it).
class LiveMissionTrainer final : public MissionTrainer {
public:
    LiveMissionTrainer(const MissionTrainerSetup& setup, quorin::RandomSource& random)
        : trainer_(setup.maxFactor, setup.state, setup.config, setup.missionSize, setup.now, random) {}

    std::optional<FactTrainer::FactID> nextFact(quorin::Date now) override { return trainer_.nextFact(now); }
    FactTrainer::AnswerResult recordAnswer(std::int64_t answer, FactTrainer::FactID fact, double duration,
                                           bool isFirstTry, quorin::Date now) override {
        return trainer_.recordAnswer(answer, fact, duration, isFirstTry, now);
    }
    FactTrainer::State savedState() const override { return trainer_.savedState(); }
    double averageAnswerTime() const override { return trainer_.averageAnswerTime(); }

    [[nodiscard]] const FactTrainer& trainer() const { return trainer_; }

private:
    FactTrainer trainer_;
};

}  // namespace vornabel
