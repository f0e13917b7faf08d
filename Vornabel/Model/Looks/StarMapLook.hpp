// The star-map part of a look: how mastered facts are coloured on the star map,
// and which neighbouring mastered cells the constellation links.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct StarMapCell {
    std::int64_t row = 0;
    std::int64_t col = 0;
    friend auto operator<=>(const StarMapCell&, const StarMapCell&) = default;
};

struct StarMapLink {
    StarMapCell from;
    StarMapCell to;
    friend bool operator==(const StarMapLink&, const StarMapLink&) = default;

    // Right and down neighbours of each cell in row-then-column order; never diagonals.
    [[nodiscard]] static std::vector<StarMapLink> links(const std::set<StarMapCell>& mastered);
};

struct StarMapLook {
    enum class Kind { lit, symbol, constellation, gems, planets, neon };
    struct Style {
        Kind kind = Kind::lit;
        std::string symbol;  // the symbol name of `symbol`; empty otherwise
        friend bool operator==(const Style&, const Style&) = default;
    };
    struct CellColors {
        ShopColor fill;
        ShopColor ink;
        friend bool operator==(const CellColors&, const CellColors&) = default;
    };

    Style style;
    std::vector<ShopColor> colors;  // never empty when built here

    // Nothing for a missing or unknown style.
    [[nodiscard]] static std::optional<StarMapLook> from(const ShopItem& item);
    [[nodiscard]] static StarMapLook standardFor(const ShopCatalog& catalog);
    [[nodiscard]] static const StarMapLook& standard();

    [[nodiscard]] CellColors cellColors(std::int64_t row, std::int64_t col) const;

    friend bool operator==(const StarMapLook&, const StarMapLook&) = default;
};

}  // namespace vornabel
