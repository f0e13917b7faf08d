/*
 * Builds the level chip's shown and spoken texts from a PilotLevel's current level and its title.
 * The spoken text also says how many first-time-right answers are still needed to reach the next
 * level's threshold.
 */
#include "Vornabel/Art/Controls/LevelChip.hpp"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace vornabel {

QString LevelChip::text(const PilotLevel& pilot) {
    const auto level = pilot.level();
    return QStringLiteral("Level %1 \u00B7 %2")
        .arg(static_cast<qlonglong>(level))
        .arg(QString::fromStdString(PilotLevel::title(level)));
}

QString LevelChip::spokenText(const PilotLevel& pilot) {
    const auto level = pilot.level();
    // At the largest level, `next` stays equal to it instead of overflowing.
    const auto next = level < std::numeric_limits<std::int64_t>::max() ? level + 1 : level;
    const std::int64_t threshold = PilotLevel::threshold(next);  // saturates when it does not fit
    // Answers below zero count as none; the subtraction then cannot overflow.
    const std::int64_t answers = std::max<std::int64_t>(pilot.answers, 0);
    // The count never goes below zero; a threshold of 250 with 60 answers gives 190.
    const std::int64_t missing = std::max<std::int64_t>(threshold - answers, 0);
    // The placeholders are filled in order: level, title, missing answers and next level.
    return QStringLiteral("Level %1, %2. %3 more answers right the first time to level %4.")
        .arg(static_cast<qlonglong>(level))
        .arg(QString::fromStdString(PilotLevel::title(level)))
        .arg(QLocale().toString(static_cast<qlonglong>(missing)))
        .arg(static_cast<qlonglong>(next));
}

}  // namespace vornabel
