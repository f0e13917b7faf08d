/*
 * Maps each AvatarKind to its stored text and back through one table whose order matches the enum,
 * so each case's underlying value is its index in the table.
 */
#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {
namespace {

constexpr std::array<std::string_view, kAvatarKindCount> kAvatarKindRaw = {
    "airplane", "alien", "astronaut", "baby", "marlowen", "cowboy", "crocodile", "dragon", "eagle", "elephant",
    "fighterjet", "fireengine", "fireman", "garbagetruck", "giraffe", "kangaroo", "kitten", "lion", "monkey",
    "monster1", "monster2", "panda", "penguin", "princess", "racecar", "robot", "rocket", "yulebard",
    "scarecrow", "shuttle", "skeleton", "snake", "tiger", "turtle", "ufo", "unicorn", "presswick", "wolf",
};

constexpr std::array<AvatarKind, kAvatarKindCount> makeAll() {
    std::array<AvatarKind, kAvatarKindCount> all{};
    for (std::size_t i = 0; i < kAvatarKindCount; ++i) all[i] = static_cast<AvatarKind>(i);
    return all;
}

}  // namespace

// .at throws std::out_of_range for a value outside the 38 cases instead of reading past the table.
std::string_view rawValue(AvatarKind kind) { return kAvatarKindRaw.at(static_cast<std::size_t>(kind)); }

// A linear scan over all 38 entries; the first equal text wins, and text matching no case gives
// nullopt.
std::optional<AvatarKind> avatarKindFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kAvatarKindCount; ++i)
        if (kAvatarKindRaw[i] == raw) return static_cast<AvatarKind>(i);
    return std::nullopt;
}

const std::array<AvatarKind, kAvatarKindCount>& allAvatarKinds() {
    static constexpr auto all = makeAll();
    return all;
}

}  // namespace vornabel
