/*
 * Tests SoundSynth, which renders note and noise-burst recipes to float samples and packs them
 * into 16-bit mono 44.1 kHz WAV data. Helpers read little-endian header fields and samples. A
 * table fixes each sound's sample count, peak level and SHA-256 digest. The tests check the header
 * layout, the golden digests, the peak and the final sample, silent and late input, the shared
 * noise sequence, the clamping of samples, and the pool sizes. They also check that `render`
 * matches `referenceRender`, which evaluates the formula directly at every sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"

using namespace vornabel;

namespace {

// The top byte is widened to uint32 before the 24-bit shift, so it never shifts into the sign bit
// of an int.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Sample i starts at byte 44 + 2·i, right after the 44-byte header. The cast reads the two bytes
// as a signed two's-complement value.
std::int16_t sample(const std::vector<std::uint8_t>& b, std::size_t i) { return static_cast<std::int16_t>(u16(b, 44 + 2 * i)); }

struct SoundCase {
    Sound sound;
    // `samples` counts 16-bit samples. `peak` is the share of full scale that the loudest sample
    // reaches.
    std::size_t samples;
    double peak;
    const char* sha256;
};

// The files are part of what the player hears: any change of a recipe, the
// random sequence or the sample conversion shows up here.
const SoundCase kSounds[] = {
    {Sound::coin, 5512, 0.5, "3d1181c83cbd03e530f764307fcdff10f4ab7b70f2f964efda20800c3aa8c9e9"},
    {Sound::softCoin, 4410, 0.28, "7e2a23dd2d4d3516d0e0c95c4957829ad4dad16fc60f63caac03d4db88c734fc"},
    {Sound::comeback, 20286, 0.5, "e50b07affab9296b87b7a9f645456aa4f61910ddeb168e3d233d714c1975bc19"},
    {Sound::tick, 1323, 0.22, "8c97ca232333fef82253b0384536a2bc39b89f602b8a232f9cde0c86ff7a08eb"},
    {Sound::kaChing, 27342, 0.55, "b04617404301cf25d2672245320a18e12a299354cfc7729f4fcdce1eabe508d7"},
    {Sound::purchase, 24696, 0.5, "5a3ee60fda44cd7879062cc064ce88c97a41c1e9ad14059a13d57aada1b72d03"},
    {Sound::equip, 2205, 0.38, "6170b30f505ce3c17c05c87b70928c44057ff849b984dcd8b8254e7f4507a87b"},
    {Sound::trophy, 22932, 0.45, "df38c1596b6cf35ec2609336bc6ad36ba42aa53acbd2411be37415d019101232"},
    {Sound::levelUp, 39690, 0.5, "26d42007dadd465148810659d07cc2183ea198ba899d3842407c7664b0f7f0d5"},
    {Sound::popper, 36162, 0.55, "5b0fc9bf17c6197ab7761bb7d4b47262a1b53f89184ccffeb9b70721b10cf639"},
    {Sound::whoosh, 33075, 0.42, "cb802cec519c01d4d7cb9a378cb7053d740c80490b72f07ce6282a61d8283f9a"},
    {Sound::shutter, 7056, 0.42, "cef6302c2a2b2cf3bebf5322ee52a99e56f8c8cffe89db9ab942bf7bdec57675"},
    {Sound::shield, 28224, 0.45, "3f89c2410a447d9037d16422e8ee9458892b77d6cddd79a91fe1ced27224fa60"},
};

}  // namespace

TEST(SoundSynth, EveryFileHasTheCanonicalHeaderAndLength) {
    for (const auto& c : kSounds) {
        SCOPED_TRACE(std::string(soundName(c.sound)));
        const auto wav = SoundSynth::data(c.sound);
        // File size is the header plus two bytes per sample. For example, coin with 5512 samples
        // gives 44 + 11024 = 11068 bytes, as checked again below.
        ASSERT_EQ(wav.size(), 44 + 2 * c.samples);
        EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
        // The RIFF size leaves out its own 8-byte chunk header: 36 header bytes plus the data
        // bytes.
        EXPECT_EQ(u32(wav, 4), 36 + 2 * c.samples);
        EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
        // These are the standard PCM format fields: a 16-byte fmt chunk, format 1, one channel,
        // 44100 Hz, 88200 bytes per second (44100 × 2), 2-byte blocks and 16 bits per sample.
        EXPECT_EQ(u32(wav, 16), 16u);
        EXPECT_EQ(u16(wav, 20), 1);
        EXPECT_EQ(u16(wav, 22), 1);
        EXPECT_EQ(u32(wav, 24), 44100u);
        EXPECT_EQ(u32(wav, 28), 88200u);
        EXPECT_EQ(u16(wav, 32), 2);
        EXPECT_EQ(u16(wav, 34), 16);
        EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
        EXPECT_EQ(u32(wav, 40), 2 * c.samples);
    }
    EXPECT_EQ(SoundSynth::data(Sound::coin).size(), 11068u);
    // levelUp has 39690 samples, so 44 + 79380 = 79424 bytes.
    EXPECT_EQ(SoundSynth::data(Sound::levelUp).size(), 79424u);
}

TEST(SoundSynth, GoldenDigestsOfAllThirteenFiles) {
    for (const auto& c : kSounds) {
        SCOPED_TRACE(std::string(soundName(c.sound)));
        const auto wav = SoundSynth::data(c.sound);
        EXPECT_EQ(quorin::QuorinToken::sha256Hex(wav), c.sha256);
    }
}

TEST(SoundSynth, TonesEndOnZeroAndTheLoudestSampleIsThePeak) {
    for (const auto& c : kSounds) {
        SCOPED_TRACE(std::string(soundName(c.sound)));
        const auto wav = SoundSynth::data(c.sound);
        int largest = 0;
        for (std::size_t i = 0; i < c.samples; ++i) largest = std::max(largest, std::abs(int(sample(wav, i))));
        // The expected peak is truncated like every sample. For coin, 0.5 × 32767 = 16383.5
        // becomes 16383, within a tolerance of one.
        EXPECT_NEAR(largest, std::trunc(c.peak * 32767), 1);
        // Whoosh is the only case that does not end exactly on zero. Instead it starts on zero and
        // ends below 200.
        if (c.sound == Sound::whoosh) {
            EXPECT_EQ(sample(wav, 0), 0);  // the envelope starts at 0
            EXPECT_LT(std::abs(int(sample(wav, c.samples - 1))), 200);
        } else {
            EXPECT_EQ(sample(wav, c.samples - 1), 0);
        }
    }
    // A peak of 0.5 lands on ±16,383.
    const auto coin = SoundSynth::data(Sound::coin);
    int largest = 0;
    for (std::size_t i = 0; i < 5512; ++i) largest = std::max(largest, std::abs(int(sample(coin, i))));
    EXPECT_EQ(largest, 16383);
}

TEST(SoundSynth, SilenceAndLateNotesAddNothing) {
    // No partials, no bursts: scaled by 0 instead of dividing by zero.
    const auto silent = SoundSynth::render({{0, {}}}, {}, 0.01, 0.5);
    ASSERT_EQ(silent.size(), 441u);
    for (float v : silent) EXPECT_EQ(v, 0.0f);
    // A note and a burst that start at the end change nothing.
    const auto base = SoundSynth::render({{0, {{440, 1, 0.1}}}}, {}, 0.01, 0.5);
    // The second note and the burst start at 0.01 s, which is sample 441. That equals the length,
    // so their loops never run.
    const auto late = SoundSynth::render({{0, {{440, 1, 0.1}}}, {0.01, {{880, 1, 0.1}}}}, {{0.01, 0.1, 1}}, 0.01, 0.5);
    EXPECT_EQ(base, late);
    // Shorter than the fade: the whole sound fades, still ending on 0.
    const auto tiny = SoundSynth::render({{0, {{440, 1, 0.1}}}}, {}, 0.001, 0.5);
    ASSERT_EQ(tiny.size(), 44u);
    EXPECT_EQ(tiny.back(), 0.0f);
}

TEST(SoundSynth, NoiseBurstsContinueOneRandomSequence) {
    // The second burst of a pair differs from the same burst rendered alone.
    const auto pair = SoundSynth::render({}, {{0, 0.004, 0.8}, {0.005, 0.005, 0.7}}, 0.01, 1.0);
    const auto first = SoundSynth::render({}, {{0, 0.004, 0.8}}, 0.01, 1.0);
    const auto secondAlone = SoundSynth::render({}, {{0.005, 0.005, 0.7}}, 0.01, 1.0);
    ASSERT_EQ(pair.size(), first.size());
    bool differs = false;
    // Samples 220 to 399 lie inside the second burst, which starts at 0.005 × 44100 = 220.5,
    // truncated to 220.
    for (std::size_t i = 220; i < 400; ++i) differs |= std::fabs(pair[i] - first[i]) > 1e-6f && secondAlone[i] != 0;
    EXPECT_TRUE(differs);
}

TEST(SoundSynth, SamplesAreClampedAndTruncatedTowardZero) {
    // Each value is clamped to ±1, multiplied by 32767 and truncated toward zero. So 1.5 gives
    // 32767, −2 gives −32767 rather than −32768, 0.5 gives 16383, and 0.00003 gives about 0.98,
    // which becomes 0.
    const auto wav = SoundSynth::wavData({1.5f, -2.0f, 0.5f, -0.5f, 0.00003f});
    EXPECT_EQ(sample(wav, 0), 32767);
    EXPECT_EQ(sample(wav, 1), -32767);
    EXPECT_EQ(sample(wav, 2), 16383);
    EXPECT_EQ(sample(wav, 3), -16383);
    EXPECT_EQ(sample(wav, 4), 0);
}

TEST(SoundSynth, PoolSizes) {
    // These are the pool sizes that SoundBank fills, as seen in its tests with four coins and two
    // trophies.
    EXPECT_EQ(soundPoolSize(Sound::coin), 4);
    EXPECT_EQ(soundPoolSize(Sound::softCoin), 4);
    EXPECT_EQ(soundPoolSize(Sound::tick), 4);
    EXPECT_EQ(soundPoolSize(Sound::comeback), 2);
    EXPECT_EQ(soundPoolSize(Sound::trophy), 2);
}

namespace {

// The renderer's formula term by term, with sin and exp at every sample.
std::vector<float> referenceRender(const std::vector<SoundSynth::Note>& notes, double duration, double peak) {
    // The sample count and each note's start sample are truncated, as in the renderer. Each note
    // sounds from its start to the end of the buffer.
    const auto n = static_cast<std::int64_t>(duration * 44100);
    std::vector<double> buffer(static_cast<std::size_t>(n), 0.0);
    for (const auto& note : notes) {
        const auto s = static_cast<std::int64_t>(note.start * 44100);
        for (std::int64_t i = s; i < n; ++i) {
            const double t = static_cast<double>(i - s) / 44100;
            double value = 0;
            for (const auto& p : note.partials)
                value += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * 3.14159265358979323846 * p.frequency * t);
            // A 2 ms attack ramp scales the note's first 88.2 samples up from 0.
            buffer[static_cast<std::size_t>(i)] += std::min(t / 0.002, 1.0) * value;
        }
    }
    const auto m = std::min<std::int64_t>(n, 220);
    // j counts back from the last sample, so the last sample is multiplied by 0. For example, with
    // n = 441 and m = 220, sample 440 gets 0/220 and sample 221 gets 219/220.
    for (std::int64_t j = 0; j < m; ++j) buffer[static_cast<std::size_t>(n - 1 - j)] *= double(j) / double(m);
    double largest = 0;
    for (double v : buffer) largest = std::max(largest, std::fabs(v));
    std::vector<float> out;
    // Normalises so that the largest magnitude equals `peak`. An all-zero buffer is scaled by 0,
    // which avoids dividing by zero.
    for (double v : buffer) out.push_back(static_cast<float>(v * (largest > 0 ? peak / largest : 0)));
    return out;
}

}  // namespace

TEST(SoundSynth, TheStepwisePartialsGiveTheSameSamplesAsTheFormula) {
    // Notes unlike the recipes: high and low partials, fast and slow decays, late starts.
    quorin::ScriptedRandomSource random;
    for (int round = 0; round < 6; ++round) {
        std::vector<SoundSynth::Note> notes;
        for (int k = 0; k < 3; ++k) {
            SoundSynth::Note note{random.doubleInRange(0, 0.4), {}};
            for (int p = 0; p < 4; ++p)
                note.partials.push_back({random.doubleInRange(60, 9000), random.doubleInRange(0.05, 1.0),
                                         random.doubleInRange(0.002, 0.6)});
            notes.push_back(note);
        }
        // Both results pass through `wavData`, so the fast renderer only has to agree with the
        // formula after conversion to 16-bit samples.
        const auto fast = SoundSynth::wavData(SoundSynth::render(notes, {}, 0.8, 0.5));
        const auto exact = SoundSynth::wavData(referenceRender(notes, 0.8, 0.5));
        EXPECT_EQ(fast, exact) << "round " << round;
    }
}
