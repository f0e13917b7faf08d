// The explorers' avatars. A profile stores the raw text, so the raw text of
// each case is part of the stored data and must never change; the order is the
// order the chooser shows and a random avatar is drawn from.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace vornabel {

enum class AvatarKind {
    airplane, alien, astronaut, baby, marlowen, cowboy, crocodile, dragon, eagle, elephant,
    fighterjet, fireengine, fireman, garbagetruck, giraffe, kangaroo, kitten, lion, monkey, monster1,
    monster2, panda, penguin, princess, racecar, robot, rocket, yulebard, scarecrow, shuttle,
    skeleton, snake, tiger, turtle, ufo, unicorn, presswick, wolf,
};

inline constexpr std::size_t kAvatarKindCount = 38;

[[nodiscard]] std::string_view rawValue(AvatarKind kind);
// Exact match, letter case counting, nothing trimmed.
[[nodiscard]] std::optional<AvatarKind> avatarKindFromRaw(std::string_view raw);
// Every case in declaration order.
[[nodiscard]] const std::array<AvatarKind, kAvatarKindCount>& allAvatarKinds();

}  // namespace vornabel

template <>
struct std::hash<vornabel::AvatarKind> {
    std::size_t operator()(vornabel::AvatarKind k) const noexcept {
        return std::hash<std::string_view>{}(vornabel::rawValue(k));
    }
};
