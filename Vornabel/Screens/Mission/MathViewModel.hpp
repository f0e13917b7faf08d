// The mission screen's view model: starts the mission (look, armed items,
// progress, sound warm-up), holds the mission runner and shows its fields to
// QML, each with its own change signal so a change redraws only what reads it.
// It also plays the wrong-answer video the runner fetched.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/App/Platform/VideoPlayer.hpp"
#include "Vornabel/Model/Mission/VLMathViewModel.hpp"

namespace vornabel {

// One coin pop as the page sees it: its id, coins and comeback flag arrive
// together, so a new id never shows the coins of the pop before.
class CoinPopValue {
    Q_GADGET
    QML_VALUE_TYPE(coinPop)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(int coins READ coins CONSTANT)
    Q_PROPERTY(bool isComeback READ isComeback CONSTANT)
    Q_PROPERTY(bool isPresent READ isPresent CONSTANT)
    Q_PROPERTY(QString coinLine READ coinLine CONSTANT)

public:
    CoinPopValue() = default;
    explicit CoinPopValue(const std::optional<MissionRunner::CoinPop>& pop) : pop_(pop) {}
    [[nodiscard]] int id() const { return pop_ ? static_cast<int>(pop_->id) : 0; }
    [[nodiscard]] int coins() const { return pop_ ? static_cast<int>(pop_->coins) : 0; }
    [[nodiscard]] bool isComeback() const { return pop_ && pop_->isComeback; }
    [[nodiscard]] bool isPresent() const { return pop_.has_value(); }
    // "+" and the coins in decimal digits.
    [[nodiscard]] QString coinLine() const { return QLatin1Char('+') + QString::number(coins()); }
    friend bool operator==(const CoinPopValue& a, const CoinPopValue& b) { return a.pop_ == b.pop_; }
    friend bool operator!=(const CoinPopValue& a, const CoinPopValue& b) { return !(a == b); }

private:
    std::optional<MissionRunner::CoinPop> pop_;
};

class MathViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router for the math route")
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(vornabel::LookValue look READ look CONSTANT)
    Q_PROPERTY(QString planetItemId READ planetItemId CONSTANT)
    Q_PROPERTY(vornabel::FlybyLookValue flybyLook READ flybyLook CONSTANT)
    Q_PROPERTY(QString factText READ factText NOTIFY factTextChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY factTextChanged)
    Q_PROPERTY(QString answerText READ answerText WRITE setAnswerText NOTIFY answerTextChanged)
    Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY feedbackMessageChanged)
    Q_PROPERTY(QColor feedbackColor READ feedbackColor NOTIFY answerFeedbackChanged)
    Q_PROPERTY(bool isPulsing READ isPulsing NOTIFY answerFeedbackChanged)
    Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
    Q_PROPERTY(bool showsStreakBadge READ showsStreakBadge NOTIFY streakChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY streakChanged)
    Q_PROPERTY(int shieldMoment READ shieldMoment NOTIFY shieldMomentChanged)
    Q_PROPERTY(bool showFailureLabel READ showFailureLabel NOTIFY showFailureLabelChanged)
    Q_PROPERTY(bool showFailureVideo READ showFailureVideo NOTIFY showFailureVideoChanged)
    Q_PROPERTY(int problemsAnswered READ problemsAnswered NOTIFY problemsAnsweredChanged)
    Q_PROPERTY(int wrongAnswerCount READ wrongAnswerCount NOTIFY wrongAnswerCountChanged)
    Q_PROPERTY(double progress READ progress NOTIFY problemsAnsweredChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(bool isGolden READ isGolden CONSTANT)
    Q_PROPERTY(QColor goldenColor READ goldenColor CONSTANT)
    Q_PROPERTY(QColor shieldColor READ shieldColor CONSTANT)
    Q_PROPERTY(vornabel::CoinPopValue coinPop READ coinPop NOTIFY coinPopChanged)
    Q_PROPERTY(int flybyStreak READ flybyStreak NOTIFY flybyChanged)
    Q_PROPERTY(bool flybySlow READ flybySlow NOTIFY flybyChanged)
    Q_PROPERTY(QString videoState READ videoState NOTIFY videoStateChanged)
    Q_PROPERTY(QString videoFailureMessage READ videoFailureMessage NOTIFY videoStateChanged)
    Q_PROPERTY(bool hasVideoPlayer READ hasVideoPlayer NOTIFY videoStateChanged)

public:
    // What a mission runs on in the app; tests hand in fakes.
    struct Environment {
        quorin::Clock* clock = nullptr;
        quorin::MainExecutor* executor = nullptr;
        quorin::RandomSource* random = nullptr;
        quorin::UuidSource* uuids = nullptr;
        std::shared_ptr<const quorin::Calendar> calendar;
        std::shared_ptr<const quorin::Calendar> trophyCalendar;
        MissionVideoSource* videos = nullptr;
        MissionTrainerFactory makeTrainer;  // none: the live trainer
        VideoPlayerFactory makePlayer;
        std::function<void(Sound)> playSound;
        std::function<void(const std::vector<Sound>&)> warmUpSounds;
        std::function<void(const std::exception&)> captureError;
        std::string localeName;
    };
    // The program's own: the GUI thread, the system clock, the award service, QtMultimedia, the sounds.
    [[nodiscard]] static Environment appEnvironment();

    // The start step: reads the look, the armed items and the progress, then starts the mission.
    MathViewModel(const Profile& profile, const ScreenContext& context, Environment environment,
                  QObject* parent = nullptr);
    ~MathViewModel() override;

    [[nodiscard]] MissionRunner& runner() { return *runner_; }
    // The only ways out of a mission are finishing it and aborting it.
    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] const LookValue& look() const { return look_; }
    // The planet the look wears (the slot's default when none), for the flight path.
    [[nodiscard]] QString planetItemId() const;
    // The look's fly-by; a golden mission tints it and always draws its trail.
    [[nodiscard]] FlybyLookValue flybyLook() const;

    [[nodiscard]] QString factText() const;
    [[nodiscard]] QString questionText() const;
    [[nodiscard]] QString answerText() const;
    void setAnswerText(const QString& text);
    [[nodiscard]] QString feedbackMessage() const;
    [[nodiscard]] QColor feedbackColor() const;
    [[nodiscard]] bool isPulsing() const { return runner_->answerFeedback().has_value(); }
    [[nodiscard]] int streak() const { return static_cast<int>(runner_->streak()); }
    [[nodiscard]] bool showsStreakBadge() const { return runner_->streak() >= 3; }
    // The badge: "★ ", the streak and " in a row".
    [[nodiscard]] QString streakText() const;
    [[nodiscard]] int shieldMoment() const { return static_cast<int>(runner_->shieldMoment()); }
    [[nodiscard]] bool showFailureLabel() const { return runner_->showFailureLabel(); }
    [[nodiscard]] bool showFailureVideo() const { return runner_->showFailureVideo(); }
    [[nodiscard]] int problemsAnswered() const { return static_cast<int>(runner_->problemsAnsweredThisMission()); }
    [[nodiscard]] int wrongAnswerCount() const { return static_cast<int>(runner_->wrongAnswerCount()); }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] bool isGolden() const { return runner_->isGolden(); }
    [[nodiscard]] QColor goldenColor() const { return goldenColor_; }
    [[nodiscard]] QColor shieldColor() const { return shieldColor_; }
    [[nodiscard]] CoinPopValue coinPop() const { return CoinPopValue(runner_->coinPop()); }
    [[nodiscard]] int coinPopId() const { return coinPop().id(); }
    [[nodiscard]] int coinPopCoins() const { return coinPop().coins(); }
    [[nodiscard]] bool coinPopIsComeback() const { return coinPop().isComeback(); }
    [[nodiscard]] int flybyStreak() const;
    [[nodiscard]] bool flybySlow() const;
    [[nodiscard]] QString videoState() const;
    [[nodiscard]] QString videoFailureMessage() const;
    [[nodiscard]] bool hasVideoPlayer() const { return player_ != nullptr; }
    [[nodiscard]] VideoPlayer* videoPlayer() const { return player_.get(); }
    // The success and error sensory feedback of each correct and wrong answer.
    // The computer has no such hardware: the hooks only count.
    [[nodiscard]] int successFeedbacks() const { return successFeedbacks_; }
    [[nodiscard]] int errorFeedbacks() const { return errorFeedbacks_; }

    // Return in the answer field.
    Q_INVOKABLE void submitAnswer();
    // "Abort" in the abort alert: leaves without storing anything.
    Q_INVOKABLE void abortMission();
    // The screen's video output; the playing video is shown there.
    Q_INVOKABLE void setVideoOutput(QObject* output);

