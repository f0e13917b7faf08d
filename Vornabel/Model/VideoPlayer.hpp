// A video player as the game's screens drive it. The app plays through
// QtMultimedia; tests hand in a fake, so the mission's video states can be
// checked without decoding anything.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vornabel {

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void setMuted(bool muted) = 0;
    virtual void play() = 0;
    // Called on the main thread each time the current item reaches its end.
    virtual void setOnPlayedToEnd(std::function<void()> action) = 0;
};

// Makes a player for a local video file; null when the platform cannot.
using VideoPlayerFactory = std::function<std::shared_ptr<VideoPlayer>(const std::string& file)>;

}  // namespace vornabel
