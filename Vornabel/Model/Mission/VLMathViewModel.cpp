/*
 * Runs one multiplication mission. MissionRunner asks the trainer for facts, grades typed answers,
 * and keeps the streak, coin events, shield and golden state. It also fetches a wrong-answer
 * video, and after the last correct answer it calls finishMath. Delayed work holds a weak copy of
 * self_, a shared pointer to this runner, so a callback that runs after the runner is gone does
 * nothing. The screen learns of every change only through changed().
 */
#include "Vornabel/Model/Mission/VLMathViewModel.hpp"

#include <unicode/utf8.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <source_location>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/LocaleFormat.hpp"
#include "Vornabel/Model/Shell/TextFieldFilter.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& mathViewModelLog() {
    static const quorin::QuorinLogger logger("mission");
    return logger;
}

// Keys read as "6x7" for a = 6 and b = 7; the order matters, so 7 × 6 gives a different key.
std::string factKey(const FactTrainer::FactID& fact) {
    return std::to_string(fact.a) + "x" + std::to_string(fact.b);
}

}  // namespace

// The snapshot holds mastered fact keys, each completed factor as "factor@maxFactor" (for example
// "5@12"), and "table@12" once everything is collected.
CoinRules::Snapshot missionSnapshot(const FactTrainer::State& state, std::int64_t maxFactor,
                                    const FactTrainer::Config& config) {
    const Journey journey(state, maxFactor, config, false);
    CoinRules::Snapshot snapshot;
    for (const auto& fact : journey.masteredFacts) snapshot.facts.insert(factKey(fact));
    const auto size = std::to_string(journey.maxFactor);
    for (const auto factor : journey.completedFactors) snapshot.planets.insert(std::to_string(factor) + "@" + size);
    if (journey.isAllCollected()) snapshot.tables.insert("table@" + size);
    return snapshot;
}

// Returns -1 for empty or sign-only text, any non-digit, malformed UTF-8 or a value too large for
// 64 bits.
std::int64_t parseAnswer(std::string_view text) {
    // An optional "+" or "-", then one or more decimal digits of any script (the
    // answer field keeps these), all fitting in 64 bits.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return -1;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    // A negative value may reach 2^63, so INT64_MIN parses; a positive one stops at INT64_MAX.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT decodes one code point and advances i; a malformed sequence sets c below zero,
        // which is rejected.
        U8_NEXT(bytes, i, length, c);
        const auto digit = c < 0 ? std::nullopt : decimalDigitValue(static_cast<char32_t>(c));
        if (!digit) return -1;
        // Overflow is checked before multiplying. With the positive limit 9223372036854775807, a
        // magnitude of 922337203685477580 still accepts digit 7, because (limit - 7) / 10 equals
        // it. It rejects digit 8, because (limit - 8) / 10 is 922337203685477579.
        if (magnitude > (limit - static_cast<std::uint64_t>(*digit)) / 10) return -1;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*digit);
    }
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // 2^63 cannot be negated as an int64, so that value is returned as the minimum directly.
    return magnitude == std::uint64_t{1} << 63 ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(magnitude);
}

MissionRunner::MissionRunner(Profile profile, Progress progress, AppFlowRouting& router,
                             const std::set<std::string>& armed, std::function<void(Sound)> playSound,
                             MissionServices services, bool progressLoaded)
    : profile_(std::move(profile)),
      progress_(std::move(progress)),
      router_(router),
      playSound_(std::move(playSound)),
      services_(std::move(services)),
      progressLoaded_(progressLoaded),
      self_(std::make_shared<MissionRunner*>(this)) {
    startTime_ = services_.clock->now();
    factStartTime_ = services_.clock->now();
    isShieldArmed_ = armed.contains("fun.shield");
    isGolden_ = armed.contains("fun.golden");

    const auto& state = progress_.trainerState;
    // The start snapshots come from the stored state before any answer; finish compares them with
    // the end state to find new stars, planets, tables and trophy progress.
    startMastery_ = missionSnapshot(state, profile_.maxFactor, config_);
    startTrophyMastery_ = TrophyRules::mastery(state, profile_.maxFactor, config_);
    const MissionTrainerSetup setup{profile_.maxFactor, state, config_, missionSize(), startTime_};
    // An injected factory takes precedence; without one, the live trainer draws from
    // services_.random.
    trainer_ = services_.makeTrainer ? services_.makeTrainer(setup)
                                     : std::make_unique<LiveMissionTrainer>(setup, *services_.random);

    // Captured here so a later preload error is logged against this constructor.
    const auto here = std::source_location::current();
    if (services_.videos) {
        // Holds a copy of the avatar only; the mission goes on whatever the preload does.
        services_.videos->preloadForProfile(profile_, [avatar = profile_.avatarSymbolName, here](std::exception_ptr e) {
            if (e) mathViewModelLog().error("Failed to preload for " + avatar, e, here);
        });
    }

    const auto& locale = services_.localeName;
    mathViewModelLog().debug("TRAINER missionStart profile=" + profile_.id.shortID() + " profileId=" + profile_.id.uuidString() +
                " maxFactor=" + std::to_string(profile_.maxFactor) + " missionSize=" + std::to_string(missionSize()) +
                " progress=" + fixedDecimalText(progress_.progress, 4, locale) +
                " introduced=" + std::to_string(FactTrainer::introducedCount(profile_.maxFactor, state.introducedFacts)) +
                " mastered=" +
                std::to_string(FactTrainer::masteredCount(profile_.maxFactor, config_, state.introducedFacts)) +
                " avgTime=" + fixedDecimalText(state.averageAnswerTime, 2, locale) + "s");

    // The first fact is loaded during construction, so the screen opens on a question.
    loadNextFact();
}

