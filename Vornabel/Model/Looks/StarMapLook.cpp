/*
 * Colours star-map cells and links mastered neighbours. A star-map item's style text becomes a
 * Kind, with "symbol" defaulting to "star.fill", and is paired with its palette or a single fixed
 * colour. cellColors picks a fill and an ink for a cell from the kind, and in some kinds from the
 * row and column. links joins each mastered cell to mastered cells on its right and below.
 */
#include "Vornabel/Model/Looks/StarMapLook.hpp"

#include <algorithm>

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

std::optional<StarMapLook::Style> styleOf(const ShopItem& item) {
    using Kind = StarMapLook::Kind;
    if (!item.art.style) return std::nullopt;
    const std::string& text = *item.art.style;
    if (text == "lit") return StarMapLook::Style{Kind::lit, {}};
    if (text == "constellation") return StarMapLook::Style{Kind::constellation, {}};
    if (text == "gems") return StarMapLook::Style{Kind::gems, {}};
    if (text == "planets") return StarMapLook::Style{Kind::planets, {}};
    if (text == "neon") return StarMapLook::Style{Kind::neon, {}};
    // Unlike the burst and trail styles, a missing symbol name does not reject "symbol".
    if (text == "symbol") return StarMapLook::Style{Kind::symbol, item.art.symbol.value_or("star.fill")};
    return std::nullopt;
}

// Index into n colours for any integer, negative ones included.
std::size_t wrap(std::int64_t value, std::size_t n) {
    const auto m = static_cast<std::int64_t>(n);
    // C++ % keeps the sign of the dividend, so -3 % 2 is -1. Adding m and reducing again gives 1.
    return static_cast<std::size_t>(((value % m) + m) % m);
}

}  // namespace

std::optional<StarMapLook> StarMapLook::from(const ShopItem& item) {
    const auto style = styleOf(item);
    if (!style) return std::nullopt;
    std::vector<ShopColor> colors = item.art.palette();
    if (colors.empty()) colors = {hexColor("#4DE3C1")};
    return StarMapLook{*style, std::move(colors)};
}

StarMapLook StarMapLook::standardFor(const ShopCatalog& catalog) {
    if (auto look = from(catalog.defaultItem(ShopSlot::starmap))) return *look;
    return StarMapLook{{Kind::lit, {}}, {hexColor("#4DE3C1")}};
}

const StarMapLook& StarMapLook::standard() {
    static const StarMapLook look = standardFor(ShopCatalog::shared());
    return look;
}

StarMapLook::CellColors StarMapLook::cellColors(std::int64_t row, std::int64_t col) const {
    // Builders never give an empty list; the standard mint serves if one ever arrives.
    static const std::vector<ShopColor> mint{hexColor("#4DE3C1")};
    const std::vector<ShopColor>& list = colors.empty() ? mint : colors;
    const std::size_t n = list.size();
    switch (style.kind) {
        case Kind::lit: return {list[0], litInkColor()};
        // The fill is the first colour moved 84 % toward night blue, and the ink is that colour
        // itself.
        case Kind::constellation: return {mix(list[0], nightColor(), 0.84), list[0]};
        case Kind::gems: {
            // Colours follow the ring index max(row, col). For example, row 2 and column 5 with
            // three colours pick colours[5 % 3], which is colours[2].
            const std::int64_t larger = std::max(row, col);
            // Unsigned negation gives the magnitude even for the most negative int64, where signed
            // negation would overflow.
            const std::uint64_t magnitude =
                larger < 0 ? 0 - static_cast<std::uint64_t>(larger) : static_cast<std::uint64_t>(larger);
            const ShopColor c = list[magnitude % n];
            return {c, mix(c, kBlack, 0.82)};
        }
        case Kind::planets:
        case Kind::symbol: return {list[0], mix(list[0], kBlack, 0.82)};
        case Kind::neon: {
            // The parity of row + col alternates colours 0 and 1 in a checkerboard. The second
            // wrap maps that into n, so a single colour serves both squares.
            const ShopColor c = list[wrap(wrap(row + col, 2), n)];
            return {mix(c, nightColor(), 0.86), c};
        }
    }
    // This is reached only if kind holds a value outside the enumerators.
    return {list[0], litInkColor()};
}

std::vector<StarMapLink> StarMapLink::links(const std::set<StarMapCell>& mastered) {
    std::vector<StarMapLink> result;
    // Because the set iterates in row-then-column order, the result comes out in that order too.
    // Each link is listed once, from its upper or left cell.
    for (const StarMapCell& cell : mastered) {  // a set of cells is ordered by row, then column
        const StarMapCell right{cell.row, cell.col + 1};
        const StarMapCell down{cell.row + 1, cell.col};
        if (mastered.contains(right)) result.push_back({cell, right});
        if (mastered.contains(down)) result.push_back({cell, down});
    }
    return result;
}

}  // namespace vornabel
