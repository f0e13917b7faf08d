// The consumable fun items of the shop. Two of them, the shield and the golden
// mission, are armed on the launch pad for the next mission; the choice is kept
// in the explorer's loadout under "armed" and used up when the mission is banked.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/ReferenceDate.hpp"
#include "QuorinCore/Uuid.hpp"

namespace vornabel {

struct Loadout;
struct WalletEntry;
class Wallet;
class StoreContext;

namespace Expendables {

enum class Kind { popper, meteors, shield, golden, postcard };

inline constexpr std::array<Kind, 5> allKinds{Kind::popper, Kind::meteors, Kind::shield, Kind::golden,
                                              Kind::postcard};

[[nodiscard]] std::string_view rawValue(Kind kind);
[[nodiscard]] std::optional<Kind> kindFromRaw(std::string_view raw);
// "fun." followed by the raw value.
[[nodiscard]] std::string itemID(Kind kind);
[[nodiscard]] std::optional<Kind> kindFromItemID(std::string_view itemID);

// Only these can be armed, in this order.
inline constexpr std::array<std::string_view, 2> armableIDs{"fun.shield", "fun.golden"};
inline constexpr std::string_view armedKey = "armed";

// The ids stored under "armed", as stored: no armable or stock test.
[[nodiscard]] std::set<std::string> armedKinds(const Loadout& loadout);
// Stores the ids sorted and joined by ","; an empty set removes the key.
void writeArmed(const std::set<std::string>& ids, Loadout& loadout);

}  // namespace Expendables
}  // namespace vornabel
