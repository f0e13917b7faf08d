// Calendar questions (days, weeks, weekdays) go through this interface so rules
// can be tested with a fixed calendar while the app answers them with ICU in
// the user's time zone. Dates are reference dates (seconds since 2001-01-01Z).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

#include "QuorinCore/Platform/ReferenceDate.hpp"

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace quorin {

// A span of time; `end()` is the first instant after it (the start of the next span).
struct DateInterval {
    Date start = 0;
    double duration = 0;

    [[nodiscard]] Date end() const { return start + duration; }
    // Both ends included: an instant on the boundary belongs to both neighbouring spans.
    [[nodiscard]] bool containsInclusive(Date date) const { return date >= start && date <= end(); }
    friend bool operator==(const DateInterval&, const DateInterval&) = default;
};

class Calendar {
public:
    virtual ~Calendar() = default;

    // 1 = Sunday … 7 = Saturday.
    [[nodiscard]] virtual int firstWeekday() const = 0;
    // Days of the new year that week 1 must hold (4 for ISO 8601, 1 for US weeks).
    [[nodiscard]] virtual int minimumDaysInFirstWeek() const = 0;

    // The first instant of the calendar day that holds `date`.
    [[nodiscard]] virtual Date startOfDay(Date date) const = 0;
    // 1 = Sunday … 7 = Saturday.
    [[nodiscard]] virtual int weekday(Date date) const = 0;
    [[nodiscard]] virtual int weekOfYear(Date date) const = 0;
    // The year that owns the week of `date` (ISO: 2024-12-30 lies in 2025-W01).
    [[nodiscard]] virtual int yearForWeekOfYear(Date date) const = 0;
    // The week (starting on the first weekday) that holds `date`; none when it cannot be formed.
    [[nodiscard]] virtual std::optional<DateInterval> weekInterval(Date date) const = 0;
    // The same wall-clock time `days` calendar days later (earlier when negative).
    [[nodiscard]] virtual Date addingDays(int days, Date date) const = 0;

    [[nodiscard]] bool isDateInSameDay(Date a, Date b) const { return startOfDay(a) == startOfDay(b); }
};

// Gregorian days at a fixed offset from UTC: no time zone rules, no locale.
// Tests use it; it answers the same on every machine.
class FixedCalendar final : public Calendar {
public:
    // Weeks from Sunday, week 1 holds 1 January, UTC.
    FixedCalendar() = default;
    FixedCalendar(int firstWeekday, int minimumDaysInFirstWeek, int utcOffsetSeconds = 0);
    // Monday weeks, week 1 holds at least four days of January.
    [[nodiscard]] static FixedCalendar iso8601(int utcOffsetSeconds = 0) { return {2, 4, utcOffsetSeconds}; }

    [[nodiscard]] int firstWeekday() const override { return firstWeekday_; }
    [[nodiscard]] int minimumDaysInFirstWeek() const override { return minimumDays_; }
    [[nodiscard]] int utcOffsetSeconds() const { return offset_; }

    [[nodiscard]] Date startOfDay(Date date) const override;
    [[nodiscard]] int weekday(Date date) const override;
    [[nodiscard]] int weekOfYear(Date date) const override;
    [[nodiscard]] int yearForWeekOfYear(Date date) const override;
    [[nodiscard]] std::optional<DateInterval> weekInterval(Date date) const override;
    [[nodiscard]] Date addingDays(int days, Date date) const override;

private:
    struct Week {
        int year;
        int week;
    };
    [[nodiscard]] Week weekOf(Date date) const;

    int firstWeekday_ = 1;
    int minimumDays_ = 1;
    int offset_ = 0;
};

// The Gregorian calendar of ICU in a time zone, with the week rules of a locale
// or set explicitly. Safe to share between threads (calls are serialised).
class IcuCalendar final : public Calendar {
public:
    // The user's calendar: default time zone (TZ, /etc/localtime) and the week rules of the default locale.
    [[nodiscard]] static std::shared_ptr<IcuCalendar> current();
    // ISO 8601 weeks (Monday first, four days in week 1) in the user's time zone.
    [[nodiscard]] static std::shared_ptr<IcuCalendar> iso8601Current();
    // A named time zone ("Europe/Berlin") with the week rules of a locale ("de_DE"); an unknown
    // zone id falls back to UTC, as ICU does.
    [[nodiscard]] static std::shared_ptr<IcuCalendar> make(std::string_view timeZoneID, std::string_view localeID);
    [[nodiscard]] static std::shared_ptr<IcuCalendar> make(std::string_view timeZoneID, int firstWeekday,
                                                           int minimumDaysInFirstWeek);

    explicit IcuCalendar(std::unique_ptr<icu::Calendar> calendar);
    ~IcuCalendar() override;
    IcuCalendar(const IcuCalendar&) = delete;
    IcuCalendar& operator=(const IcuCalendar&) = delete;

    [[nodiscard]] std::string timeZoneID() const;

    [[nodiscard]] int firstWeekday() const override;
    [[nodiscard]] int minimumDaysInFirstWeek() const override;
    [[nodiscard]] Date startOfDay(Date date) const override;
    [[nodiscard]] int weekday(Date date) const override;
    [[nodiscard]] int weekOfYear(Date date) const override;
    [[nodiscard]] int yearForWeekOfYear(Date date) const override;
    [[nodiscard]] std::optional<DateInterval> weekInterval(Date date) const override;
    [[nodiscard]] Date addingDays(int days, Date date) const override;

private:
    mutable std::mutex lock_;
    std::unique_ptr<icu::Calendar> calendar_;
};

}  // namespace quorin
