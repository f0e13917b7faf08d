// What the shop screen says about the explorer and the selection: the names,
// the state line under the selection, the main button, the purchase question
// and the stage's spoken preview. The screen only lays these out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Shop/VLShopViewModel.hpp"

namespace vornabel::ShopScreenTexts {

// The explorer's name, "Explorer" when it is empty.
[[nodiscard]] std::string shownName(const Profile& profile);
// The selection's shown name; empty with nothing selected.
[[nodiscard]] std::string selectionName(const ShopViewModel& model);
// The selection's price: 0 for an explorer, the item's price, or the Shine offer's.
[[nodiscard]] std::int64_t selectionPrice(const ShopViewModel& model);

struct StateLine {
    enum class Tint { gold, mint, dim };
    // price: the coins go in a coin amount, and `held` follows it in mint.
    bool showsCoins = false;
    std::int64_t coins = 0;
    std::string held;
    std::string text;  // every other status
    Tint tint = Tint::dim;
    friend bool operator==(const StateLine&, const StateLine&) = default;
};
[[nodiscard]] StateLine stateLine(const ShopViewModel& model, std::string_view localeName);

// "Buy for 1,200", "Save for this", "Stop saving", "Opens at Level 3",
// "That’s the most!", "Wearing", "Wear"; empty for no selection.
[[nodiscard]] std::string actionText(const ShopViewModel& model, std::string_view localeName);

// The purchase question and what it leaves; a question without a pending purchase reads "Buy?".
[[nodiscard]] std::string alertTitle(const ShopViewModel& model, std::string_view localeName);
[[nodiscard]] std::string alertMessage(const ShopViewModel& model, std::string_view localeName);

// "Preview: Lion, Neon ring, title Ace, Shine 2, …"
[[nodiscard]] std::string previewLabel(const ShopViewModel& model);

// The explanation line of a slot's section; none for rings and titles.
[[nodiscard]] std::optional<std::string> subtitle(ShopSlot slot);

}  // namespace vornabel::ShopScreenTexts
