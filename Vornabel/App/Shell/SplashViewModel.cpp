/*
 * Finds the splash picture and clips on disk and runs the splash. start plays one clip chosen at
 * random and arms a kLongestSplash timer. Whichever comes first ends the splash: the clip's end, a
 * missing clip or player, or the timer. finish runs the finish action only once. The view's video
 * output may arrive before or after the player exists, so attachVideoOutput and playRandomVideo
 * both pass it on, and QPointer guards stop late callbacks from reaching a destroyed model.
 */
#include "Vornabel/App/Shell/SplashViewModel.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <cstdlib>

namespace vornabel {

std::optional<std::filesystem::path> SplashMedia::video(const char* name) const {
    const auto file = folder / (std::string(name) + ".mp4");
    std::error_code ec;
    // The error_code overload turns an unreadable path into "no clip" instead of an exception.
    if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> SplashMedia::picture() const {
    const auto file = folder / (std::string(kPictureName) + ".png");
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

SplashMedia SplashMedia::standard() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VORNABEL_MEDIA_DIR"); env && *env) return {std::filesystem::path(env) / "splash"};
    std::error_code ec;
    const std::filesystem::path beside =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share" / "vornabel" / "splash";
    if (std::filesystem::is_directory(beside, ec)) return {beside};
    // This last folder is not checked; if it is missing, there is simply no picture and no clip.
    return {std::filesystem::path(VORNABEL_SOURCE_DIR) / "resources" / "splash"};
}

SplashViewModel::SplashViewModel(std::function<void()> onFinished, SplashMedia media, quorin::MainExecutor& executor,
                                 quorin::RandomSource& random, VideoPlayerFactory makePlayer, QObject* parent)
    : QObject(parent),
      onFinished_(std::move(onFinished)),
      media_(std::move(media)),
      executor_(executor),
      random_(random),
      makePlayer_(std::move(makePlayer)) {}

QUrl SplashViewModel::pictureUrl() const {
    const auto file = media_.picture();
    return file ? QUrl::fromLocalFile(QString::fromStdString(file->string())) : QUrl();
}

void SplashViewModel::start() {
    if (didStart_) return;
    didStart_ = true;
    emit changed();
    playRandomVideo();
    QPointer<SplashViewModel> self(this);
    // The timer stays armed while the clip plays; the hasFinished_ flag makes whichever of it and
    // reachedEnd comes second do nothing.
    executor_.postAfter(kLongestSplash, [self] {
        if (self) self->finish();
    });
}

void SplashViewModel::playRandomVideo() {
    // The bound 3 matches the three entries of kVideoNames.
    const char* name = SplashMedia::kVideoNames[random_.nextBounded(3)];
    const auto file = media_.video(name);
    if (!file || !makePlayer_) {
        finish();
        return;
    }
    player_ = makePlayer_();
    if (!player_) {
        finish();
        return;
    }
    QPointer<SplashViewModel> self(this);
    // Queued, so finish, which releases the player, runs after the player's signal has returned.
    connect(player_.get(), &VideoPlayer::reachedEnd, this, [self] {
        if (self) self->finish();
    }, Qt::QueuedConnection);
    if (output_) player_->setVideoOutput(output_);
    player_->playMuted(QUrl::fromLocalFile(QString::fromStdString(file->string())));
    emit changed();
}

void SplashViewModel::attachVideoOutput(QObject* output) {
    output_ = output;
    if (player_) player_->setVideoOutput(output);
}

void SplashViewModel::finish() {
    if (hasFinished_) return;
    hasFinished_ = true;
    // The clip is not shown again: its decoder and frames go now, and it stops writing to the
    // view's video output before the view goes with the splash.
    if (player_) {
        player_->disconnect(this);
        player_->setVideoOutput(nullptr);
        // release() gives up ownership before deleteLater, so the unique_ptr never deletes the
        // player a second time.
        player_.release()->deleteLater();
    }
    emit changed();
    if (onFinished_) onFinished_();
}

}  // namespace vornabel
