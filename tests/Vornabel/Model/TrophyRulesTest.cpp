#include <gtest/gtest.h>

#include <chrono>

#include "QuorinCore/Calendar.hpp"
#include "Vornabel/Model/VLTrophyRules.hpp"

namespace vornabel {
namespace {

// Noon UTC on a calendar day, as a reference date.
quorin::Date day(int y, unsigned m, unsigned d, int hour = 12) {
    using namespace std::chrono;
    const sys_days days{year{y} / month{m} / std::chrono::day{d}};
    return quorin::dateFromUnix(static_cast<double>(duration_cast<seconds>(days.time_since_epoch()).count()) +
                                hour * 3600.0);
}

const quorin::FixedCalendar kIso = quorin::FixedCalendar::iso8601();

TEST(TrophyRulesTest, WeekKeys) {
    const std::pair<quorin::Date, const char*> cases[] = {
        {day(2021, 1, 3), "2020-W53"},  {day(2024, 12, 30), "2025-W01"}, {day(2025, 1, 13), "2025-W03"},
        {day(2025, 1, 12), "2025-W02"}, {day(2026, 12, 31), "2026-W53"}, {day(2001, 1, 1, 0), "2001-W01"},
    };
    for (const auto& [date, key] : cases) EXPECT_EQ(TrophyRules::weekKey(date, kIso), key) << key;
    // The week follows the calendar's time zone: late Sunday in UTC is Monday in Tokyo.
    const auto tokyo = quorin::FixedCalendar::iso8601(9 * 3600);
    EXPECT_EQ(TrophyRules::weekKey(day(2025, 1, 12, 20), kIso), "2025-W02");
    EXPECT_EQ(TrophyRules::weekKey(day(2025, 1, 12, 20), tokyo), "2025-W03");
    // The same through ICU with a named zone, as the app passes the user's.
    const auto auckland = quorin::IcuCalendar::make("Pacific/Auckland", 2, 4);
    EXPECT_EQ(TrophyRules::weekKey(day(2025, 1, 12, 20), *auckland), "2025-W03");
    EXPECT_EQ(TrophyRules::weekKey(day(2021, 1, 3, 0), *auckland), "2020-W53");  // 13:00 Sunday there
    EXPECT_EQ(TrophyRules::weekKey(day(2021, 1, 3, 12), *auckland), "2021-W01");  // already Monday there
}

}  // namespace
}  // namespace vornabel
