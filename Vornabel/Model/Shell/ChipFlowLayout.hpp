// Rows of chips: each chip keeps its ideal size, rows wrap when the next chip
// would overflow the width, and shorter chips sit centred in their row.
#pragma once

#include <optional>
#include <vector>

namespace vornabel {

struct ChipSize {
    double width = 0;
    double height = 0;
};

struct ChipFlowRow {
    std::vector<int> indices;
    double width = 0;
    double height = 0;
};

struct ChipPlacement {
    int index = 0;
    double x = 0;
    double y = 0;
};

// Chips with no width or height take no room and join no row.
[[nodiscard]] std::vector<ChipFlowRow> chipFlowRows(const std::vector<ChipSize>& sizes, double maxWidth,
                                                    double spacing);
// Without a proposed width every chip shares one row.
[[nodiscard]] ChipSize chipFlowSize(const std::vector<ChipSize>& sizes, std::optional<double> proposedWidth,
                                    double spacing);
// Top-left corners inside bounds starting at (x, y) with the given width.
[[nodiscard]] std::vector<ChipPlacement> chipFlowPlacements(const std::vector<ChipSize>& sizes, double x, double y,
                                                            double width, double spacing, bool isCentered);

}  // namespace vornabel
