/*
 * Plays a video through QMediaPlayer and turns its end-of-media status into reachedEnd.
 * makeMediaVideoPlayer is the factory that view models receive.
 */
#include "Vornabel/App/Platform/VideoPlayer.hpp"

#include <QMediaPlayer>

namespace vornabel {
namespace {

class MediaVideoPlayer final : public VideoPlayer {
public:
    MediaVideoPlayer() {
        connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) emit reachedEnd();
        });
    }
    // Setting a new source replaces the one already playing, and play() then starts it.
    void playMuted(const QUrl& file) override {
        player_.setSource(file);
        player_.play();
    }
    void setVideoOutput(QObject* output) override { player_.setVideoOutput(output); }

private:
    QMediaPlayer player_;
};

}  // namespace

std::unique_ptr<VideoPlayer> makeMediaVideoPlayer() { return std::make_unique<MediaVideoPlayer>(); }

}  // namespace vornabel
