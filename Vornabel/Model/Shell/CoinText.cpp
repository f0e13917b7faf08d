/*
 * Turns coin counts into text. The locale comes from the environment, digits are grouped by a
 * cached ICU formatter with automatic grouping, and the count picks the singular or plural word.
 */
#include "Vornabel/Model/Shell/CoinText.hpp"

#include <unicode/numberformatter.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace vornabel {

std::string userLocaleName() {
    std::string name;
    // The first variable set to a non-empty value wins; later ones are not read.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    // "de_DE.UTF-8@euro" → "de_DE"
    if (const auto cut = name.find_first_of(".@"); cut != std::string::npos) name.resize(cut);
    if (name.empty() || name == "C" || name == "POSIX") return "en_US";
    return name;
}

std::string groupedNumber(std::int64_t count, std::string_view localeName) {
    // Formatters are costly to build and immutable once built: one per locale and thread.
    thread_local std::map<std::string, std::unique_ptr<icu::number::LocalizedNumberFormatter>, std::less<>> cache;
    auto it = cache.find(localeName);
    if (it == cache.end()) {
        const std::string name(localeName);
        auto formatter = std::make_unique<icu::number::LocalizedNumberFormatter>(
            icu::number::NumberFormatter::withLocale(icu::Locale(name.c_str())).grouping(UNUM_GROUPING_AUTO));
        it = cache.emplace(name, std::move(formatter)).first;
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = it->second->formatInt(count, status);
    std::string out;
    if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
    // Falls back to plain digits when ICU reports a failure or yields an empty string.
    if (U_FAILURE(status) || out.empty()) out = std::to_string(count);
    return out;
}

std::string coinText(std::int64_t count, bool isSigned, std::string_view localeName) {
    std::string out = isSigned ? "+" : "";
    out += groupedNumber(count, localeName);
    // Only exactly 1 takes the singular, so 0 and -1 read "coins".
    out += count == 1 ? " coin" : " coins";
    return out;
}

// The locale is looked up on each call, so a changed environment shows on the next one.
std::string coinText(std::int64_t count, bool isSigned) { return coinText(count, isSigned, userLocaleName()); }

}  // namespace vornabel
