// What the launch pad shows of its model: the texts of the name, the chips and
// the avatar, the expendable chips, and the taps that lead elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

class ProfileViewModel;
class StoreContext;
struct Profile;

// One chip of the expendables row.
struct FunChip {
    std::string itemID;
    std::string label;   // "Meteors (3)", "Shield ready"
    std::string symbol;  // "sparkles", "shield.fill", …
    bool isOn = false;
    bool isEnabled = true;
    bool isToggle = false;  // the arming chips
    ShopColor tint;
    std::string accessibilityLabel;
    std::string accessibilityValue;
    std::string accessibilityHint;
    friend bool operator==(const FunChip&, const FunChip&) = default;
};

namespace LaunchPad {

// The name, or "Explorer" when it is empty.
[[nodiscard]] std::string shownName(const Profile& profile);
// "★ 12 facts"
[[nodiscard]] std::string factsChipText(const ProfileViewModel& model);
// "Last mission ★★", or none without missions.
[[nodiscard]] std::optional<std::string> lastMissionText(const ProfileViewModel& model);
[[nodiscard]] std::string avatarAccessibilityLabel(const ProfileViewModel& model);
[[nodiscard]] std::string avatarAccessibilityHint(const ProfileViewModel& model);

// The meteor, shield and golden chips the explorer holds, in that order; empty: no row.
[[nodiscard]] std::vector<FunChip> funChips(const ProfileViewModel& model);
// The chip's action: fire the shower, or arm or disarm.
void tapFunChip(std::string_view itemID, ProfileViewModel& model, StoreContext& context);

// Under the wish card: "About 3 more missions", "About 1 more mission"; nothing
// when it is affordable already or no estimate can be made.
[[nodiscard]] std::string missionsToGoText(const std::optional<std::int64_t>& missionsToGo);

// After the avatar's press: the shop's explorer shelf, or the avatar chooser for a new explorer.
void tapAvatar(ProfileViewModel& model, StoreContext& context);
// The wish card: the shop at the wish's shelf and item.
void openWish(ProfileViewModel& model, StoreContext& context);

}  // namespace LaunchPad
}  // namespace vornabel
