// One mission, without any toolkit: the questions the trainer picks, the typed
// answers, the streak and the shield, the coins of each answer, the feedback
// and its short timers, the wrong-answer video, and at the end the banking of
// the mission. The mission screen's view model wraps it and shows its fields.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Mission/MissionTrainer.hpp"
#include "Vornabel/Model/Mission/MissionVideoSource.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Rules/VLCoinRules.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {

class StoreContext;

// What a mission runs on. Everything is injected so tests drive time, draws and ids.
struct MissionServices {
    quorin::Clock* clock = nullptr;              // answer times, durations, timestamps
    quorin::MainExecutor* executor = nullptr;    // the short timers and the video's end step
    quorin::RandomSource* random = nullptr;      // the live trainer's draws
    MissionTrainerFactory makeTrainer;           // none: the live trainer
    quorin::UuidSource* uuids = nullptr;         // mission and wallet-entry ids
    const quorin::Calendar* calendar = nullptr;  // the user's calendar: one daily bonus per day
    const quorin::Calendar* trophyCalendar = nullptr;  // ISO 8601 weeks in the user's time zone
    MissionVideoSource* videos = nullptr;        // none: no preload, every video fails
    std::function<void(const std::exception&)> captureError;  // the crash-report client
    std::string localeName = "en_US";            // numbers in the game's log lines
};

// The mastered fact keys, completed planet keys and whole-table key of a state.
[[nodiscard]] CoinRules::Snapshot missionSnapshot(const FactTrainer::State& state, std::int64_t maxFactor,
                                                  const FactTrainer::Config& config);

// The coins of a mission's earned entry: the coin lines and every trophy,
// never below 0 and never past the 64-bit range.
[[nodiscard]] std::int64_t earnedEntryCoins(std::int64_t outcomeTotal,
                                            const std::vector<WalletEntry::TrophyAward>& awards);

// "+5", "-3" and digits of any script ("١٢" is 12) read as numbers; anything that
// is not a whole number in range is -1.
[[nodiscard]] std::int64_t parseAnswer(std::string_view text);

class MissionRunner {
public:
    enum class VideoLoadState { idle, loading, loaded, failed };

    struct CoinPop {
        std::int64_t id = 0;
        std::int64_t coins = 0;
        bool isComeback = false;
        friend bool operator==(const CoinPop&, const CoinPop&) = default;
    };

    static constexpr double kMessageSeconds = 1.5;
    static constexpr double kFeedbackSeconds = 0.25;
    static constexpr double kComebackDelay = 0.14;

    // `progressLoaded` false: the stored progress could not be read, so the
    // mission must not write a progress over it. Loads the first question.
    MissionRunner(Profile profile, Progress progress, AppFlowRouting& router, const std::set<std::string>& armed,
                  std::function<void(Sound)> playSound, MissionServices services, bool progressLoaded = true);
    ~MissionRunner();
    MissionRunner(const MissionRunner&) = delete;
    MissionRunner& operator=(const MissionRunner&) = delete;

    // Called after every change of the fields below, also from timers.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // ---- what the screen reads ----
    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const Progress& progress() const { return progress_; }
    [[nodiscard]] const MissionTrainer& trainer() const { return *trainer_; }
    [[nodiscard]] quorin::Date startTime() const { return startTime_; }
    [[nodiscard]] const std::optional<FactTrainer::FactID>& factID() const { return factID_; }
    [[nodiscard]] const std::string& answerText() const { return answerText_; }
    [[nodiscard]] quorin::Date factStartTime() const { return factStartTime_; }
    [[nodiscard]] bool isFirstTry() const { return isFirstTry_; }
    [[nodiscard]] std::int64_t gotRightTheFirstTryCount() const { return gotRightTheFirstTryCount_; }
    [[nodiscard]] bool showFailureLabel() const { return showFailureLabel_; }
    [[nodiscard]] bool showFailureVideo() const { return showFailureVideo_; }
    [[nodiscard]] std::int64_t problemsAnsweredThisMission() const { return problemsAnswered_; }
    [[nodiscard]] std::int64_t streak() const { return streak_; }
    [[nodiscard]] bool didExtendStreak() const { return didExtendStreak_; }
    [[nodiscard]] bool isShieldArmed() const { return isShieldArmed_; }
    [[nodiscard]] bool isGolden() const { return isGolden_; }
    [[nodiscard]] bool didUseShield() const { return didUseShield_; }
    [[nodiscard]] bool isShieldHoldingThisQuestion() const { return isShieldHoldingThisQuestion_; }
    [[nodiscard]] std::int64_t shieldMoment() const { return shieldMoment_; }
    [[nodiscard]] std::int64_t wrongAnswerCount() const { return wrongAnswerCount_; }
    [[nodiscard]] const std::optional<FactTrainer::AnswerResult>& lastAnswerResult() const { return lastAnswerResult_; }
    [[nodiscard]] const CoinRules::MissionEvents& coinEvents() const { return coinEvents_; }
    [[nodiscard]] const std::optional<CoinPop>& coinPop() const { return coinPop_; }
    [[nodiscard]] std::int64_t coinPopCount() const { return coinPopCount_; }
    [[nodiscard]] const CoinRules::Snapshot& startMastery() const { return startMastery_; }
    [[nodiscard]] const TrophyRules::Mastery& startTrophyMastery() const { return startTrophyMastery_; }
    [[nodiscard]] VideoLoadState videoState() const { return videoState_; }
    // The failure's text while the state is `failed`.
    [[nodiscard]] const std::string& videoFailureMessage() const { return videoFailureMessage_; }
    // The fetched video while it is loaded: the screen plays it muted, once, and
    // reports its end with the generation it was handed.
    [[nodiscard]] const std::optional<std::string>& videoFile() const { return videoFile_; }
    [[nodiscard]] std::uint64_t videoGeneration() const { return videoGeneration_; }
    // The score of the last answer for a quarter second; none otherwise.
    [[nodiscard]] const std::optional<FactTrainer::AnswerResult>& answerFeedback() const { return answerFeedback_; }
    [[nodiscard]] const std::string& feedbackMessage() const { return feedbackMessage_; }
    [[nodiscard]] std::int64_t feedbackToken() const { return feedbackToken_; }
    [[nodiscard]] std::int64_t messageToken() const { return messageToken_; }
    [[nodiscard]] bool progressLoaded() const { return progressLoaded_; }
    // True once the mission has been banked or given up: answers are ignored from then on.
    [[nodiscard]] bool isFinished() const { return finished_; }

