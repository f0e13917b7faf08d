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

#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"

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

// True for an armable id of which the wallet holds at least one.
[[nodiscard]] bool isArmableInStock(std::string_view itemID, const Wallet& wallet);

// What is armed for the explorer's next mission and can really be used: armable
// and in stock. A store error is logged and nothing counts as armed.
[[nodiscard]] std::set<std::string> armed(const quorin::Uuid& profileID, StoreContext& context);

// Arms or disarms one item for the next mission. False when refused (not
// armable, or arming with none in stock); saves only when the armed set
// changes. Throws the store's errors.
bool toggleArmed(std::string_view itemID, bool arm, const quorin::Uuid& profileID, StoreContext& context);

// The "used" entries that book the items a mission used, one per distinct id
// still held, in the given order. Touches no store.
[[nodiscard]] std::vector<WalletEntry> useEntries(const std::vector<std::string>& itemIDs, const Wallet& wallet,
                                                  const quorin::Uuid& profileID, const quorin::Uuid& missionID,
                                                  quorin::Date date,
                                                  quorin::UuidSource& ids = quorin::RandomUuidSource::shared());

// Removes used items from the armed choice; saves only when it changes.
// Throws the store's errors.
void disarmUsed(const std::vector<std::string>& itemIDs, const quorin::Uuid& profileID, StoreContext& context);

}  // namespace Expendables
}  // namespace vornabel
