/*
 * Lays chips out in rows. chipFlowRows packs chip indices greedily, left to right. chipFlowSize
 * and chipFlowPlacements both rebuild those rows from the sizes, so a measurement and a placement
 * done with the same width and spacing agree.
 */
#include "Vornabel/Model/Shell/ChipFlowLayout.hpp"

#include <algorithm>
#include <limits>

namespace vornabel {

std::vector<ChipFlowRow> chipFlowRows(const std::vector<ChipSize>& sizes, double maxWidth, double spacing) {
    std::vector<ChipFlowRow> rows;
    ChipFlowRow row;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        const ChipSize size = sizes[static_cast<std::size_t>(i)];
        // A skipped chip's index appears in no row, while every other chip keeps its input index,
        // so indices still refer to the original list.
        if (size.width <= 0 || size.height <= 0) continue;
        // The first chip of a row always joins it, even when it is wider than maxWidth. Example:
        // with maxWidth 100, spacing 8 and a row width of 60, a next chip of 40 gives 40 + 60 + 8
        // = 108 > 100, so the row closes.
        if (!row.indices.empty() && size.width + row.width + spacing > maxWidth) {
            rows.push_back(std::move(row));
            row = {};
        }
        if (!row.indices.empty()) row.width += spacing;
        row.width += size.width;
        row.height = std::max(row.height, size.height);
        row.indices.push_back(i);
    }
    if (!row.indices.empty()) rows.push_back(std::move(row));
    return rows;
}

ChipSize chipFlowSize(const std::vector<ChipSize>& sizes, std::optional<double> proposedWidth, double spacing) {
    const auto rows =
        chipFlowRows(sizes, proposedWidth.value_or(std::numeric_limits<double>::infinity()), spacing);
    ChipSize out;
    // With a proposed width, the size takes that width rather than the widest row. Rows of heights
    // 20 and 30 with spacing 8 give a height of 58.
    if (proposedWidth) {
        out.width = *proposedWidth;
    } else {
        for (const auto& row : rows) out.width = std::max(out.width, row.width);
    }
    for (const auto& row : rows) out.height += row.height;
    if (!rows.empty()) out.height += spacing * static_cast<double>(rows.size() - 1);
    return out;
}

std::vector<ChipPlacement> chipFlowPlacements(const std::vector<ChipSize>& sizes, double x, double y, double width,
                                              double spacing, bool isCentered) {
    std::vector<ChipPlacement> out;
    double top = y;
    for (const auto& row : chipFlowRows(sizes, width, spacing)) {
        // Centring shifts a row of width 80 inside a width of 100 by 10.
        double left = x + (isCentered ? (width - row.width) * 0.5 : 0);
        for (int index : row.indices) {
            const ChipSize size = sizes[static_cast<std::size_t>(index)];
            out.push_back({index, left, top + (row.height - size.height) * 0.5});
            left += size.width + spacing;
        }
        top += row.height + spacing;
    }
    return out;
}

}  // namespace vornabel
