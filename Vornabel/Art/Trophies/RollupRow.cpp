/*
 * Turns a trophy roll-up into medal clusters, one per group with a non-zero count, in the
 * roll-up's order, and measures how wide a cluster of overlapping medals draws.
 */
#include "Vornabel/Art/Trophies/RollupRow.hpp"

#include <QLocale>
#include <algorithm>

namespace vornabel {

TrophyTier RollupRow::tier(std::int64_t place) {
    switch (place) {
        case 0: return TrophyTier::bronze;
        case 1: return TrophyTier::silver;
        case 2: return TrophyTier::gold;
        case 3: return TrophyTier::platinum;
        // Places 4 and up are all quorin; a negative place falls back to bronze.
        default: return place < 0 ? TrophyTier::bronze : TrophyTier::quorin;
    }
}

std::optional<QString> RollupRow::label(const TrophyRollup::Group& group) {
    if (group.place <= 0) return std::nullopt;
    return QLocale().toString(static_cast<qlonglong>(group.value)) + QChar(0x00D7);
}

std::vector<RollupRow::Cluster> RollupRow::clusters(const TrophyRollup& rollup) {
    std::vector<Cluster> result;
    for (const auto& group : rollup.groups)
        if (group.count > 0) result.push_back({group.count, tier(group.place), label(group)});
    return result;
}

double RollupRow::clusterWidth(std::int64_t count, double size) {
    if (count <= 0) return 0;
    // Count 3 at size 40 gives 40 + 2 × 0.38 × 40 = 70.4.
    return size + static_cast<double>(count - 1) * (1 - overlap) * size;
}

}  // namespace vornabel
