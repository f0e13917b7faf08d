// A muted video player that reports the end of playback. View models use this
// interface; the app plays through QtMultimedia and tests use a fake.
#pragma once

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

namespace vornabel {

class VideoPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // Starts playing the file with its sound off.
    virtual void playMuted(const QUrl& file) = 0;
    // Where the frames go: a QML VideoOutput.
    virtual void setVideoOutput(QObject* output) = 0;

signals:
    void reachedEnd();
};

using VideoPlayerFactory = std::function<std::unique_ptr<VideoPlayer>()>;

// QMediaPlayer without an audio output, so it is silent.
[[nodiscard]] std::unique_ptr<VideoPlayer> makeMediaVideoPlayer();

}  // namespace vornabel
