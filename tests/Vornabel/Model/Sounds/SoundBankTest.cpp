/*
 * Tests SoundBank, which keeps a pool of audio players for each sound and decides which player a
 * new play starts. The rig builds the bank from two lambdas: a player factory that counts every
 * call and returns nullptr on every failEvery-th call, and a switch that reports whether sound is
 * on. Tests play or preload sounds, then look inside `pool(s)` and cast its entries back to
 * FakePlayer to count restarts. Together they show that a pool grows to its size, then reuses a
 * finished player before it restarts the first one.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Sounds/SoundBank.hpp"

using namespace vornabel;

namespace {

// Records playback without any audio: `playing` stays true until a test clears it, so a player
// counts as finished only when the test says so.
struct FakePlayer final : AudioPlayer {
    bool playing = false;
    int starts = 0;
    [[nodiscard]] bool isPlaying() const override { return playing; }
    void playFromStart() override {
        playing = true;
        ++starts;
    }
};

struct SoundBankRig {
    bool enabled = true;
    int made = 0;
    // A value of 0 turns failures off, because `failEvery &&` skips the modulo. With 2, calls 2,
    // 4, … return nullptr.
    int failEvery = 0;  // every n-th player cannot be made
    SoundBank bank{[this](const std::vector<std::uint8_t>& wav) -> std::unique_ptr<AudioPlayer> {
                       // Every WAV handed to the factory must be longer than the 44-byte header,
                       // so it holds at least one sample.
                       EXPECT_GT(wav.size(), 44u);
                       ++made;
                       if (failEvery && made % failEvery == 0) return nullptr;
                       return std::make_unique<FakePlayer>();
                   },
                   [this] { return enabled; }};

    // Assumes the pool for `s` already exists, since the pointer from `pool(s)` is dereferenced
    // without a check.
    FakePlayer& player(Sound s, std::size_t i) { return static_cast<FakePlayer&>(*bank.pool(s)->at(i)); }
};

}  // namespace

TEST(SoundBank, AFifthCoinRestartsTheFirstPlayer) {
    SoundBankRig rig;
    // Each of the first four plays adds a new player, because every earlier one is still playing.
    for (int i = 0; i < 4; ++i) rig.bank.play(Sound::coin);
    ASSERT_EQ(rig.bank.pool(Sound::coin)->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rig.player(Sound::coin, i).starts, 1);
    rig.bank.play(Sound::coin);
    EXPECT_EQ(rig.player(Sound::coin, 0).starts, 2);
    EXPECT_EQ(rig.player(Sound::coin, 1).starts, 1);
    // A finished player is preferred over cutting the first one off.
    rig.player(Sound::coin, 2).playing = false;
    // Player 2 is now idle, so the sixth play restarts it and player 0 keeps two starts.
    rig.bank.play(Sound::coin);
    EXPECT_EQ(rig.player(Sound::coin, 2).starts, 2);
    EXPECT_EQ(rig.player(Sound::coin, 0).starts, 2);
}

TEST(SoundBank, AThirdTrophyRestartsTheFirstOfTwo) {
    SoundBankRig rig;
    // The trophy pool holds two players, so the third play restarts player 0.
    for (int i = 0; i < 3; ++i) rig.bank.play(Sound::trophy);
    ASSERT_EQ(rig.bank.pool(Sound::trophy)->size(), 2u);
    EXPECT_EQ(rig.player(Sound::trophy, 0).starts, 2);
    EXPECT_EQ(rig.player(Sound::trophy, 1).starts, 1);
}

TEST(SoundBank, SwitchedOffBuildsNothingAndOnReusesPools) {
    SoundBankRig rig;
    rig.enabled = false;
    // While sound is off, neither play nor preload builds a pool or synthesises anything.
    rig.bank.play(Sound::coin);
    rig.bank.preload({Sound::coin, Sound::softCoin});
    EXPECT_EQ(rig.bank.pool(Sound::coin), nullptr);
    EXPECT_EQ(rig.bank.synthesisCount(), 0);
    rig.enabled = true;
    rig.bank.preload({Sound::coin, Sound::softCoin, Sound::comeback});
    EXPECT_EQ(rig.bank.synthesisCount(), 3);
    EXPECT_EQ(rig.player(Sound::coin, 0).starts, 0);  // preloading does not play
    rig.enabled = false;
    // Switching off and on again keeps the pools already built.
    rig.enabled = true;
    rig.bank.play(Sound::coin);
    EXPECT_EQ(rig.bank.synthesisCount(), 3);  // synthesised once per run
    EXPECT_EQ(rig.player(Sound::coin, 0).starts, 1);
}

TEST(SoundBank, PlayersThatCannotBeMadeShortenThePool) {
    SoundBankRig rig;
    rig.failEvery = 2;
    // The coin pool is four players. Calls 2 and 4 fail, so the pool keeps the two players that
    // were made.
    rig.bank.play(Sound::coin);
    EXPECT_EQ(rig.bank.pool(Sound::coin)->size(), 2u);
    // No device at all: the pool is stored empty and stays silent without retrying.
    SoundBankRig silent;
    silent.failEvery = 1;
    silent.bank.play(Sound::shield);
    silent.bank.play(Sound::shield);
    EXPECT_TRUE(silent.bank.pool(Sound::shield)->empty());
    EXPECT_EQ(silent.made, 2);
    // Both plays together make two factory calls and one synthesis, so the empty pool is reused on
    // the second play.
    EXPECT_EQ(silent.bank.synthesisCount(), 1);
}
