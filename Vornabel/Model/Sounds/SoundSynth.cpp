/*
 * Turns each Sound into WAV bytes. data picks a recipe of notes and noise bursts, render or noise
 * fills a double buffer and scales it to a peak, and wavData wraps the floats in a header. A note
 * is a list of decaying sine partials, which bell and ping build from one base frequency. Every
 * note and burst rings from its start to the end of the buffer, so only its decay sets how long it
 * is heard. Both random sources start from fixed seeds, so each call gives the same bytes.
 */
#include "Vornabel/Model/Sounds/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

namespace vornabel {

std::string_view soundName(Sound sound) {
    switch (sound) {
        case Sound::coin: return "coin";
        case Sound::softCoin: return "softCoin";
        case Sound::comeback: return "comeback";
        case Sound::tick: return "tick";
        case Sound::kaChing: return "kaChing";
        case Sound::purchase: return "purchase";
        case Sound::equip: return "equip";
        case Sound::trophy: return "trophy";
        case Sound::levelUp: return "levelUp";
        case Sound::popper: return "popper";
        case Sound::whoosh: return "whoosh";
        case Sound::shutter: return "shutter";
        case Sound::shield: return "shield";
    }
    return "";
}

// coin, softCoin and tick may ring four at once and every other sound two; SoundBank builds that
// many players.
int soundPoolSize(Sound sound) {
    switch (sound) {
        case Sound::coin:
        case Sound::softCoin:
        case Sound::tick: return 4;
        default: return 2;
    }
}

namespace SoundSynth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Truncates toward zero: 0.125 s × 44100 = 5512.5 gives 5512 samples.
std::int64_t sampleIndex(double seconds) { return static_cast<std::int64_t>(seconds * kSampleRate); }

// A linear congruential step; the top 24 bits give a value in [0, 1).
double nextUnit(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^24 give at most (2^24 − 1)/2^24, so 1 is never reached.
    return static_cast<double>(state >> 8) / 16777216.0;
}

std::vector<float> normalised(const std::vector<double>& buffer, double peak) {
    double largest = 0;
    for (double v : buffer) largest = std::max(largest, std::fabs(v));
    // A silent buffer gets scale 0 and stays silent instead of dividing by zero; otherwise the
    // loudest sample lands on ±peak, e.g. a largest value of 2.0 with peak 0.5 gives scale 0.25.
    const double scale = largest > 0 ? peak / largest : 0;
    std::vector<float> out;
    out.reserve(buffer.size());
    for (double v : buffer) out.push_back(static_cast<float>(v * scale));
    return out;
}

void putLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 0x1234 with two bytes writes 0x34 then 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

void putText(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

std::vector<Partial> bell(double f, double d) {
    // Partials at 1, 2, 3 and 4.2 times f, each quieter and shorter-lived than the one before; d
    // is the decay of the base partial.
    return {{f, 1.0, d}, {2 * f, 0.4, 0.7 * d}, {3 * f, 0.15, 0.5 * d}, {4.2 * f, 0.08, 0.3 * d}};
}

std::vector<Partial> ping(double f, double d) { return {{f, 1.0, d}, {2 * f, 0.3, 0.6 * d}, {2.76 * f, 0.15, 0.4 * d}}; }

std::vector<float> render(const std::vector<Note>& notes, const std::vector<NoiseBurst>& noise, double duration,
                          double peak) {
    // A negative duration gives an empty buffer, and every later loop then does nothing.
    const std::int64_t n = std::max<std::int64_t>(0, sampleIndex(duration));
    std::vector<double> buffer(static_cast<std::size_t>(n), 0.0);

    // Each partial follows a rotating phasor and a decay factor from one sample
    // to the next, taken exactly from sin, cos and exp every kResync samples, so
    // the drift stays far below what the 16-bit samples can show.
    constexpr std::int64_t kResync = 64;
    struct Phasor {
        double amplitude, decay, omega;
        double stepSin, stepCos, stepDecay;
        double s = 0, c = 1, e = 1;
    };
    for (const Note& note : notes) {
        const std::int64_t s = sampleIndex(note.start);
        // A note starting at or after the end of the buffer, or with no partials, adds nothing.
        if (s >= n || note.partials.empty()) continue;
        std::vector<Phasor> phasors;
        for (const Partial& p : note.partials) {
            const double omega = 2 * kPi * p.frequency;
            // Each sample the phasor turns by omega/44100 radians and the envelope shrinks by
            // exp(−1/(44100·decay)); for a decay of 0.03 s that factor is about 0.99924.
            phasors.push_back({p.amplitude, p.decay, omega, std::sin(omega / kSampleRate), std::cos(omega / kSampleRate),
                               std::exp(-(1.0 / kSampleRate) / p.decay)});
        }
        for (std::int64_t i = s; i < n; ++i) {
            const std::int64_t k = i - s;
            const double t = static_cast<double>(k) / kSampleRate;
            // A 2 ms linear rise, about 88 samples, so a note never starts with a jump: at k = 44
            // it is about 0.5.
            const double attack = std::min(t / 0.002, 1.0);
            double value = 0;
            // At k = 0 this sets s = 0, c = 1 and e = 1 exactly, so the stepped path below always
            // starts from exact values.
            if (k % kResync == 0) {
                for (auto& ph : phasors) {
                    ph.e = std::exp(-t / ph.decay);
                    ph.s = std::sin(ph.omega * t);
                    ph.c = std::cos(ph.omega * t);
                    value += ph.amplitude * ph.e * ph.s;
                }
            } else {
                for (auto& ph : phasors) {
                    // Angle addition: sin(a+b) = sin a cos b + cos a sin b. The new sine waits in
                    // s2 because the cosine update still needs the old one.
                    const double s2 = ph.s * ph.stepCos + ph.c * ph.stepSin;
                    ph.c = ph.c * ph.stepCos - ph.s * ph.stepSin;
                    ph.s = s2;
                    ph.e *= ph.stepDecay;
                    value += ph.amplitude * ph.e * ph.s;
                }
            }
            buffer[static_cast<std::size_t>(i)] += attack * value;
        }
    }

    // One random sequence runs through all bursts of a sound.
    std::uint32_t state = 625341585u;
    for (const NoiseBurst& burst : noise) {
        const std::int64_t s = sampleIndex(burst.start);
        if (s >= n) continue;
        for (std::int64_t i = s; i < n; ++i) {
            const double k = static_cast<double>(i - s);
            const double u = nextUnit(state);
            // Uniform noise in [−1, 1), times the amplitude and decaying from the burst's own
            // start; like a note, it runs to the end of the buffer.
            buffer[static_cast<std::size_t>(i)] += (2 * u - 1) * burst.amplitude * std::exp(-(k / kSampleRate) / burst.decay);
        }
    }

    const std::int64_t m = std::min<std::int64_t>(n, 220);
    // j counts back from the end: the last sample is multiplied by 0 and the one 219 before it by
    // 219/220. 220 samples are about 5 ms, and a shorter buffer fades over its whole length.
    for (std::int64_t j = 0; j < m; ++j)
        buffer[static_cast<std::size_t>(n - 1 - j)] *= static_cast<double>(j) / static_cast<double>(m);

    return normalised(buffer, peak);
}

std::vector<float> noise(double duration, double peak) {
    const std::int64_t n = std::max<std::int64_t>(0, sampleIndex(duration));
    std::vector<double> buffer(static_cast<std::size_t>(n), 0.0);
    // A seed different from render's, so this noise does not repeat the bursts' sequence.
    std::uint32_t state = 461845907u;
    double y = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        double e;
        // Rises as (x/0.35)² over the first 35 % (x = 0.175 gives 0.25, x = 0.35 gives 1), then
        // falls as a 1.6 power toward 0 at x = 1, which i < n never quite reaches.
        if (x < 0.35) {
            const double r = x / 0.35;
            e = r * r;
        } else {
            e = std::pow(1 - (x - 0.35) / 0.65, 1.6);
        }
        const double w = 2 * nextUnit(state) - 1;
        // A one-pole low-pass whose coefficient runs from 0.04 at the quiet ends to 0.26 at the
        // envelope's peak, so the noise is brightest when it is loudest.
        y = y + (w - y) * (0.22 * e + 0.04);
        buffer[static_cast<std::size_t>(i)] = e * y;
    }
    return normalised(buffer, peak);
}

std::vector<std::uint8_t> wavData(const std::vector<float>& samples) {
    // Two bytes per mono sample: 5512 samples give 11024 data bytes, a RIFF size of 11060 and
    // 11068 bytes in all.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    putLE(out, 36 + dataBytes, 4);
    putText(out, "WAVE");
    putText(out, "fmt ");
    putLE(out, 16, 4);
    putLE(out, 1, 2);
    putLE(out, 1, 2);
    putLE(out, kSampleRate, 4);
    putLE(out, kSampleRate * 2, 4);
    putLE(out, 2, 2);
    putLE(out, 16, 2);
    putText(out, "data");
    putLE(out, dataBytes, 4);
    for (float v : samples) {
        const float clamped = std::clamp(v, -1.0f, 1.0f);
        // After clamping, ±1 maps to ±32767; the cast truncates toward zero, so 0.5 gives 16383.
        const auto sample = static_cast<std::int16_t>(clamped * 32767.0f);
        // The uint16 cast keeps the two's complement bits, so −1 is written as 0xFF, 0xFF.
        putLE(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

std::vector<std::uint8_t> data(Sound sound) {
    switch (sound) {
        case Sound::coin:
            // render takes notes as {start, partials}, then bursts, then the duration in seconds
            // and the peak; the second note here starts 40 ms in.
            return wavData(render({{0, ping(1976, 0.03)}, {0.04, ping(2637, 0.045)}}, {}, 0.125, 0.5));
        case Sound::softCoin:
            return wavData(render({{0, {{1568, 1.0, 0.035}, {3136, 0.18, 0.02}}}}, {}, 0.1, 0.28));
        case Sound::comeback:
            return wavData(render({{0, bell(1047, 0.12)}, {0.12, bell(1568, 0.2)}}, {}, 0.46, 0.5));
        case Sound::tick:
            // Bursts list start, decay and amplitude in field order: start 0, decay 0.002 s,
            // amplitude 0.4.
            return wavData(render({{0, {{3200, 1.0, 0.006}}}}, {{0, 0.002, 0.4}}, 0.03, 0.22));
        case Sound::kaChing:
            return wavData(render({{0, {{520, 0.7, 0.018}}},
                                   {0.035, ping(1047, 0.22)},
                                   {0.035, ping(1319, 0.22)},
                                   {0.035, ping(1568, 0.22)},
                                   {0.035, ping(2093, 0.22)}},
                                  {{0, 0.012, 0.6}}, 0.62, 0.55));
        case Sound::purchase:
            return wavData(
                render({{0, bell(1047, 0.07)}, {0.09, bell(1319, 0.07)}, {0.18, bell(1568, 0.26)}}, {}, 0.56, 0.5));
        case Sound::equip:
            return wavData(render({{0, {{900, 1.0, 0.01}, {1800, 0.5, 0.006}}}}, {{0, 0.003, 0.5}}, 0.05, 0.38));
        case Sound::trophy:
            return wavData(
                render({{0, bell(1319, 0.1)}, {0.07, bell(1976, 0.24)}, {0.07, ping(3951, 0.05)}}, {}, 0.52, 0.45));
        case Sound::levelUp:
            return wavData(render({{0, bell(784, 0.08)},
                                   {0.1, bell(1047, 0.08)},
                                   {0.2, bell(1319, 0.09)},
                                   {0.3, bell(1568, 0.38)},
                                   {0.3, bell(784, 0.3)}},
                                  {}, 0.9, 0.5));
        case Sound::popper:
            return wavData(render({{0, {{180, 1.0, 0.025}}},
                                   {0.09, bell(1047, 0.06)},
                                   {0.16, bell(1319, 0.06)},
                                   {0.23, bell(1568, 0.07)},
                                   {0.3, bell(2093, 0.3)},
                                   {0.3, ping(3136, 0.06)}},
                                  {{0, 0.015, 0.9}}, 0.82, 0.55));
        case Sound::whoosh: return wavData(noise(0.75, 0.42));
        case Sound::shutter:
            return wavData(render({{0, {{1400, 0.6, 0.006}, {420, 0.5, 0.012}}},
                                   {0.075, {{1100, 0.5, 0.006}, {360, 0.5, 0.014}}}},
                                  {{0, 0.004, 0.8}, {0.075, 0.005, 0.7}}, 0.16, 0.42));
        case Sound::shield:
            return wavData(render({{0, bell(880, 0.16)},
                                   {0, bell(1319, 0.16)},
                                   {0.11, bell(1760, 0.26)},
                                   {0.11, ping(3520, 0.05)}},
                                  {}, 0.64, 0.45));
    }
    // Reached only for a value outside the listed cases; the bytes are then empty.
    return {};
}

}  // namespace SoundSynth
}  // namespace vornabel
