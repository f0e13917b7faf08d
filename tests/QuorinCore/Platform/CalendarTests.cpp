#include "QuorinCore/Platform/Calendar.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <limits>
#include <thread>
#include <vector>

namespace quorin {
namespace {

// A reference date from a UTC wall-clock time.
Date utc(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return dateFromUnix(static_cast<double>(timegm(&tm)));
}

struct WeekCase {
    int y, m, d;
    int year, week, weekday;
};

TEST(FixedCalendar, Iso8601WeeksAroundTheTurnOfTheYear) {
    const auto iso = FixedCalendar::iso8601();
    const WeekCase cases[] = {
        {2024, 12, 30, 2025, 1, 2},   // a Monday whose week holds four January days
        {2025, 1, 15, 2025, 3, 4},    // the 2025-W03 of the week keys
        {2021, 1, 3, 2020, 53, 1},    // a Sunday still in the last week of 2020
        {2021, 1, 4, 2021, 1, 2},
        {2026, 12, 31, 2026, 53, 5},
        {2027, 1, 1, 2026, 53, 6},    // Friday 1 January belongs to the old year
        {2027, 1, 4, 2027, 1, 2},
        {2001, 1, 1, 2001, 1, 2},     // the reference date itself, a Monday
        {1999, 12, 31, 1999, 52, 6},  // before the reference date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const Date noon = utc(c.y, c.m, c.d, 12);
        EXPECT_EQ(iso.yearForWeekOfYear(noon), c.year);
        EXPECT_EQ(iso.weekOfYear(noon), c.week);
        EXPECT_EQ(iso.weekday(noon), c.weekday);
    }
}

TEST(FixedCalendar, SundayWeeksWithOneDayInWeekOne) {
    const FixedCalendar us;  // Sunday first, week 1 holds 1 January
    const WeekCase cases[] = {
        {2024, 12, 28, 2024, 52, 7},
        {2024, 12, 29, 2025, 1, 1},
        {2025, 1, 1, 2025, 1, 4},
        {2025, 1, 5, 2025, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const Date noon = utc(c.y, c.m, c.d, 12);
        EXPECT_EQ(us.yearForWeekOfYear(noon), c.year);
        EXPECT_EQ(us.weekOfYear(noon), c.week);
        EXPECT_EQ(us.weekday(noon), c.weekday);
    }
}

TEST(FixedCalendar, DaysAndWeeksFollowTheOffset) {
    const FixedCalendar utcCal = FixedCalendar::iso8601();
    const FixedCalendar tokyo = FixedCalendar::iso8601(9 * 3600);
    const Date lateSunday = utc(2025, 1, 19, 20);  // already Monday morning in Tokyo

    EXPECT_EQ(utcCal.startOfDay(lateSunday), utc(2025, 1, 19));
    EXPECT_EQ(tokyo.startOfDay(lateSunday), utc(2025, 1, 19, 15));
    EXPECT_EQ(utcCal.weekOfYear(lateSunday), 3);
    EXPECT_EQ(tokyo.weekOfYear(lateSunday), 4);
    EXPECT_TRUE(utcCal.isDateInSameDay(lateSunday, utc(2025, 1, 19, 0, 0, 1)));
    EXPECT_FALSE(tokyo.isDateInSameDay(lateSunday, utc(2025, 1, 19, 14, 59, 59)));

    const auto week = utcCal.weekInterval(utc(2025, 1, 15, 9));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->start, utc(2025, 1, 13));
    EXPECT_EQ(week->duration, 7 * 86400.0);
    EXPECT_TRUE(week->containsInclusive(utc(2025, 1, 20)));  // the next week's first instant too
    EXPECT_FALSE(week->containsInclusive(utc(2025, 1, 20, 0, 0, 1)));

    const auto sundayWeek = FixedCalendar().weekInterval(utc(2025, 1, 15, 9));
    ASSERT_TRUE(sundayWeek);
    EXPECT_EQ(sundayWeek->start, utc(2025, 1, 12));

    EXPECT_EQ(utcCal.addingDays(-3, utc(2025, 3, 1, 10)), utc(2025, 2, 26, 10));
}

TEST(FixedCalendar, DatesThatAreNotTimesGiveNoWeek) {
    const FixedCalendar cal;
    EXPECT_FALSE(cal.weekInterval(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(cal.weekInterval(1e300));
    EXPECT_EQ(cal.weekOfYear(std::numeric_limits<double>::infinity()), 0);
}

// The fixed calendar stands in for ICU in tests, so both must agree day by day.
TEST(IcuCalendar, AgreesWithTheFixedCalendarInUtc) {
    struct Rules {
        int first, minimum;
    };
    for (const Rules rules : {Rules{2, 4}, Rules{1, 1}, Rules{7, 3}}) {
        const FixedCalendar fixed(rules.first, rules.minimum);
        const auto icu = IcuCalendar::make("UTC", rules.first, rules.minimum);
        ASSERT_EQ(icu->firstWeekday(), rules.first);
        ASSERT_EQ(icu->minimumDaysInFirstWeek(), rules.minimum);
        for (int day = -400; day < 3000; day += 3) {
            const Date t = utc(2019, 1, 1, 17, 30) + day * 86400.0;
            SCOPED_TRACE(testing::Message() << "first " << rules.first << " day " << day);
            ASSERT_EQ(icu->startOfDay(t), fixed.startOfDay(t));
            ASSERT_EQ(icu->weekday(t), fixed.weekday(t));
            ASSERT_EQ(icu->weekOfYear(t), fixed.weekOfYear(t));
            ASSERT_EQ(icu->yearForWeekOfYear(t), fixed.yearForWeekOfYear(t));
            ASSERT_EQ(icu->weekInterval(t), fixed.weekInterval(t));
            ASSERT_EQ(icu->addingDays(5, t), fixed.addingDays(5, t));
        }
    }
}

TEST(IcuCalendar, WeeksAndDaysAcrossClockChanges) {
    const auto berlin = IcuCalendar::make("Europe/Berlin", "de_DE");
    EXPECT_EQ(berlin->firstWeekday(), 2);
    EXPECT_EQ(berlin->minimumDaysInFirstWeek(), 4);

    // Summer time starts on Sunday 2025-03-30: that week is an hour short.
    const auto week = berlin->weekInterval(utc(2025, 3, 27, 12));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->start, utc(2025, 3, 23, 23));  // Monday 00:00 CET
    EXPECT_EQ(week->end(), utc(2025, 3, 30, 22));  // next Monday 00:00 CEST
    EXPECT_EQ(berlin->startOfDay(utc(2025, 3, 30, 20)), utc(2025, 3, 29, 23));
    // Adding days keeps the wall-clock time, not a count of hours.
    EXPECT_EQ(berlin->addingDays(1, utc(2025, 3, 29, 11)), utc(2025, 3, 30, 10));

    // A day whose midnight does not exist starts at the first instant that does (01:00 local).
    const auto saoPaulo = IcuCalendar::make("America/Sao_Paulo", "pt_BR");
    EXPECT_EQ(saoPaulo->startOfDay(utc(2018, 11, 4, 15)), utc(2018, 11, 4, 3));

    const auto us = IcuCalendar::make("America/New_York", "en_US");
    EXPECT_EQ(us->firstWeekday(), 1);
    EXPECT_EQ(us->minimumDaysInFirstWeek(), 1);
    EXPECT_EQ(us->weekday(utc(2025, 1, 20, 3)), 1);  // still Sunday evening in New York
}

TEST(IcuCalendar, Iso8601CalendarOfTheUserUsesMondayWeeks) {
    const auto iso = IcuCalendar::iso8601Current();
    EXPECT_EQ(iso->firstWeekday(), 2);
    EXPECT_EQ(iso->minimumDaysInFirstWeek(), 4);
    const auto current = IcuCalendar::current();
    EXPECT_GE(current->firstWeekday(), 1);
    EXPECT_LE(current->firstWeekday(), 7);
}

TEST(IcuCalendar, OneCalendarServesSeveralThreads) {
    const auto cal = IcuCalendar::make("Europe/Berlin", 2, 4);
    const FixedCalendar winter = FixedCalendar::iso8601(3600);  // Berlin's offset in January
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const Date date = utc(2025, 1, 1 + (i + t) % 28, (i * 7) % 24);
                if (cal->startOfDay(date) != winter.startOfDay(date) ||
                    cal->weekOfYear(date) != winter.weekOfYear(date))
                    ++mismatches;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace quorin
