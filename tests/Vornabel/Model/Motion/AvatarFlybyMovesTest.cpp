/*
 * Tests how a flyby move is picked and how its keyframes run. AvatarFlyby::move applies fixed
 * rules first (a trigger below 1, then the streak, then the slow flag) and otherwise takes the
 * next move from a deck of eight. The deck is reshuffled per seed and cycle, and its first two
 * moves may be exchanged at a cycle boundary. AvatarFlyby::keyframes turns a move into six tracks
 * whose poses, lengths and endings are checked against one fixed geometry. A last test ties each
 * move to its cheer list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Vornabel/Model/Motion/AvatarFlybyMoves.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

using namespace vornabel;
using Move = AvatarFlyby::Move;

namespace {

// Streak 0 and slow false leave only the deck to decide, so the result for trigger t sits at index
// t − 1; triggers 1…32 give four cycles of eight.
std::vector<Move> flights(std::uint64_t seed, std::int64_t first, std::int64_t last) {
    std::vector<Move> moves;
    for (std::int64_t t = first; t <= last; ++t) moves.push_back(AvatarFlyby::move(t, 0, false, seed));
    return moves;
}

// Takes the moves by value so the sort leaves the caller's vector alone. The deck copy is not
// sorted, so this is true only while unshuffledDeck itself lists its moves in ascending Move
// order.
bool isDeckPermutation(std::vector<Move> moves) {
    std::vector<Move> deck(AvatarFlyby::unshuffledDeck.begin(), AvatarFlyby::unshuffledDeck.end());
    std::sort(moves.begin(), moves.end());
    return moves == deck;
}

// A seed whose second cycle would open with the move that closed the first.
std::uint64_t seedNeedingTheExchange() {
    // Counts up from seed 0 and returns the first seed whose cycle-1 shuffle opens with the move
    // that ends its cycle-0 shuffle.
    for (std::uint64_t seed = 0;; ++seed)
        if (AvatarFlyby::shuffledDeck(seed, 1).front() == AvatarFlyby::shuffledDeck(seed, 0).back()) return seed;
}

}  // namespace

// The cases follow the rules in priority order. The trigger is checked first, then a streak of 5
// or 10 (which beats the slow flag), then slow (stroll). A streak of 4 or −5 falls through to the
// slow flag.
TEST(AvatarFlybyMove, RulesInOrder) {
    struct Case {
        std::int64_t trigger, streak;
        bool slow;
        std::uint64_t seed;
        Move expected;
    };
    const Case cases[] = {
        {0, 5, true, 7, Move::dash},  // a trigger below 1 wins over everything
        {-4, 10, false, 99, Move::dash},
        {3, 5, true, 7, Move::victory},  // a fifth streak step wins over the slow flag
        {3, 10, false, 7, Move::victory},
        {3, 4, true, 7, Move::stroll},
        {3, -5, true, 7, Move::stroll},  // only positive streaks count
    };
    // The trigger and streak are streamed into the message so a failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(AvatarFlyby::move(c.trigger, c.streak, c.slow, c.seed), c.expected)
            << "trigger " << c.trigger << " streak " << c.streak;
    // With no streak and no slow flag every flight comes from the deck, so victory must never
    // appear for triggers 1…40.
    for (std::int64_t trigger = 1; trigger <= 40; ++trigger)
        EXPECT_NE(AvatarFlyby::move(trigger, 0, false, 12345), Move::victory);
}

// Checks 500 seeds over four cycles each, that is 32 flights per seed.
TEST(AvatarFlybyMove, EveryCycleFliesTheWholeDeckWithoutRepeatingAcrossCycles) {
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        const auto moves = flights(seed, 1, 32);
        for (int cycle = 0; cycle < 4; ++cycle) {
            // Cycle c covers flights c·8 … c·8 + 7, which are triggers c·8 + 1 … c·8 + 8.
            const std::vector<Move> part(moves.begin() + cycle * 8, moves.begin() + cycle * 8 + 8);
            ASSERT_TRUE(isDeckPermutation(part)) << "seed " << seed << " cycle " << cycle;
            if (cycle > 0) {
                // Across a cycle boundary the same move never flies twice in a row.
                EXPECT_NE(part.front(), moves[cycle * 8 - 1]) << "seed " << seed << " cycle " << cycle;
                const std::vector<Move> before(moves.begin() + (cycle - 1) * 8, moves.begin() + cycle * 8);
                // A cycle also never repeats the whole order of the cycle before it.
                EXPECT_NE(part, before) << "seed " << seed << " cycle " << cycle;
            }
        }
        // Building the flights a second time with the same seed must give an identical list.
        EXPECT_EQ(flights(seed, 1, 32), moves);  // the same seed always gives the same flights
    }
}

TEST(AvatarFlybyMove, TheExchangeHoldsForTheWholeCycle) {
    // Uses a seed where the plain shuffle would repeat a move across the boundary, so the exchange
    // has to happen.
    const std::uint64_t seed = seedNeedingTheExchange();
    // This is the cycle-1 order before any exchange; trigger 9 is the first flight of cycle 1.
    const auto plain = AvatarFlyby::shuffledDeck(seed, 1);
    // Flight 9 takes the second move and flight 10 the first: both fly, neither twice.
    EXPECT_EQ(AvatarFlyby::move(9, 0, false, seed), plain[1]);
    EXPECT_EQ(AvatarFlyby::move(10, 0, false, seed), plain[0]);
    // After the swapped pair the order is untouched: trigger 11 takes plain[2], and so on up to
    // trigger 16, which takes plain[7].
    for (std::int64_t trigger = 11; trigger <= 16; ++trigger)
        EXPECT_EQ(AvatarFlyby::move(trigger, 0, false, seed), plain[static_cast<std::size_t>(trigger - 9)]);
    // The first cycle is never exchanged.
    EXPECT_EQ(AvatarFlyby::deck(seed, 0), AvatarFlyby::shuffledDeck(seed, 0));
}

// Rule moves still use up a deck slot. Victory at trigger 3 and stroll at trigger 4 take positions
// 2 and 3, so trigger 5 flies deck[4], not deck[2].
TEST(AvatarFlybyMove, AVictoryOrStrollUsesUpItsDeckPosition) {
    const std::uint64_t seed = 2024;
    // deck() is the cycle's order after any exchange; for cycle 0 it equals the plain shuffle.
    const auto deck = AvatarFlyby::deck(seed, 0);
    EXPECT_EQ(AvatarFlyby::move(3, 5, false, seed), Move::victory);
    EXPECT_EQ(AvatarFlyby::move(4, 0, true, seed), Move::stroll);
    EXPECT_EQ(AvatarFlyby::move(5, 0, false, seed), deck[4]);
}

TEST(AvatarFlybyMove, TheShuffleIsFisherYatesFromTheFront) {
    // Seed 0, cycle 0: the draws below 8, 7, …, 2 from SplitMix64(0) fix the order.
    SplitMix64 g(0);
    // Rebuilds the shuffle by hand. Step i swaps position i with i + g.next(8 − i), so the last
    // step (i = 6) picks between positions 6 and 7.
    AvatarFlyby::Deck expected = AvatarFlyby::unshuffledDeck;
    for (std::size_t i = 0; i < 7; ++i) std::swap(expected[i], expected[i + g.next(8 - i)]);
    EXPECT_EQ(AvatarFlyby::shuffledDeck(0, 0), expected);
    // Cycle c seeds with seed + c × 0x9E3779B9.
    EXPECT_EQ(AvatarFlyby::shuffledDeck(5, 3), AvatarFlyby::shuffledDeck(5 + 3 * 0x9E3779B9ULL, 0));
}

namespace {

// Only scale and spin are compared against this value; x, y and opacity are always checked.
constexpr double kAny = -1e9;  // a value the case does not pin

// With the defaults, A = 1000·0.5 + 200 = 700 and B = 200·0.4 = 80.
struct Geometry {
    double S = 200, W = 1000;
    double A() const { return W * 0.5 + S; }
    double B() const { return S * 0.4; }
};

}  // namespace

// Each move's total length and the pose it holds after it ends, with A = 700.
TEST(AvatarFlybyKeyframes, LengthsAndEndingsOfEveryMove) {
    const Geometry g;
    struct Case {
        Move move;
        double duration;
        AvatarFlyby::Pose end;
    };
    const double A = g.A();
    const Case cases[] = {
        {Move::dash, 0.8, {A, 0, 1, 360, 1, 1}},         {Move::cartwheel, 0.9, {A, 0, 1, 720, 1, 1}},
        {Move::hop, 1.2, {A, 0, 1, 0, 1, 1}},            {Move::zipBack, 0.6, {-A, 0, 1, 0, -1, 1}},
        {Move::peek, 1.5, {0, 1.15 * g.S, 1, 0, 1, 1}},  {Move::loop, 1.28, {A, 0, 1, 360, 1, 1}},
        {Move::wobble, 1.0, {A, 0, 1, 0, 1, 1}},         {Move::zoom, 0.9, {0, 0, 1.5, 360, 1, 0}},
        {Move::stroll, 1.6, {A, 0, 1, 0, 1, 1}},         {Move::victory, 1.4, {A, 0, 1.15, 720, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto tl = AvatarFlyby::keyframes(c.move, g.S, g.W);
        const std::string name(AvatarFlyby::name(c.move));
        EXPECT_NEAR(tl.duration(), c.duration, 1e-9) << name;
        // Sampling 5 s past the end checks that every track holds its final value.
        const auto end = tl.pose(tl.duration() + 5);
        EXPECT_NEAR(end.x, c.end.x, 1e-9) << name;
        EXPECT_NEAR(end.y, c.end.y, 1e-9) << name;
        EXPECT_NEAR(end.scale, c.end.scale, 1e-9) << name;
        EXPECT_NEAR(end.spin, c.end.spin, 1e-9) << name;
        EXPECT_NEAR(end.facing, c.end.facing, 1e-9) << name;
        EXPECT_NEAR(end.opacity, c.end.opacity, 1e-9) << name;
        // Out of sight at the end: beyond a side, below the band or transparent.
        const bool outside = std::abs(end.x) >= g.W / 2 + g.S / 2 || end.y >= g.S || end.opacity == 0;
        EXPECT_TRUE(outside) << name;
        // Every track opens with a jump, so a flight starts the same whatever came before.
        for (const auto* track : {&tl.x, &tl.y, &tl.spin, &tl.scale, &tl.facing, &tl.opacity}) {
            ASSERT_FALSE(track->keyframes().empty()) << name;
            EXPECT_EQ(track->keyframes().front().kind, Keyframe::Kind::jump) << name;
        }
        // Before the flight the avatar rests, invisible.
        EXPECT_EQ(tl.pose(-0.01), AvatarFlyby::rest) << name;
    }
}

// The timeline's length is that of its longest track; shorter tracks such as peek's spin and
// loop's y finish early and hold.
TEST(AvatarFlybyKeyframes, TheLongestTracksSetTheLength) {
    const Geometry g;
    const auto peek = AvatarFlyby::keyframes(Move::peek, g.S, g.W);
    EXPECT_NEAR(peek.y.duration(), 1.5, 1e-12);
    EXPECT_LT(peek.spin.duration(), 1.5);
    const auto loop = AvatarFlyby::keyframes(Move::loop, g.S, g.W);
    EXPECT_NEAR(loop.x.duration(), 1.28, 1e-12);
    EXPECT_LT(loop.y.duration(), 1.28);
    const auto zoom = AvatarFlyby::keyframes(Move::zoom, g.S, g.W);
    for (const auto* track : {&zoom.scale, &zoom.spin, &zoom.opacity}) EXPECT_NEAR(track->duration(), 0.9, 1e-12);
    // Peek and zoom never leave the middle: their x track is one jump to 0.
    for (const auto& tl : {peek, zoom}) {
        ASSERT_EQ(tl.x.keyframes().size(), 1u);
        EXPECT_EQ(tl.x.keyframes()[0], Keyframe::jump(0));
    }
}

// Poses at chosen times with S = 200 and B = 80. For hop, x runs linearly from −700 to 700 over
// 1.2 s, so at 0.2 s it is −700 + 1400/6 ≈ −466.67, while y bounces to −90.
TEST(AvatarFlybyKeyframes, KeyPosesAlongTheWay) {
    const Geometry g;
    const double S = g.S, B = g.B();
    struct Case {
        Move move;
        double t;
        double x, y, scale, spin, opacity;
    };
    const double A = g.A();
    const Case cases[] = {
        {Move::dash, 0, -A, 0, 1, 0, 1},
        {Move::dash, 0.4, 0, 0, 1, 180, 1},
        {Move::loop, 0.4, 0, 0, 1, 0, 1},  // the loop: right, up, left, down
        {Move::loop, 0.52, B, -B, 1, 90, 1},
        {Move::loop, 0.64, 0, -2 * B, 1, 180, 1},
        {Move::loop, 0.76, -B, -B, 1, 270, 1},
        {Move::loop, 0.88, 0, 0, 1, 360, 1},
        {Move::hop, 0.2, -A + 2 * A / 6, -0.45 * S, 1.06, 0, 1},
        {Move::hop, 0.4, -A + 4 * A / 6, 0, 0.94, 0, 1},
        {Move::hop, 1.0, -A + 10 * A / 6, -0.45 * S, 1.06, 0, 1},
        {Move::peek, 0, 0, 1.15 * S, 1, 0, 1},
        {Move::peek, 0.35, 0, -0.05 * S, 1, 0, 1},
        {Move::peek, 0.5, 0, -0.05 * S, 1, -12, 1},
        {Move::peek, 0.8, 0, -0.05 * S, 1, 12, 1},
        {Move::peek, 1.2, 0, -0.05 * S, 1, 0, 1},
        {Move::zoom, 0, 0, 0, 0.15, 0, 1},
        {Move::zoom, 0.55, 0, 0, kAny, kAny, 1},    // fully visible until 0.55 s …
        {Move::zoom, 0.725, 0, 0, kAny, kAny, 0.5},  // … then fading out linearly
        {Move::victory, 0.7, 0, -0.5 * S, 1.15, 360, 1},
        {Move::cartwheel, 0.45, 0, -0.2 * S, 1, 360, 1},
        {Move::wobble, 0.125, -A + 0.25 * A, 0, 1, -18, 1},
        {Move::stroll, 0.4, -A + 0.5 * A, 0, 1, 7, 1},
    };
    for (const Case& c : cases) {
        // Builds a fresh timeline for each case and samples it at c.t.
        const auto p = AvatarFlyby::keyframes(c.move, g.S, g.W).pose(c.t);
        const std::string what = std::string(AvatarFlyby::name(c.move)) + " at " + std::to_string(c.t);
        // Positions use a looser tolerance (1e-6) than scale, spin and opacity (1e-9).
        EXPECT_NEAR(p.x, c.x, 1e-6) << what;
        EXPECT_NEAR(p.y, c.y, 1e-6) << what;
        // kAny marks a value the case leaves open; zoom's cases use it for scale and spin and
        // check only the fade. From 0.55 s to 0.9 s the fade gives (0.725 − 0.55) / (0.9 − 0.55) =
        // 0.5 at 0.725 s.
        if (c.scale != kAny) {
            EXPECT_NEAR(p.scale, c.scale, 1e-9) << what;
        }
        if (c.spin != kAny) {
            EXPECT_NEAR(p.spin, c.spin, 1e-9) << what;
        }
        EXPECT_NEAR(p.opacity, c.opacity, 1e-9) << what;
    }
}

// Stroll and victory have their own cheer lists, and every move in the deck uses the everyday
// list.
TEST(AvatarFlybyKeyframes, CheerListsFollowTheMove) {
    EXPECT_EQ(AvatarFlyby::cheerList(Move::stroll), CheerList::stroll);
    EXPECT_EQ(AvatarFlyby::cheerList(Move::victory), CheerList::victory);
    for (Move m : AvatarFlyby::unshuffledDeck) EXPECT_EQ(AvatarFlyby::cheerList(m), CheerList::everyday);
}
