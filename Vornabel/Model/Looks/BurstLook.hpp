// The burst part of a look: the pieces flung out from the explorer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct BurstLook {
    enum class Kind { dots, symbols, confetti, fireworks, bubbles, pixels };
    struct Style {
        Kind kind = Kind::dots;
        std::string symbol;  // the symbol name of `symbols`; empty otherwise
        friend bool operator==(const Style&, const Style&) = default;
    };

    Style style;
    std::vector<ShopColor> colors;  // never empty when built here

    // The item's burst style; "symbols" needs a symbol name.
    [[nodiscard]] static std::optional<Style> styleOf(const ShopItem& item);
    // An item's burst in its palette (white when it has none), or nothing without a style.
    [[nodiscard]] static std::optional<BurstLook> from(const ShopItem& item);
    [[nodiscard]] static BurstLook standardFor(const ShopCatalog& catalog);
    [[nodiscard]] static const BurstLook& standard();

    friend bool operator==(const BurstLook&, const BurstLook&) = default;
};

}  // namespace vornabel
