/*
 * Answers day and week questions in two ways: FixedCalendar works out Gregorian day numbers at a
 * constant UTC offset, and IcuCalendar asks an ICU Gregorian calendar held behind a mutex.
 * FixedCalendar turns each date into a local day number through localDay, which gives none for
 * non-finite or far-off dates. Weekday, week number and week interval are all derived from that
 * number and the week-one rule. Each IcuCalendar query locks, sets the shared icu::Calendar to the
 * date, then reads or shifts fields, so that sequence must stay inside the lock. When a step
 * fails, the query returns the input date, 0 or none.
 */
#include "QuorinCore/Platform/Calendar.hpp"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorin {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Beyond this many seconds from 1970 day numbers stop being meaningful (and would overflow).
constexpr double kLimitSeconds = 1e14;

// Out-of-range values snap to the nearest weekday: 0 becomes 1 (Sunday) and 9 becomes 7
// (Saturday).
int clampWeekday(int day) { return std::clamp(day, 1, 7); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts January and February as months of the previous year, so each year runs March to
    // February and its leap day falls last.
    y -= m <= 2;
    // Floor division into 400-year eras that also holds for negative years: y = -1 gives (-400) /
    // 400 = -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: m = 3, d = 1 gives 0, and m = 1, d = 1 gives (1530 +
    // 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 134685 + 92 - 3 + 306 =
    // 135080, and 4 × 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Runs daysFromCivil in reverse but returns only the civil year. For day 0: doe = 135080, yoe =
// 369, doy = 306 and mp = 10, so m = 1 and the result is 1969 + 1 = 1970.
std::int64_t yearOfDay(std::int64_t z) {
    z += 719468;
    // Floor division into eras, so negative day numbers land in the earlier era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // In the March-first counting, January and February belong to the next civil year.
    return y + (m <= 2);
}

// 0 = Sunday … 6 = Saturday; 1970-01-01 was a Thursday.
int weekdayIndexOfDay(std::int64_t day) { return static_cast<int>(((day + 4) % 7 + 7) % 7); }

// An ICU UDate counts milliseconds since 1970, while Date counts seconds since the reference date.
UDate toUDate(Date date) { return unixFromDate(date) * 1000.0; }
Date fromUDate(UDate ms) { return dateFromUnix(ms / 1000.0); }

}  // namespace

// ---- FixedCalendar ----------------------------------------------------------

FixedCalendar::FixedCalendar(int firstWeekday, int minimumDaysInFirstWeek, int utcOffsetSeconds)
    : firstWeekday_(clampWeekday(firstWeekday)),
      minimumDays_(std::clamp(minimumDaysInFirstWeek, 1, 7)),
      offset_(std::clamp(utcOffsetSeconds, -18 * 3600, 18 * 3600)) {}

namespace {

// The local day number of a date, none when the date is not finite or far out of range.
std::optional<std::int64_t> localDay(Date date, int offset) {
    // Local seconds since 1970: the UTC instant moved by the fixed offset.
    const double local = unixFromDate(date) + offset;
    // The isfinite check rejects NaN and infinities. The size limit keeps the conversion to int64
    // defined.
    if (!std::isfinite(local) || std::fabs(local) > kLimitSeconds) return std::nullopt;
    // Floors rather than truncates, so one second before 1970 gives day -1, not day 0.
    return static_cast<std::int64_t>(std::floor(local / static_cast<double>(kSecondsPerDay)));
}

// Local midnight of a day as a UTC instant: with offset 3600 (UTC+1), day 0 maps to unix -3600.
Date dateOfLocalDay(std::int64_t day, int offset) {
    return dateFromUnix(static_cast<double>(day * kSecondsPerDay - offset));
}

// First day of week 1 of a year.
std::int64_t firstDayOfWeekOne(std::int64_t year, int firstWeekday, int minimumDays) {
    // back counts the days from the week's first weekday to 1 January. For 2021 (Jan 1 a Friday,
    // index 5) with Monday weeks, back = (5 - 1 + 7) % 7 = 4. That week holds only 3 January days,
    // fewer than 4, so week 1 starts 7 days later, on 4 January.
    const std::int64_t jan1 = daysFromCivil(year, 1, 1);
    const int back = (weekdayIndexOfDay(jan1) - (firstWeekday - 1) + 7) % 7;
    const std::int64_t weekStart = jan1 - back;
    return 7 - back >= minimumDays ? weekStart : weekStart + 7;
}

}  // namespace

// An unreadable date comes back unchanged instead of failing.
Date FixedCalendar::startOfDay(Date date) const {
    const auto day = localDay(date, offset_);
    return day ? dateOfLocalDay(*day, offset_) : date;
}

