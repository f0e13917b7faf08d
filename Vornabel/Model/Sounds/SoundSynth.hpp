// The game's sound effects are synthesised at run time: decaying sine partials
// and noise bursts rendered to 16-bit mono WAV bytes, the same bytes on every run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vornabel {

enum class Sound { coin, softCoin, comeback, tick, kaChing, purchase, equip, trophy, levelUp, popper, whoosh, shutter, shield };

inline constexpr std::array<Sound, 13> kAllSounds = {
    Sound::coin,   Sound::softCoin, Sound::comeback, Sound::tick,   Sound::kaChing, Sound::purchase, Sound::equip,
    Sound::trophy, Sound::levelUp,  Sound::popper,   Sound::whoosh, Sound::shutter, Sound::shield};

[[nodiscard]] std::string_view soundName(Sound sound);
// How many copies of a sound may ring at once.
[[nodiscard]] int soundPoolSize(Sound sound);

namespace SoundSynth {

inline constexpr int kSampleRate = 44100;

struct Partial {
    double frequency;  // Hz
    double amplitude;  // linear gain
    double decay;      // seconds, time constant
};

struct Note {
    double start;  // seconds
    std::vector<Partial> partials;
};

struct NoiseBurst {
    double start;
    double decay;
    double amplitude;
};

[[nodiscard]] std::vector<Partial> bell(double f, double d);
[[nodiscard]] std::vector<Partial> ping(double f, double d);

// Sums the notes and bursts, fades the last 5 ms and scales the loudest sample to `peak`.
[[nodiscard]] std::vector<float> render(const std::vector<Note>& notes, const std::vector<NoiseBurst>& noise,
                                        double duration, double peak);
// Low-passed noise under a rise-and-fall envelope.
[[nodiscard]] std::vector<float> noise(double duration, double peak);
// A canonical 44-byte RIFF header and 16-bit little-endian samples.
[[nodiscard]] std::vector<std::uint8_t> wavData(const std::vector<float>& samples);
[[nodiscard]] std::vector<std::uint8_t> data(Sound sound);

}  // namespace SoundSynth
}  // namespace vornabel