    // The larger of the profile's question count and 1.
    [[nodiscard]] std::int64_t missionSize() const;
    // Coins earned so far at the mission's rates (first try 10, retry 2, comeback 20).
    [[nodiscard]] std::int64_t coinsSoFar() const;
    // "7 × 8"; "0 × 0" without a question.
    [[nodiscard]] std::string factText() const;
    // "7 × 8 = 56"
    [[nodiscard]] std::string solutionText() const;

    // ---- what the screen does ----
    void setAnswerText(std::string text);
    void loadNextFact();
    // The Return action.
    void submitAnswer(StoreContext& context);
    // Abort: leaves without storing anything. Otherwise banks the mission in one
    // store transaction and shows the award; a failure stores nothing of it.
    void finishMath(StoreContext& context, bool abort);
    void loadWrong();
    // The loaded video played to its end; reports for older videos, and repeats, are ignored.
    void videoPlayedToEnd(std::uint64_t generation);

    // ---- the banking steps (public for tests) ----
    // The earned entry, inserted but not saved; none when the wallet or the
    // history cannot be read.
    // `walletRead` receives the wallet it read, for bankUses.
    std::optional<WalletEntryRecord> bankCoins(const Mission& mission, const FactTrainer::State& finishState,
                                               StoreContext& context, std::optional<Wallet>* walletRead = nullptr);
    // The used entries, inserted but not saved. `wallet`: the explorer's wallet
    // as already read for this finish; read afresh when none.
    std::vector<WalletEntryRecord> bankUses(const Mission& mission, StoreContext& context,
                                            const Wallet* wallet = nullptr);
    void disarmUsed(const std::vector<WalletEntryRecord>& records, StoreContext& context);

private:
    void changed();
    void creditCorrect(const std::string& key);
    void applyMiss();
    void startFeedbackTimers();
    void videoEnded();

    Profile profile_;
    Progress progress_;
    AppFlowRouting& router_;
    std::function<void(Sound)> playSound_;
    MissionServices services_;
    bool progressLoaded_;
    FactTrainer::Config config_;
    std::unique_ptr<MissionTrainer> trainer_;

    quorin::Date startTime_ = 0;
    std::optional<FactTrainer::FactID> factID_;
    std::string answerText_;
    quorin::Date factStartTime_ = 0;
    bool isFirstTry_ = true;
    std::int64_t gotRightTheFirstTryCount_ = 0;
    bool showFailureLabel_ = false;
    bool showFailureVideo_ = false;
    std::int64_t problemsAnswered_ = 0;
    std::int64_t streak_ = 0;
    bool didExtendStreak_ = false;
    bool isShieldArmed_ = false;
    bool isGolden_ = false;
    bool didUseShield_ = false;
    bool isShieldHoldingThisQuestion_ = false;
    std::int64_t shieldMoment_ = 0;
    std::int64_t wrongAnswerCount_ = 0;
    std::optional<FactTrainer::AnswerResult> lastAnswerResult_;
    CoinRules::MissionEvents coinEvents_;
    std::optional<CoinPop> coinPop_;
    std::int64_t coinPopCount_ = 0;
    CoinRules::Snapshot startMastery_;
    TrophyRules::Mastery startTrophyMastery_;
    VideoLoadState videoState_ = VideoLoadState::idle;
    std::string videoFailureMessage_;
    std::optional<std::string> videoFile_;
    std::uint64_t videoGeneration_ = 0;
    bool videoEndReported_ = false;
    std::optional<FactTrainer::AnswerResult> answerFeedback_;
    std::string feedbackMessage_;
    std::int64_t feedbackToken_ = 0;
    std::int64_t messageToken_ = 0;
    bool finished_ = false;

    std::function<void()> onChange_;
    // Timers and callbacks hold this weakly; once the runner is gone they do nothing.
    std::shared_ptr<MissionRunner*> self_;
};

}  // namespace vornabel
