// The texts of the pilot level's chip: what it shows and what it says.
#pragma once

#include <QString>

#include "Vornabel/Model/Rules/VLPilotLevel.hpp"

namespace vornabel {

struct LevelChip {
    static constexpr double barHeight = 5;
    [[nodiscard]] static double barWidth(bool isCompact) { return isCompact ? 30 : 38; }

    // "Level 3 · Cadet".
    [[nodiscard]] static QString text(const PilotLevel& pilot);
    // "Level 3, Cadet. 190 more answers right the first time to level 4."; the
    // count of answers is grouped in the current locale.
    [[nodiscard]] static QString spokenText(const PilotLevel& pilot);
};

}  // namespace vornabel
