// The flights of the explorer's avatar through the band under a mission: the ten
// moves, the pose they animate, their keyframe tracks and the choice of the move
// for each flight (a victory lap, a slow stroll, or the next move of a shuffled deck).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Vornabel/Model/Looks/FlybyLook.hpp"
#include "Vornabel/Model/Motion/KeyframeTrack.hpp"

namespace vornabel {

// The animated value of a flight, six numbers interpolated independently.
struct FlybyPose {
    double x = 0;
    double y = 0;
    double scale = 1;
    double spin = 0;
    double facing = 1;
    double opacity = 0;
    friend bool operator==(const FlybyPose&, const FlybyPose&) = default;
};

struct AvatarFlyby {
    // The first eight, in this order, make the deck before shuffling.
    enum class Move { dash, cartwheel, hop, zipBack, peek, loop, wobble, zoom, stroll, victory };
    static constexpr std::array<Move, 10> allMoves = {Move::dash,   Move::cartwheel, Move::hop,   Move::zipBack,
                                                      Move::peek,   Move::loop,      Move::wobble, Move::zoom,
                                                      Move::stroll, Move::victory};
    using Deck = std::array<Move, 8>;
    static constexpr Deck unshuffledDeck = {Move::dash, Move::cartwheel, Move::hop,    Move::zipBack,
                                            Move::peek, Move::loop,      Move::wobble, Move::zoom};

    // x, y in points from the avatar's resting place (y down); scale about its
    // bottom centre; spin in degrees clockwise; facing −1 mirrors it.
    using Pose = FlybyPose;
    // Also the pose before the first flight: in place but invisible.
    static constexpr Pose rest{};

    // The six tracks of one flight, all starting together.
    struct Timeline {
        KeyframeTrack x, y, spin, scale, facing, opacity;
        // The longest track's length.
        [[nodiscard]] double duration() const;
        [[nodiscard]] Pose pose(double t) const;
    };

    // The move of flight number `trigger` (1 for the first flight of a mission).
    [[nodiscard]] static Move move(std::int64_t trigger, std::int64_t streak, bool isSlow, std::uint64_t deckSeed);
    // The deck of one cycle of eight flights as flown. From the second cycle on, a
    // deck whose first move would repeat the last move of the cycle before has its
    // first two moves exchanged, so no flight repeats the one before it across cycles.
    [[nodiscard]] static Deck deck(std::uint64_t deckSeed, std::uint64_t cycle);
    // The cycle's plain shuffle, before that exchange.
    [[nodiscard]] static Deck shuffledDeck(std::uint64_t deckSeed, std::uint64_t cycle);

    // The tracks of a move for an avatar of side `size` in a band `width` wide.
    [[nodiscard]] static Timeline keyframes(Move move, double size, double width);

    // Which cheer list the bubble of a move draws from.
    [[nodiscard]] static CheerList cheerList(Move move);
    [[nodiscard]] static std::string_view name(Move move);
};

}  // namespace vornabel