// Adding 1 maps the 0-based index onto 1 = Sunday … 7 = Saturday. 0 means the date could not be
// read.
int FixedCalendar::weekday(Date date) const {
    const auto day = localDay(date, offset_);
    return day ? weekdayIndexOfDay(*day) + 1 : 0;
}

// Starts from the calendar year, then moves to the neighbouring year when the day falls before
// that year's week 1 or on/after the next year's week 1. For ISO 2024-12-30: 2025's week 1 starts
// on that same day, so the result is year 2025, week 1. An unreadable date gives {0, 0}.
FixedCalendar::Week FixedCalendar::weekOf(Date date) const {
    const auto dayOpt = localDay(date, offset_);
    if (!dayOpt) return {0, 0};
    const std::int64_t day = *dayOpt;
    std::int64_t year = yearOfDay(day);
    std::int64_t start = firstDayOfWeekOne(year, firstWeekday_, minimumDays_);
    if (day < start) {
        --year;
        start = firstDayOfWeekOne(year, firstWeekday_, minimumDays_);
    } else if (const auto next = firstDayOfWeekOne(year + 1, firstWeekday_, minimumDays_); day >= next) {
        ++year;
        start = next;
    }
    return {static_cast<int>(year), static_cast<int>((day - start) / 7 + 1)};
}

// Each query runs the full weekOf computation; this one keeps only the week number.
int FixedCalendar::weekOfYear(Date date) const { return weekOf(date).week; }
int FixedCalendar::yearForWeekOfYear(Date date) const { return weekOf(date).year; }

std::optional<DateInterval> FixedCalendar::weekInterval(Date date) const {
    const auto day = localDay(date, offset_);
    if (!day) return std::nullopt;
    // Days to step back to the week's first weekday: for a Wednesday (index 3) with Monday weeks,
    // (3 - 1 + 7) % 7 = 2.
    const int back = (weekdayIndexOfDay(*day) - (firstWeekday_ - 1) + 7) % 7;
    // Every local day at a fixed offset is exactly 86400 s, so the week is always 7 × 86400 s.
    return DateInterval{dateOfLocalDay(*day - back, offset_), 7.0 * kSecondsPerDay};
}

Date FixedCalendar::addingDays(int days, Date date) const {
    // Plain second arithmetic is enough because a fixed offset never changes. A NaN date stays
    // NaN.
    return date + static_cast<double>(days) * static_cast<double>(kSecondsPerDay);
}

// ---- IcuCalendar ------------------------------------------------------------

namespace {

// Builds the Gregorian calendar that every IcuCalendar wraps. Ownership of the passed zone goes to
// the calendar through ICU's adopting constructor.
std::unique_ptr<icu::Calendar> gregorian(icu::TimeZone* zone, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
    if (U_FAILURE(status)) {
        // Unusable locale data: fall back to the root locale's week rules in the same zone.
        status = U_ZERO_ERROR;
        calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createDefault(), icu::Locale::getRoot(),
                                                            status);
    }
    // A day that starts inside a clock change starts at the first instant that exists.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    // When midnight occurs twice because clocks go back, the earlier of the two instants is taken.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

// Converts the UTF-8 id to ICU's string type. The returned zone is owned by the caller, which here
// is always gregorian.
icu::TimeZone* zoneNamed(std::string_view id) {
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size()))));
}

// Midnight of the calendar's current day.
void clearTimeOfDay(icu::Calendar& calendar) {
    // Only fields are set here. ICU recomputes the instant at the next getTime, applying the
    // wall-time options chosen in gregorian.
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
}

}  // namespace

std::shared_ptr<IcuCalendar> IcuCalendar::current() {
    return std::make_shared<IcuCalendar>(gregorian(icu::TimeZone::createDefault(), icu::Locale::getDefault()));
}

std::shared_ptr<IcuCalendar> IcuCalendar::iso8601Current() {
    // Starts from root-locale rules and then overwrites both week settings, so the result does not
    // depend on the user's locale.
    auto calendar = gregorian(icu::TimeZone::createDefault(), icu::Locale::getRoot());
    calendar->setFirstDayOfWeek(UCAL_MONDAY);
    calendar->setMinimalDaysInFirstWeek(4);
    return std::make_shared<IcuCalendar>(std::move(calendar));
}

std::shared_ptr<IcuCalendar> IcuCalendar::make(std::string_view timeZoneID, std::string_view localeID) {
    // The std::string copy gives ICU the null-terminated text it needs.
    const icu::Locale locale(std::string(localeID).c_str());
    return std::make_shared<IcuCalendar>(gregorian(zoneNamed(timeZoneID), locale));
}

