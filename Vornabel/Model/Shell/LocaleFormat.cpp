/*
 * Formats numbers, percentages and dates through ICU, keeping per-thread caches of built
 * formatters keyed by their settings. fixedDecimalText and percentText both go through
 * formatNumber, which uses the cached number formatter. When ICU fails or yields nothing,
 * formatNumber falls back to quorin::fixedText. skeletonDateText turns a skeleton into the
 * locale's best pattern once per locale and skeleton. dateTimeText hands it a fixed skeleton.
 */
#include "Vornabel/Model/Shell/LocaleFormat.hpp"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "QuorinCore/Values/NumberText.hpp"

namespace vornabel {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Formatters are costly to build and immutable once built: one per setting and thread.
const LocalizedNumberFormatter& numberFormatter(std::string_view locale, int digits, bool percent) {
    // Keyed by locale, "%" or "#", then the digit count, so "de_DE" with 2 digits as a percentage
    // is "de_DE%2". Each thread builds its own formatters.
    thread_local std::map<std::string, std::unique_ptr<LocalizedNumberFormatter>, std::less<>> cache;
    std::string key(locale);
    key += percent ? "%" : "#";
    key += std::to_string(digits);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const std::string name(locale);
        auto settings = NumberFormatter::withLocale(icu::Locale(name.c_str())).precision(Precision::fixedFraction(digits));
        // A percentage is given as a share, so ICU scales it by 10² before adding the percent
        // unit. Plain decimals only switch grouping off.
        settings = percent ? settings.unit(icu::NoUnit::percent()).scale(icu::number::Scale::powerOfTen(2))
                           : settings.grouping(UNUM_GROUPING_OFF);
        it = cache.emplace(key, std::make_unique<LocalizedNumberFormatter>(std::move(settings))).first;
    }
    return *it->second;
}

std::string fallbackFixed(double value, int digits) { return quorin::fixedText(value, digits); }

std::string formatNumber(double value, int digits, std::string_view locale, bool percent) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = numberFormatter(locale, digits, percent).formatDouble(value, status);
    std::string out;
    if (U_SUCCESS(status)) out = toUtf8(formatted.toString(status));
    // The fallback has no scaling or percent unit, so the share is multiplied by 100 here and "%"
    // is appended. For example, 0.8 with 2 digits becomes "80.00%".
    if (U_FAILURE(status) || out.empty()) out = fallbackFixed(percent ? value * 100 : value, digits) + (percent ? "%" : "");
    return out;
}

}  // namespace

std::string fixedDecimalText(double value, int fractionDigits, std::string_view localeName) {
    return formatNumber(value, fractionDigits, localeName, false);
}

std::string percentText(double share, int fractionDigits, std::string_view localeName) {
    return formatNumber(share, fractionDigits, localeName, true);
}

std::string skeletonDateText(quorin::Date date, std::string_view skeleton, std::string_view localeName) {
    thread_local std::map<std::string, std::unique_ptr<icu::DateFormat>, std::less<>> cache;
    std::string key(localeName);
    key += '|';
    key += skeleton;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const std::string name(localeName);
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale(name.c_str());
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        std::unique_ptr<icu::DateFormat> format;
        if (U_SUCCESS(status)) {
            const auto pattern = generator->getBestPattern(
                icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), static_cast<int32_t>(skeleton.size()))),
                status);
            if (U_SUCCESS(status)) format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        }
        if (U_FAILURE(status)) format.reset();
        // A failed locale and skeleton pair is cached as a null format, so later calls return ""
        // without building the generator again.
        it = cache.emplace(std::move(key), std::move(format)).first;
    }
    if (!it->second || !std::isfinite(date)) return {};
    icu::UnicodeString out;
    // Shifts the date by kUnixOffsetOfReferenceDate onto the Unix epoch, then turns seconds into
    // the milliseconds that ICU's UDate counts.
    it->second->format((date + quorin::kUnixOffsetOfReferenceDate) * 1000.0, out);
    return toUtf8(out);
}

std::string dateTimeText(quorin::Date date, std::string_view localeName) {
    return skeletonDateText(date, "yMMMdjmm", localeName);
}

}  // namespace vornabel
