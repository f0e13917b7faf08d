// What the award screen needs of the platform, as interfaces: the looping player of the
// award video (QtMultimedia in the app), spoken announcements (an accessibility
// alert in the app) and the award video source. Tests put fakes in their place.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "Vornabel/Model/Award/VLAwardService.hpp"

namespace vornabel {

class AwardVideoPlayer {
public:
    virtual ~AwardVideoPlayer() = default;
    // A local file; the player repeats it without end once playing.
    virtual void load(const std::filesystem::path& file) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void play() = 0;
};

class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void announce(std::string_view text) = 0;
};

}  // namespace vornabel
