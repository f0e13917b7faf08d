// Pools of prepared players per sound, so a sound can overlap itself. Each sound
// is synthesised once per run, on its first play or preload while sounds are on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Vornabel/Model/Sounds/SoundSynth.hpp"

namespace vornabel {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    // Rewinds to time 0 and plays.
    virtual void playFromStart() = 0;
};

class SoundBank {
public:
    // Makes a prepared player for WAV bytes; null when the platform cannot.
    using PlayerFactory = std::function<std::unique_ptr<AudioPlayer>(const std::vector<std::uint8_t>& wav)>;
    using EnabledCheck = std::function<bool()>;

    SoundBank(PlayerFactory factory, EnabledCheck isEnabled);

    void play(Sound sound);
    void preload(const std::vector<Sound>& sounds);
    [[nodiscard]] bool isEnabled() const { return isEnabled_(); }

    // Tests: the pool built so far (null when none), and how often a sound was synthesised.
    [[nodiscard]] const std::vector<std::unique_ptr<AudioPlayer>>* pool(Sound sound) const;
    [[nodiscard]] int synthesisCount() const { return synthesised_; }

private:
    std::vector<std::unique_ptr<AudioPlayer>>& players(Sound sound);

    PlayerFactory factory_;
    EnabledCheck isEnabled_;
    std::map<Sound, std::vector<std::unique_ptr<AudioPlayer>>> pools_;
    int synthesised_ = 0;
};

}  // namespace vornabel
