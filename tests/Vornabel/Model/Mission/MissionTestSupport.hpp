// Fakes for driving a mission: a scripted trainer, a router that remembers how
// the mission was left, a video source answered by hand and a player that
// ends when told to.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Mission/VLMathViewModel.hpp"

namespace vornabel::test {

// Asks the scripted facts in order (the last one again once they run out) and
// scores an answer right when it is the product: slow when told so, else good.
class ScriptedTrainer final : public MissionTrainer {
public:
    struct Call {
        std::int64_t answer;
        FactTrainer::FactID fact;
        double duration;
        bool isFirstTry;
    };
    struct Script {
        std::deque<FactTrainer::FactID> facts;
        std::set<std::size_t> slowCalls;  // indices of recordAnswer calls scored slow when right
        std::vector<Call> calls;
        FactTrainer::State saved = FactTrainer::State::empty();
    };

    explicit ScriptedTrainer(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    std::optional<FactTrainer::FactID> nextFact(quorin::Date) override {
        if (script_->facts.empty()) return std::nullopt;
        auto fact = script_->facts.front();
        if (script_->facts.size() > 1) script_->facts.pop_front();
        return fact;
    }
    FactTrainer::AnswerResult recordAnswer(std::int64_t answer, FactTrainer::FactID fact, double duration,
                                           bool isFirstTry, quorin::Date) override {
        const auto index = script_->calls.size();
        script_->calls.push_back({answer, fact, duration, isFirstTry});
        if (answer != fact.a * fact.b) return FactTrainer::AnswerResult::wrong;
        return script_->slowCalls.contains(index) ? FactTrainer::AnswerResult::slow : FactTrainer::AnswerResult::good;
    }
    FactTrainer::State savedState() const override { return script_->saved; }
    double averageAnswerTime() const override { return 2.5; }

private:
    std::shared_ptr<Script> script_;
};

// The real router, remembering every finishMission call.
class RecordingRouter final : public AppRouter {
public:
    struct Finish {
        Profile profile;
        std::optional<Mission> mission;
    };
    void finishMission(const Profile& profile, const std::optional<Mission>& mission) override {
        finishes.push_back({profile, mission});
        AppRouter::finishMission(profile, mission);
    }
    std::vector<Finish> finishes;
};

// Requests wait until the test answers them.
class ManualVideoSource final : public MissionVideoSource {
public:
    void preloadForProfile(const Profile& profile, std::function<void(std::exception_ptr)> done) override {
        preloads.push_back({profile, std::move(done)});
    }
    void fetchWrongVideo(std::function<void(Fetched)> done) override { fetches.push_back(std::move(done)); }

    void deliver(std::size_t i, const std::string& file) { fetches.at(i)(Fetched{file, nullptr, {}}); }
    void fail(std::size_t i, const std::string& message) {
        fetches.at(i)(Fetched{std::nullopt, std::make_exception_ptr(std::runtime_error("offline")), message});
    }

    std::vector<std::pair<Profile, std::function<void(std::exception_ptr)>>> preloads;
    std::vector<std::function<void(Fetched)>> fetches;
};

// Everything a runner needs, with virtual time.
struct MissionRig {
    quorin::ManualClock clock{100000};
    quorin::ManualExecutor executor;
    quorin::ScriptedRandomSource random;
    quorin::SequentialUuidSource uuids{0x9000};
    quorin::FixedCalendar calendar;
    quorin::FixedCalendar isoCalendar = quorin::FixedCalendar::iso8601();
    ManualVideoSource videos;
    RecordingRouter router;
    std::vector<std::pair<double, Sound>> sounds;  // executor time, sound
    std::vector<std::string> captured;

    // Moves the wall clock and the executor together.
    void advance(double seconds) {
        clock.advance(seconds);
        executor.advance(seconds);
    }

    MissionServices services(MissionTrainerFactory makeTrainer = {}) {
        MissionServices s;
        s.clock = &clock;
        s.executor = &executor;
        s.random = &random;
        s.uuids = &uuids;
        s.calendar = &calendar;
        s.trophyCalendar = &isoCalendar;
        s.videos = &videos;
        s.captureError = [this](const std::exception& e) { captured.emplace_back(e.what()); };
        s.makeTrainer = std::move(makeTrainer);
        return s;
    }

    std::function<void(Sound)> playSound() {
        return [this](Sound s) { sounds.emplace_back(executor.now(), s); };
    }
};

inline Profile missionProfile(std::int64_t setSize = 10, std::int64_t maxFactor = 5) {
    Profile p;
    p.id = *quorin::Uuid::parse("11111111-2222-4333-8444-555555555555");
    p.name = "Mia";
    p.avatarSymbolName = "rocket";
    p.setSize = setSize;
    p.maxFactor = maxFactor;
    return p;
}

inline Progress missionProgress(const Profile& profile) {
    Progress p;
    p.id = *quorin::Uuid::parse("AAAAAAAA-2222-4333-8444-555555555555");
    p.profileId = profile.id;
    return p;
}

}  // namespace vornabel::test
