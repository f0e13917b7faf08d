/*
 * Builds the mission screen's state from a MissionRunner and publishes it to QML. The constructor
 * loads the look, the armed expendables and the fetched progress, and passes the environment's
 * services to a new runner. It then warms the needed sounds and takes the first Shown snapshot
 * before it subscribes to runner changes. Each runner change goes through runnerChanged. That
 * method first makes or drops the video player, then compares a fresh Shown with the last one and
 * emits only the signals whose fields differ. Getters always read the runner live; Shown only
 * decides which signals fire.
 */
#include "Vornabel/Screens/Mission/MathViewModel.hpp"
#include "QuorinUI/QtText.hpp"

#include <QUrl>

#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Model/Award/VLAwardService.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Shell/VLCrashReports.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Mission/VLMathView.hpp"

namespace vornabel {
namespace {

using quorin::qs;


// Takes the item's first catalog color; an item with no colors falls back to Palette::gold, so
// these colors are never left unset.
QColor firstColor(std::string_view itemID) {
    const auto colors = ShopCatalog::shared().color(itemID);
    return colors.empty() ? Palette::gold : toQColor(colors.front());
}

}  // namespace

// The random source and the video adapter are function statics, so they outlive every Environment
// that points at them; the other pointers refer to shared singletons. makeTrainer stays empty,
// which selects the live trainer.
MathViewModel::Environment MathViewModel::appEnvironment() {
    static quorin::SystemRandomSource random;
    static AwardServiceMissionVideos videos(AwardService::shared(), QtMainExecutor::shared());
    Environment env;
    env.clock = &quorin::SystemClock::shared();
    env.executor = &QtMainExecutor::shared();
    env.random = &random;
    env.uuids = &quorin::RandomUuidSource::shared();
    env.calendar = quorin::IcuCalendar::current();
    env.trophyCalendar = quorin::IcuCalendar::iso8601Current();
    env.videos = &videos;
    env.makePlayer = makeMediaVideoPlayer;
    env.playSound = [](Sound sound) { VLSounds::shared().play(sound); };
    // The bank builds players only while sounds are on.
    env.warmUpSounds = [](const std::vector<Sound>& sounds) { VLSounds::shared().preload(sounds); };
    env.captureError = [](const std::exception& error) { VLCrashReports::capture(error); };
    // Read once here; progressText calls userLocaleName again only when an environment leaves this
    // empty.
    env.localeName = userLocaleName();
    return env;
}

MathViewModel::MathViewModel(const Profile& profile, const ScreenContext& context, Environment environment,
                             QObject* parent)
    : QObject(parent),
      context_(context),
      env_(std::move(environment)),
      goldenColor_(firstColor("fun.golden")),
      shieldColor_(firstColor("fun.shield")) {
    // The constructor needs context_.store to be set, because it is dereferenced here without a
    // check; submitAnswer and abortMission do check it.
    StoreContext& store = *context_.store;
    look_ = LookValue(Look::load(profile, store, ShopCatalog::shared()));
    const auto armed = Expendables::armed(profile.id, store);
    // Both the progress and its loaded flag go to the runner; errors met while fetching are
    // reported through captureError.
    const auto fetched = MissionStart::fetchProgress(profile, store, *env_.uuids, env_.captureError);

    MissionServices services;
    services.clock = env_.clock;
    services.executor = env_.executor;
    services.random = env_.random;
    services.uuids = env_.uuids;
    services.calendar = env_.calendar.get();
    services.trophyCalendar = env_.trophyCalendar.get();
    services.videos = env_.videos;
    services.makeTrainer = env_.makeTrainer;
    services.captureError = env_.captureError;
    // An empty name leaves the services' own locale default in place.
    if (!env_.localeName.empty()) services.localeName = env_.localeName;
    runner_ = std::make_unique<MissionRunner>(profile, fetched.progress, *context_.router, armed, env_.playSound,
                                              std::move(services), fetched.loaded);
    // Warms only the sounds MissionStart picks for the armed items; an environment without
    // warmUpSounds skips this.
    if (env_.warmUpSounds) env_.warmUpSounds(MissionStart::soundsToWarm(armed));
    // The snapshot is taken before the callback is set, so the first runnerChanged compares
    // against the starting state instead of re-emitting every signal.
    shown_ = current();
    runner_->setOnChange([this] { runnerChanged(); });
}

// Clears the callback first, because the lambda captures this and must not reach a view model that
// is being torn down.
MathViewModel::~MathViewModel() { runner_->setOnChange({}); }

// The string fields come from the same getters QML calls, so the snapshot matches what QML would
// read.
MathViewModel::Shown MathViewModel::current() const {
    Shown s;
    s.factText = factText();
    s.answerText = answerText();
    s.feedbackMessage = feedbackMessage();
    s.progressText = progressText();
    s.videoState = videoState();
    s.videoFailure = videoFailureMessage();
    s.feedback = runner_->answerFeedback();
    s.streak = runner_->streak();
    s.shieldMoment = runner_->shieldMoment();
    s.problems = runner_->problemsAnsweredThisMission();
    s.wrong = runner_->wrongAnswerCount();
    s.failureLabel = runner_->showFailureLabel();
    s.failureVideo = runner_->showFailureVideo();
    s.slow = flybySlow();
    s.player = player_ != nullptr;
    s.pop = runner_->coinPop();
    s.flybyStreak = flybyStreak();
    return s;
}

// followVideo runs first, so the new snapshot's player flag reflects a player just made or
// dropped.
void MathViewModel::runnerChanged() {
    followVideo();
    const Shown now = current();
    const Shown before = std::exchange(shown_, now);
    if (now.factText != before.factText) emit factTextChanged();
    if (now.answerText != before.answerText) emit answerTextChanged();
    if (now.feedbackMessage != before.feedbackMessage) emit feedbackMessageChanged();
    if (now.feedback != before.feedback) emit answerFeedbackChanged();
    if (now.streak != before.streak) emit streakChanged();
    if (now.shieldMoment != before.shieldMoment) emit shieldMomentChanged();
    if (now.failureLabel != before.failureLabel) emit showFailureLabelChanged();
    if (now.failureVideo != before.failureVideo) emit showFailureVideoChanged();
    // Any change of the wrong count, in either direction, counts as one error feedback.
    if (now.wrong != before.wrong) {
        ++errorFeedbacks_;
        emit wrongAnswerCountChanged();
    }
    if (now.progressText != before.progressText) emit progressTextChanged();
    if (now.pop != before.pop) emit coinPopChanged();
    if (now.flybyStreak != before.flybyStreak || now.slow != before.slow) emit flybyChanged();
    // Three fields share this signal because videoState, videoFailureMessage and hasVideoPlayer
    // all notify through it.
    if (now.videoState != before.videoState || now.videoFailure != before.videoFailure || now.player != before.player)
        emit videoStateChanged();
    // Last: the correct-answer effects read the fields above.
    if (now.problems != before.problems) {
        ++successFeedbacks_;
        emit problemsAnsweredChanged();
    }
}

// Keeps one player per video generation. With no file, the player is dropped. With the same
// generation and a live player, the player is kept. A new generation replaces the old player, and
// its reachedEnd connection goes with it. Example: generation 3 is playing and the runner moves to
// 4, so a new player is made and its end reports 4. If makePlayer yields null, the next change
// retries, because player_ is still empty.
void MathViewModel::followVideo() {
    const auto& file = runner_->videoFile();
    if (!file) {
        player_.reset();
        return;
    }
    if (player_ && playerGeneration_ == runner_->videoGeneration()) return;
    playerGeneration_ = runner_->videoGeneration();
    player_ = env_.makePlayer ? env_.makePlayer() : nullptr;
    if (!player_) return;
    const auto generation = playerGeneration_;
    // The generation is captured by value, so the runner receives the generation this player was
    // made for, not whatever is current when the video ends.
    connect(player_.get(), &VideoPlayer::reachedEnd, this, [this, generation] { runner_->videoPlayedToEnd(generation); });
    // A player made before QML hands in its output receives it later through setVideoOutput.
    if (videoOutput_) player_->setVideoOutput(videoOutput_);
    player_->playMuted(QUrl::fromLocalFile(qs(*file)));
}

QString MathViewModel::planetItemId() const { return qs(look_.look().item(ShopSlot::planet).id); }

FlybyLookValue MathViewModel::flybyLook() const {
    if (!runner_->isGolden()) return FlybyLookValue(look_.look().flyby(std::nullopt, false));
    // A golden mission passes the first catalog color of "fun.golden" and true, so the trail is
    // always drawn.
    return FlybyLookValue(look_.look().flyby(ShopCatalog::shared().color("fun.golden").front(), true));
}

QString MathViewModel::factText() const { return qs(runner_->factText()); }
// Reads the runner's solution text, and QML refreshes it only on factTextChanged.
QString MathViewModel::questionText() const { return qs(runner_->solutionText()); }
QString MathViewModel::answerText() const { return qs(runner_->answerText()); }
// Writes straight to the runner; answerTextChanged fires later, from runnerChanged, once the
// runner reports the change.
void MathViewModel::setAnswerText(const QString& text) { runner_->setAnswerText(text.toStdString()); }
QString MathViewModel::feedbackMessage() const { return qs(runner_->feedbackMessage()); }

QColor MathViewModel::feedbackColor() const {
    const auto& feedback = runner_->answerFeedback();
    // With no feedback, the color is transparent, which matches isPulsing being false.
    if (!feedback) return Qt::transparent;
    switch (*feedback) {
    case FactTrainer::AnswerResult::good: return Palette::mint;
    case FactTrainer::AnswerResult::slow: return Palette::amber;
    case FactTrainer::AnswerResult::wrong: return Palette::rose;
    }
    return Qt::transparent;
}

QString MathViewModel::streakText() const {
    return QStringLiteral("\u2605 ") + QString::number(runner_->streak()) + QStringLiteral(" in a row");
}

// Example: 3 answered in a 10-problem mission gives 0.3.
double MathViewModel::progress() const {
    return static_cast<double>(runner_->problemsAnsweredThisMission()) / static_cast<double>(runner_->missionSize());
}

QString MathViewModel::progressText() const {
    // Example: 3 answered of 10 gives "3 of 10 · " followed by the coin text for coinsSoFar in
    // this locale.
    const auto locale = env_.localeName.empty() ? userLocaleName() : env_.localeName;
    return qs(std::to_string(runner_->problemsAnsweredThisMission()) + " of " + std::to_string(runner_->missionSize()) +
              " \u00B7 " + coinText(runner_->coinsSoFar(), false, locale));
}

// Example: an answer that extends the streak to 5 gives 5, and a wrong answer after it gives 0, so
// the fly-by sees a streak only on the answer that grew it.
int MathViewModel::flybyStreak() const { return runner_->didExtendStreak() ? static_cast<int>(runner_->streak()) : 0; }
bool MathViewModel::flybySlow() const { return runner_->lastAnswerResult() == FactTrainer::AnswerResult::slow; }

// QML compares these exact strings; the empty string at the end is reached only by a value outside
// the four cases.
QString MathViewModel::videoState() const {
    switch (runner_->videoState()) {
    case MissionRunner::VideoLoadState::idle: return QStringLiteral("idle");
    case MissionRunner::VideoLoadState::loading: return QStringLiteral("loading");
    case MissionRunner::VideoLoadState::loaded: return QStringLiteral("loaded");
    case MissionRunner::VideoLoadState::failed: return QStringLiteral("failed");
    }
    return {};
}

QString MathViewModel::videoFailureMessage() const { return qs(runner_->videoFailureMessage()); }

void MathViewModel::submitAnswer() {
    // Without a store, the press does nothing.
    if (context_.store) runner_->submitAnswer(*context_.store);
}

void MathViewModel::abortMission() {
    if (context_.store) runner_->finishMath(*context_.store, true);
}

// The QPointer turns null if the output is destroyed; a null output is remembered but not passed
// to the current player.
void MathViewModel::setVideoOutput(QObject* output) {
    videoOutput_ = output;
    if (player_ && output) player_->setVideoOutput(output);
}

}  // namespace vornabel