std::shared_ptr<IcuCalendar> IcuCalendar::make(std::string_view timeZoneID, int firstWeekday,
                                               int minimumDaysInFirstWeek) {
    auto calendar = gregorian(zoneNamed(timeZoneID), icu::Locale::getRoot());
    // Clamped like FixedCalendar. ICU numbers weekdays 1 = Sunday … 7 = Saturday, matching the
    // Calendar interface.
    calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(clampWeekday(firstWeekday)));
    calendar->setMinimalDaysInFirstWeek(static_cast<uint8_t>(std::clamp(minimumDaysInFirstWeek, 1, 7)));
    return std::make_shared<IcuCalendar>(std::move(calendar));
}

IcuCalendar::IcuCalendar(std::unique_ptr<icu::Calendar> calendar) : calendar_(std::move(calendar)) {}
IcuCalendar::~IcuCalendar() = default;

std::string IcuCalendar::timeZoneID() const {
    // Every member takes the lock, because queries change the calendar's time and fields.
    std::lock_guard guard(lock_);
    icu::UnicodeString id;
    calendar_->getTimeZone().getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

int IcuCalendar::firstWeekday() const {
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    const int day = calendar_->getFirstDayOfWeek(status);
    // A failed read reports Sunday.
    return U_SUCCESS(status) ? day : 1;
}

int IcuCalendar::minimumDaysInFirstWeek() const {
    std::lock_guard guard(lock_);
    return calendar_->getMinimalDaysInFirstWeek();
}

Date IcuCalendar::startOfDay(Date date) const {
    // Non-finite dates return before locking and never reach ICU.
    if (!std::isfinite(date)) return date;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    // The calls after this share one status. ICU calls do nothing once it has failed, so the
    // single check at the end covers every step.
    calendar_->setTime(toUDate(date), status);
    clearTimeOfDay(*calendar_);
    const UDate start = calendar_->getTime(status);
    return U_SUCCESS(status) ? fromUDate(start) : date;
}

int IcuCalendar::weekday(Date date) const {
    if (!std::isfinite(date)) return 0;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(toUDate(date), status);
    const int day = calendar_->get(UCAL_DAY_OF_WEEK, status);
    return U_SUCCESS(status) ? day : 0;
}

int IcuCalendar::weekOfYear(Date date) const {
    if (!std::isfinite(date)) return 0;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(toUDate(date), status);
    const int week = calendar_->get(UCAL_WEEK_OF_YEAR, status);
    return U_SUCCESS(status) ? week : 0;
}

int IcuCalendar::yearForWeekOfYear(Date date) const {
    if (!std::isfinite(date)) return 0;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(toUDate(date), status);
    // UCAL_YEAR_WOY is the year that owns the week, which can differ from the calendar year near 1
    // January.
    const int year = calendar_->get(UCAL_YEAR_WOY, status);
    return U_SUCCESS(status) ? year : 0;
}

std::optional<DateInterval> IcuCalendar::weekInterval(Date date) const {
    if (!std::isfinite(date)) return std::nullopt;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(toUDate(date), status);
    const int weekday = calendar_->get(UCAL_DAY_OF_WEEK, status);
    const int first = calendar_->getFirstDayOfWeek(status);
    if (U_FAILURE(status)) return std::nullopt;
    // Moves back to the first weekday. For Wednesday (4) with Monday first (2), it goes (4 - 2 +
    // 7) % 7 = 2 days back.
    calendar_->add(UCAL_DATE, -((weekday - first + 7) % 7), status);
    clearTimeOfDay(*calendar_);
    const UDate start = calendar_->getTime(status);
    // The next week's first midnight: a week with a clock change is not 7 × 24 hours long.
    calendar_->add(UCAL_DATE, 7, status);
    clearTimeOfDay(*calendar_);
    const UDate end = calendar_->getTime(status);
    // Rejects a failed step or an end that is not after the start.
    if (U_FAILURE(status) || !(end > start)) return std::nullopt;
    // Reports the duration in seconds: a week that loses an hour is 167 hours, or 601200 s.
    return DateInterval{fromUDate(start), (end - start) / 1000.0};
}

Date IcuCalendar::addingDays(int days, Date date) const {
    if (!std::isfinite(date)) return date;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(toUDate(date), status);
    // Moving UCAL_DATE keeps the wall-clock time across a clock change, so the gap can differ from
    // days × 86400 s.
    calendar_->add(UCAL_DATE, days, status);
    const UDate moved = calendar_->getTime(status);
    return U_SUCCESS(status) ? fromUDate(moved) : date;
}

}  // namespace quorin
