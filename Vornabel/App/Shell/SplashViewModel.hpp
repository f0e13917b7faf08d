// The splash: a picture with one of three short muted clips over it. It ends
// once, on the clip's end, at once when the clip is missing, or after 7 s.
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/App/Platform/VideoPlayer.hpp"

namespace vornabel {

// Where the splash picture and clips are looked up.
struct SplashMedia {
    std::filesystem::path folder;

    static constexpr const char* kVideoNames[3] = {"SplashScreen-001", "SplashScreen-002", "SplashScreen-003"};
    static constexpr const char* kPictureName = "SplashScreen";

    // A clip's file, when it exists.
    [[nodiscard]] std::optional<std::filesystem::path> video(const char* name) const;
    [[nodiscard]] std::optional<std::filesystem::path> picture() const;
    // $VORNABEL_MEDIA_DIR, else share/vornabel/splash beside the program, else the source tree's resources.
    [[nodiscard]] static SplashMedia standard();
};

class SplashViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool didStart READ didStart NOTIFY changed)
    Q_PROPERTY(bool hasFinished READ hasFinished NOTIFY changed)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY changed)
    Q_PROPERTY(QUrl picture READ pictureUrl CONSTANT)

public:
    static constexpr double kLongestSplash = 7.0;

    SplashViewModel(std::function<void()> onFinished, SplashMedia media, quorin::MainExecutor& executor,
                    quorin::RandomSource& random, VideoPlayerFactory makePlayer, QObject* parent = nullptr);

    [[nodiscard]] bool didStart() const { return didStart_; }
    [[nodiscard]] bool hasFinished() const { return hasFinished_; }
    [[nodiscard]] bool hasPlayer() const { return player_ != nullptr; }
    [[nodiscard]] QUrl pictureUrl() const;
    [[nodiscard]] VideoPlayer* player() const { return player_.get(); }

    // The view appeared: starts once.
    Q_INVOKABLE void start();
    // The view hands over its video output.
    Q_INVOKABLE void attachVideoOutput(QObject* output);
    void playRandomVideo();
    // Runs the finish action the first time only.
    void finish();

signals:
    void changed();

private:
    std::function<void()> onFinished_;
    SplashMedia media_;
    quorin::MainExecutor& executor_;
    quorin::RandomSource& random_;
    VideoPlayerFactory makePlayer_;
    std::unique_ptr<VideoPlayer> player_;
    QObject* output_ = nullptr;
    bool didStart_ = false;
    bool hasFinished_ = false;
};

}  // namespace vornabel
