// What the shop's cards show and say: state lines, Shine headings and tier
// hints, and the one spoken label of every card, chip and note.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"

namespace vornabel::ShopCardTexts {

// ---- the state line ----
struct StateLine {
    enum class Look { price, soft, mint, paper };
    Look look = Look::paper;
    std::string text;          // the number for a price, else the words
    std::string symbol;        // "lock.fill", "checkmark.circle.fill" or none
    int sparkles = 0;          // price only: 1, 2 or 3
};
[[nodiscard]] StateLine stateLine(const ShopKeeper::ItemState& state, ShopPriceTier tier, std::string_view localeName);
[[nodiscard]] int sparkleCount(ShopPriceTier tier);

// ---- Shine ----
[[nodiscard]] std::string shineHeading(AvatarKind explorer, std::int64_t level);  // "Robot: Shine ★ 3"
[[nodiscard]] std::string nextShineText(std::int64_t level);                        // "Next ★ 4"
// "★ 5 orbiting stars · ★ 10 rainbow rim" (a no-break space after each ★).
[[nodiscard]] std::string tierHint(const ShineRules& rules, std::int64_t level);

// ---- spoken labels ----
[[nodiscard]] std::string itemCardLabel(const ShopItem& item, const ShopKeeper::ItemState& state,
                                        std::string_view localeName);
[[nodiscard]] std::string funCardLabel(const ShopItem& item, const ShopKeeper::ItemState& state, std::int64_t held,
                                       std::string_view localeName);
[[nodiscard]] std::string explorerTileLabel(AvatarKind explorer, bool isWorn);
[[nodiscard]] std::string shineCardLabel(AvatarKind explorer, std::int64_t level, const ShopKeeper::ItemState& state,
                                         const ShineRules& rules, std::string_view localeName);
[[nodiscard]] std::string shelfChipLabel(ShopShelf shelf, std::optional<std::int64_t> lockedLevel);

// ---- the locked shelf's note ----
[[nodiscard]] std::string lockedNoteTitle(std::int64_t level);                 // "Opens at Level 5"
[[nodiscard]] std::string lockedNoteLine(const PilotLevel& pilot);              // "You’re Level 2. Try anything on now!"

// The description line of a fun item card; none for an id that names no kind.
[[nodiscard]] std::optional<std::string> funDescription(std::string_view itemID);

}  // namespace vornabel::ShopCardTexts
