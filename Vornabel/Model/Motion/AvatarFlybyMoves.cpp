/*
 * Picks the avatar's flyby move for each trigger and builds its animation. `move` gives dash
 * before the first trigger, victory on every fifth streak and stroll for slow answers. Otherwise
 * it reads slot (trigger−1) mod 8 of a deck reshuffled for each run of eight triggers. `deck`
 * makes sure a run does not open with the move that ended the previous one. `keyframes` turns a
 * move into six tracks scaled by the avatar size S and the width W. `Timeline::pose` samples those
 * tracks at one time, and `duration` is the longest track.
 */
#include "Vornabel/Model/Motion/AvatarFlybyMoves.hpp"

#include <algorithm>
#include <utility>

#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

namespace vornabel {

namespace {

using K = Keyframe;
using Move = AvatarFlyby::Move;

// The cycle number is multiplied by this stride and added to the deck seed, so each cycle seeds
// the generator differently. The sum wraps, since it is unsigned.
constexpr std::uint64_t kCycleStride = 0x9E3779B9ULL;

KeyframeTrack track(double rest, std::initializer_list<Keyframe> frames) { return KeyframeTrack(rest, frames); }

// Jump to v, then `times` repetitions of the pair (a, b) each lasting d, then the tail.
std::vector<Keyframe> repeated(double jumpTo, int times, Keyframe a, Keyframe b, std::initializer_list<Keyframe> tail) {
    // The result has 1 + 2·times + tail frames; three repetitions with a two-frame tail give 9.
    std::vector<Keyframe> frames{K::jump(jumpTo)};
    for (int i = 0; i < times; ++i) {
        frames.push_back(a);
        frames.push_back(b);
    }
    frames.insert(frames.end(), tail);
    return frames;
}

}  // namespace

double AvatarFlyby::Timeline::duration() const {
    return std::max({x.duration(), y.duration(), spin.duration(), scale.duration(), facing.duration(),
                     opacity.duration()});
}

AvatarFlyby::Pose AvatarFlyby::Timeline::pose(double t) const {
    return {x.value(t), y.value(t), scale.value(t), spin.value(t), facing.value(t), opacity.value(t)};
}

AvatarFlyby::Deck AvatarFlyby::shuffledDeck(std::uint64_t deckSeed, std::uint64_t cycle) {
    Deck deck = unshuffledDeck;
    SplitMix64 generator(deckSeed + cycle * kCycleStride);
    // Each slot i is swapped with the slot r places later, where r is drawn with bound size−i. An
    // r of 0 leaves the slot in place. The same seed and cycle always rebuild the same deck.
    for (std::size_t i = 0; i + 1 < deck.size(); ++i) {
        const auto r = static_cast<std::size_t>(generator.next(deck.size() - i));
        if (r != 0) std::swap(deck[i], deck[i + r]);
    }
    return deck;
}

AvatarFlyby::Deck AvatarFlyby::deck(std::uint64_t deckSeed, std::uint64_t cycle) {
    Deck current = shuffledDeck(deckSeed, cycle);
    // The exchange belongs to the whole cycle, not only to its first flight:
    // applied to the first flight alone, the second flight would repeat the
    // first and the cycle's opening move would never fly.
    if (cycle >= 1 && current.front() == shuffledDeck(deckSeed, cycle - 1).back()) std::swap(current[0], current[1]);
    return current;
}

AvatarFlyby::Move AvatarFlyby::move(std::int64_t trigger, std::int64_t streak, bool isSlow, std::uint64_t deckSeed) {
    if (trigger < 1) return Move::dash;
    // Victory wins over stroll, and a streak of 0 never counts.
    if (streak >= 1 && streak % 5 == 0) return Move::victory;
    if (isSlow) return Move::stroll;
    const auto n = static_cast<std::uint64_t>(trigger - 1);
    // Triggers 1–8 read cycle 0; trigger 9 gives n = 8, which is cycle 1, slot 0.
    return deck(deckSeed, n / 8)[n % 8];
}

AvatarFlyby::Timeline AvatarFlyby::keyframes(Move move, double S, double W) {
    // A is the distance to either side from centre, e.g. W 400 and S 60 give A 260 and B 24.
    const double A = W * 0.5 + S;
    const double B = S * 0.4;
    // Tracks that do not move hold their jump value; before the flight each track
    // has its rest value.
    const Pose r = rest;
    // These neutral tracks are what every case starts from; each case replaces only the tracks it
    // animates.
    Timeline tl{
        track(r.x, {K::jump(-A)}),        track(r.y, {K::jump(0)}),
        track(r.spin, {K::jump(0)}),      track(r.scale, {K::jump(1)}),
        track(r.facing, {K::jump(1)}),    track(r.opacity, {K::jump(1)}),
    };
    switch (move) {
        case Move::dash:
            tl.x = track(r.x, {K::jump(-A), K::cubic(A, 0.8)});
            tl.spin = track(r.spin, {K::jump(0), K::cubic(360, 0.8)});
            break;
        case Move::cartwheel:
            tl.x = track(r.x, {K::jump(-A), K::linear(A, 0.9)});
            tl.y = track(r.y, {K::jump(0), K::cubic(-0.2 * S, 0.45), K::cubic(0, 0.45)});
            tl.spin = track(r.spin, {K::jump(0), K::linear(720, 0.9)});
            break;
        case Move::hop:
            tl.x = track(r.x, {K::jump(-A), K::linear(A, 1.2)});
            // Three hops of 0.4 s match the x track's 1.2 s, and so do the six 0.2 s scale steps.
            tl.y = KeyframeTrack(r.y, repeated(0, 3, K::cubic(-0.45 * S, 0.2), K::cubic(0, 0.2), {}));
            tl.scale = track(r.scale, {K::jump(1), K::cubic(1.06, 0.2), K::cubic(0.94, 0.2), K::cubic(1.06, 0.2),
                                       K::cubic(0.94, 0.2), K::cubic(1.06, 0.2), K::cubic(1, 0.2)});
            break;
        case Move::zipBack:
            tl.x = track(r.x, {K::jump(A), K::cubic(-A, 0.6)});
            tl.spin = track(r.spin, {K::jump(0), K::cubic(-15, 0.3), K::cubic(0, 0.3)});
            // Facing −1 mirrors the avatar, matching the x track's right-to-left run.
            tl.facing = track(r.facing, {K::jump(-1)});
            break;
        case Move::peek:
            tl.x = track(r.x, {K::jump(0)});
            // The peek rises from 1.15·S to just above rest, holds for 0.85 s and sinks back, 1.5
            // s in all. The spin's tilts start after the 0.35 s rise.
            tl.y = track(r.y, {K::jump(1.15 * S), K::cubic(-0.05 * S, 0.35), K::linear(-0.05 * S, 0.85),
                               K::cubic(1.15 * S, 0.3)});
            tl.spin = track(r.spin, {K::jump(0), K::linear(0, 0.35), K::cubic(-12, 0.15), K::cubic(12, 0.3),
                                     K::cubic(-8, 0.25), K::cubic(0, 0.15)});
            break;
        case Move::loop:
            // Between the 0.4 s legs, x (0, B, 0, −B, 0) and y (0, −B, −2B, −B, 0) trace a circle
            // of radius B above the path.
            tl.x = track(r.x, {K::jump(-A), K::cubic(0, 0.4), K::cubic(B, 0.12), K::cubic(0, 0.12),
                               K::cubic(-B, 0.12), K::cubic(0, 0.12), K::cubic(A, 0.4)});
            tl.y = track(r.y, {K::jump(0), K::linear(0, 0.4), K::cubic(-B, 0.12), K::cubic(-2 * B, 0.12),
                               K::cubic(-B, 0.12), K::cubic(0, 0.12)});
            // The 360° turn runs over 0.48 s, the four 0.12 s circle steps.
            tl.spin = track(r.spin, {K::jump(0), K::linear(0, 0.4), K::linear(360, 0.48)});
            break;
        case Move::wobble:
            tl.x = track(r.x, {K::jump(-A), K::linear(A, 1.0)});
            tl.spin = KeyframeTrack(
                r.spin, repeated(0, 3, K::cubic(-18, 0.125), K::cubic(18, 0.125),
                                 {K::cubic(-18, 0.125), K::cubic(0, 0.125)}));
            break;
        case Move::zoom:
            tl.x = track(r.x, {K::jump(0)});
            tl.spin = track(r.spin, {K::jump(0), K::cubic(360, 0.9)});
            tl.scale = track(r.scale, {K::jump(0.15), K::cubic(1.5, 0.9)});
            // Opacity holds for 0.55 s, then fades over the last 0.35 s, ending with the 0.9 s
            // scale and spin.
            tl.opacity = track(r.opacity, {K::jump(1), K::linear(1, 0.55), K::linear(0, 0.35)});
            break;
        case Move::stroll:
            tl.x = track(r.x, {K::jump(-A), K::linear(A, 1.6)});
            tl.spin = KeyframeTrack(
                r.spin, repeated(0, 3, K::cubic(-7, 0.2), K::cubic(7, 0.2), {K::cubic(-7, 0.2), K::cubic(0, 0.2)}));
            break;
        case Move::victory:
            tl.x = track(r.x, {K::jump(-A), K::linear(A, 1.4)});
            tl.y = track(r.y, {K::jump(0), K::cubic(-0.5 * S, 0.7), K::cubic(0, 0.7)});
            tl.spin = track(r.spin, {K::jump(0), K::linear(720, 1.4)});
            // The jump alone holds the 1.15 scale for the whole flight.
            tl.scale = track(r.scale, {K::jump(1.15)});
            break;
    }
    return tl;
}

CheerList AvatarFlyby::cheerList(Move move) {
    if (move == Move::stroll) return CheerList::stroll;
    if (move == Move::victory) return CheerList::victory;
    return CheerList::everyday;
}

std::string_view AvatarFlyby::name(Move move) {
    switch (move) {
        case Move::dash: return "dash";
        case Move::cartwheel: return "cartwheel";
        case Move::hop: return "hop";
        case Move::zipBack: return "zipBack";
        case Move::peek: return "peek";
        case Move::loop: return "loop";
        case Move::wobble: return "wobble";
        case Move::zoom: return "zoom";
        case Move::stroll: return "stroll";
        case Move::victory: return "victory";
    }
    // Reached only for a value outside the listed moves.
    return "dash";
}

}  // namespace vornabel