MissionRunner::~MissionRunner() = default;

void MissionRunner::changed() {
    if (onChange_) onChange_();
}

// A set size below 1 counts as 1, which keeps the accuracy division defined.
std::int64_t MissionRunner::missionSize() const { return std::max<std::int64_t>(profile_.setSize, 1); }

// The running total counts only first-try, retry and comeback coins; amounts added when the
// mission is banked are not included.
std::int64_t MissionRunner::coinsSoFar() const {
    return CoinRules::firstTryCoins * coinEvents_.firstTryCorrect + CoinRules::retryCoins * coinEvents_.correctRetries +
           CoinRules::comebackCoins * static_cast<std::int64_t>(coinEvents_.comebackFacts.size());
}

std::string MissionRunner::factText() const {
    // With no fact loaded, the text reads "0 × 0".
    const auto fact = factID_.value_or(FactTrainer::FactID{});
    return std::to_string(fact.a) + " \u00D7 " + std::to_string(fact.b);
}

std::string MissionRunner::solutionText() const {
    const auto fact = factID_.value_or(FactTrainer::FactID{});
    return factText() + " = " + std::to_string(fact.a * fact.b);
}

void MissionRunner::setAnswerText(std::string text) {
    // Unchanged text sends no notification.
    if (text == answerText_) return;
    answerText_ = std::move(text);
    changed();
}

void MissionRunner::loadNextFact() {
    const auto next = trainer_->nextFact(services_.clock->now());
    // When the trainer has nothing left, the current fact and answer stay as they are.
    if (!next) {
        mathViewModelLog().warning("No new next facts");
        return;
    }
    isFirstTry_ = true;
    isShieldHoldingThisQuestion_ = false;
    factID_ = next;
    answerText_.clear();
    factStartTime_ = services_.clock->now();
}

void MissionRunner::submitAnswer(StoreContext& context) {
    // Once banked (or given up) the page is leaving; a second Return must not bank again.
    if (finished_ || answerText_.empty() || !factID_) return;
    const std::int64_t answer = parseAnswer(answerText_);
    const quorin::Date now = services_.clock->now();
    const double duration = now - factStartTime_;
    const FactTrainer::FactID fact = *factID_;
    const auto result = trainer_->recordAnswer(answer, fact, duration, isFirstTry_, now);
    lastAnswerResult_ = result;
    // Both good and slow answers count as correct.
    const bool correct = result != FactTrainer::AnswerResult::wrong;
    const std::string key = factKey(fact);

    if (correct) {
        // The streak grows only on first tries; a correct retry keeps it but does not count as
        // extending it.
        if (isFirstTry_) ++streak_;
        didExtendStreak_ = isFirstTry_;
        creditCorrect(key);
    } else {
        didExtendStreak_ = false;
        ++wrongAnswerCount_;
        // Only a miss on the first try enters missedFacts; any miss clears previousFirstTry.
        if (isFirstTry_) coinEvents_.missedFacts.insert(key);
        coinEvents_.previousFirstTry.reset();
        applyMiss();
    }

    answerFeedback_ = result;
    switch (result) {
    case FactTrainer::AnswerResult::good: feedbackMessage_ = "Correct!"; break;
    case FactTrainer::AnswerResult::slow: feedbackMessage_ = "Correct! Try to be faster."; break;
    case FactTrainer::AnswerResult::wrong: feedbackMessage_.clear(); break;
    }
    // Both timers start on every answer, right or wrong.
    startFeedbackTimers();

    if (!correct) {
        answerText_.clear();
        showFailureLabel_ = true;
        showFailureVideo_ = true;
        // Further attempts on this fact count as retries, for coins and for the shield.
        isFirstTry_ = false;
        factStartTime_ = now;  // the retry is timed from the miss
        loadWrong();
        changed();
        return;
    }

    showFailureLabel_ = false;
    showFailureVideo_ = false;
    ++problemsAnswered_;
    if (isFirstTry_) ++gotRightTheFirstTryCount_;
    // The last correct answer finishes the mission; there is no next fact to load.
    if (problemsAnswered_ >= missionSize()) {
        changed();
        // Finishing routes away, and the screen may let go of us while it does.
        const std::weak_ptr<MissionRunner*> alive = self_;
        finishMath(context, false);
        // A second notification is sent only while the runner still exists.
        if (!alive.expired()) changed();
        return;
    }
    loadNextFact();
    changed();
}

