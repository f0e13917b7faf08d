/*
 * Builds locale-aware text with ICU. conjunctionList joins items with the locale's wide "and"
 * pattern; longDateText formats a date from the yMMMMd skeleton, optionally in a named time zone.
 * Each has an overload that uses userLocaleName. A list formatter that cannot be made or fails
 * falls back to English joining; a date formatter that cannot be made gives an empty string.
 */
#include "Vornabel/Model/Award/AwardTexts.hpp"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/listformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Vornabel/Model/Shell/CoinText.hpp"

namespace vornabel {

std::string conjunctionList(const std::vector<std::string>& items, std::string_view localeName) {
    // No items, or a single one, skips ICU altogether, so a lone item comes back unchanged even
    // without locale data.
    if (items.empty()) return {};
    if (items.size() == 1) return items.front();
    UErrorCode status = U_ZERO_ERROR;
    const std::string name(localeName);
    std::unique_ptr<icu::ListFormatter> formatter(
        icu::ListFormatter::createInstance(icu::Locale(name.c_str()), ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_WIDE, status));
    if (U_SUCCESS(status) && formatter) {
        std::vector<icu::UnicodeString> parts;
        parts.reserve(items.size());
        for (const auto& item : items) parts.push_back(icu::UnicodeString::fromUTF8(item));
        icu::UnicodeString joined;
        formatter->format(parts.data(), static_cast<int32_t>(parts.size()), joined, status);
        if (U_SUCCESS(status)) {
            std::string out;
            joined.toUTF8String(out);
            return out;
        }
    }
    // Without ICU data: the English form.
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Two items get " and " with no comma; three or more put ", " between them and ", and "
        // before the last, so A, B, C gives "A, B, and C".
        if (i > 0) out += items.size() == 2 ? " and " : (i + 1 == items.size() ? ", and " : ", ");
        out += items[i];
    }
    return out;
}

std::string conjunctionList(const std::vector<std::string>& items) {
    return conjunctionList(items, userLocaleName());
}

std::string longDateText(quorin::Date date, std::string_view localeName, std::string_view timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string name(localeName);
    const icu::Locale locale(name.c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString("yMMMMd"), locale, status));
    if (U_FAILURE(status) || !format) return {};
    if (!timeZone.empty()) {
        // The format takes ownership of the created zone.
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(std::string(timeZone))));
    }
    // ICU's UDate is milliseconds since the Unix epoch, hence seconds × 1000.
    const double unixMillis = quorin::unixFromDate(date) * 1000.0;
    icu::UnicodeString text;
    format->format(unixMillis, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string longDateText(quorin::Date date) { return longDateText(date, userLocaleName()); }

}  // namespace vornabel
