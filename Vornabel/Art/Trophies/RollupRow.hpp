// How a repeated trophy shows how often it was won: one cluster of overlapping
// medals per decimal place, bronze units up to quorin ten-thousands.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"

namespace vornabel {

struct RollupRow {
    struct Cluster {
        std::int64_t count = 0;         // medals in the cluster, each on top of the one before
        TrophyTier tier = TrophyTier::bronze;
        std::optional<QString> label;   // "10×", "1,000×"; none for units
    };

    static constexpr double overlap = 0.62;  // of a medal, covered by the next
    static constexpr double spacing = 10;    // between clusters

    // One cluster per group of the roll-up, highest place first.
    [[nodiscard]] static std::vector<Cluster> clusters(const TrophyRollup& rollup);
    [[nodiscard]] static TrophyTier tier(std::int64_t place);
    // The place's value grouped in the current locale, then "×"; none for units.
    [[nodiscard]] static std::optional<QString> label(const TrophyRollup::Group& group);
    // The width of a cluster of medals of this size.
    [[nodiscard]] static double clusterWidth(std::int64_t count, double size);
};

}  // namespace vornabel