signals:
    void factTextChanged();
    void answerTextChanged();
    void feedbackMessageChanged();
    void answerFeedbackChanged();
    void streakChanged();
    void shieldMomentChanged();
    void showFailureLabelChanged();
    void showFailureVideoChanged();
    void problemsAnsweredChanged();
    void wrongAnswerCountChanged();
    void progressTextChanged();
    void coinPopChanged();
    void flybyChanged();
    void videoStateChanged();

private:
    // What QML has seen last; a change of the runner tells only what differs.
    struct Shown {
        QString factText, answerText, feedbackMessage, progressText, videoState, videoFailure;
        std::optional<FactTrainer::AnswerResult> feedback;
        std::int64_t streak = 0, shieldMoment = 0, problems = 0, wrong = 0;
        bool failureLabel = false, failureVideo = false, slow = false, player = false;
        std::optional<MissionRunner::CoinPop> pop;
        int flybyStreak = 0;
    };
    [[nodiscard]] Shown current() const;
    void runnerChanged();
    void followVideo();

    ScreenContext context_;
    Environment env_;
    LookValue look_;
    QColor goldenColor_;
    QColor shieldColor_;
    std::unique_ptr<MissionRunner> runner_;
    Shown shown_;
    std::unique_ptr<VideoPlayer> player_;
    std::uint64_t playerGeneration_ = 0;
    QPointer<QObject> videoOutput_;
    int successFeedbacks_ = 0;
    int errorFeedbacks_ = 0;
};

}  // namespace vornabel