void MissionRunner::creditCorrect(const std::string& key) {
    const auto booked = coinEvents_.recordCorrect(key, isFirstTry_);
    ++coinPopCount_;
    coinPop_ = CoinPop{coinPopCount_, booked.coins, booked.isComeback};
    // A first-try answer plays the full coin sound and a retry plays the soft one.
    if (playSound_) playSound_(isFirstTry_ ? Sound::coin : Sound::softCoin);
    if (booked.isComeback && playSound_) {
        // The comeback sound is delayed and captures a copy of playSound_, not this, so it plays
        // even if the runner is gone.
        services_.executor->postAfter(kComebackDelay, [play = playSound_] { play(Sound::comeback); });
    }
}

void MissionRunner::applyMiss() {
    // A shield that held on this question holds for every retry of it.
    if (isShieldHoldingThisQuestion_) return;
    // The shield holds only when it is armed, not yet used, the miss is a first try and the streak
    // is at least 3. For example, with a streak of 3 the first miss keeps the streak at 3, and
    // retries of that question keep it too.
    if (isShieldArmed_ && !didUseShield_ && isFirstTry_ && streak_ >= 3) {
        didUseShield_ = true;
        isShieldHoldingThisQuestion_ = true;
        ++shieldMoment_;
        if (playSound_) playSound_(Sound::shield);
        return;
    }
    // Any miss the shield does not cover resets the streak.
    streak_ = 0;
}

void MissionRunner::startFeedbackTimers() {
    const std::weak_ptr<MissionRunner*> weak = self_;
    // Each answer bumps the tokens, so an older timer finds a mismatch and leaves the newer
    // feedback alone.
    const auto message = ++messageToken_;
    services_.executor->postAfter(kMessageSeconds, [weak, message] {
        const auto self = weak.lock();
        if (!self) return;
        auto& runner = **self;
        if (runner.messageToken_ != message || runner.feedbackMessage_.empty()) return;
        runner.feedbackMessage_.clear();
        runner.changed();
    });
    const auto feedback = ++feedbackToken_;
    services_.executor->postAfter(kFeedbackSeconds, [weak, feedback] {
        const auto self = weak.lock();
        if (!self) return;
        auto& runner = **self;
        if (runner.feedbackToken_ != feedback || !runner.answerFeedback_) return;
        runner.answerFeedback_.reset();
        runner.changed();
    });
}

void MissionRunner::loadWrong() {
    // A video being fetched or played serves every further miss.
    if (videoState_ == VideoLoadState::loading || videoState_ == VideoLoadState::loaded) return;
    videoState_ = VideoLoadState::loading;
    videoFailureMessage_.clear();
    // Without a video source the state becomes failed at once, with no message.
    if (!services_.videos) {
        videoState_ = VideoLoadState::failed;
        return;
    }
    const std::weak_ptr<MissionRunner*> weak = self_;
    services_.videos->fetchWrongVideo([weak](MissionVideoSource::Fetched fetched) {
        const auto self = weak.lock();
        if (!self) return;
        auto& runner = **self;
        // A fetch without a file becomes failed with the service's message; the next miss fetches
        // again.
        if (!fetched.file) {
            mathViewModelLog().error("Failed", fetched.error);
            runner.videoState_ = VideoLoadState::failed;
            runner.videoFailureMessage_ = fetched.message;
            runner.changed();
            return;
        }
        mathViewModelLog().debug("Fetched a video");
        runner.videoFile_ = std::move(fetched.file);
        // The new generation makes end reports from an earlier player's video be ignored.
        ++runner.videoGeneration_;
        runner.videoEndReported_ = false;
        runner.videoState_ = VideoLoadState::loaded;
        runner.changed();
    });
}

void MissionRunner::videoPlayedToEnd(std::uint64_t generation) {
    // Serves only until this video has ended once.
    if (generation != videoGeneration_ || !videoFile_ || videoEndReported_) return;
    videoEndReported_ = true;
    mathViewModelLog().debug("trace");
    const std::weak_ptr<MissionRunner*> weak = self_;
    // videoEnded is deferred to the executor and skipped if the runner is gone by then.
    services_.executor->post([weak] {
        if (const auto self = weak.lock()) (**self).videoEnded();
    });
}

void MissionRunner::videoEnded() {
    showFailureVideo_ = false;
    videoFile_.reset();
    // Returning to idle lets the next miss fetch a fresh video.
    videoState_ = VideoLoadState::idle;
    changed();
}

}  // namespace vornabel
