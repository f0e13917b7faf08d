/*
 * Implements the key text helpers on top of ICU: splitting, number runs, integer parsing, text
 * ordering and locale digit grouping. ASCII input takes a byte-by-byte path both for splitting and
 * for comparing. Other text is cut into grapheme clusters with quorin::graphemeClusters and
 * compared after NFC composition. When an ICU call fails, the code falls back to the unchanged
 * text or to std::to_string instead of reporting an error.
 */
#include "Vornabel/Model/Rules/VLKeyText.hpp"

#include <unicode/normalizer2.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>

#include "QuorinCore/Values/TextSupport.hpp"

namespace vornabel::keytext {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// U8_NEXT decodes one UTF-8 sequence; on an ill-formed sequence it sets c to a negative value,
// which isNumberCluster treats as not a number.
UChar32 firstCodePoint(std::string_view cluster) {
    std::int32_t i = 0;
    UChar32 c = -1;
    const auto* s = reinterpret_cast<const std::uint8_t*>(cluster.data());
    U8_NEXT(s, i, static_cast<std::int32_t>(cluster.size()), c);
    return c;
}

// Only the first code point is checked, and any numeric type qualifies, such as a Roman numeral or
// a fraction, so numberRuns can return runs that decimalInteger later rejects.
bool isNumberCluster(std::string_view cluster) {
    const UChar32 c = firstCodePoint(cluster);
    return c >= 0 && u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Splits at the clusters for which `isSeparator` holds, dropping empty pieces.
template <class Pred>
std::vector<std::string> splitClusters(std::string_view text, Pred isSeparator) {
    std::vector<std::string> pieces;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) pieces.push_back(std::move(current));
        current.clear();
    };
    if (isAscii(text)) {
        // In ASCII every byte is its own character, apart from CR LF, which is
        // never a separator or a digit either way.
        for (char c : text) {
            if (isSeparator(std::string_view(&c, 1))) flush();
            else current.push_back(c);
        }
    } else {
        // A separator followed by a combining mark forms one multi-byte cluster, so split's
        // one-byte test does not match it.
        for (const auto& cluster : quorin::graphemeClusters(text)) {
            if (isSeparator(cluster)) flush();
            else current += cluster;
        }
    }
    // A trailing separator leaves current empty, so the final flush adds no empty piece.
    flush();
    return pieces;
}

std::string nfc(std::string_view text) {
    // ASCII text is already in NFC, so it is returned as it is.
    if (isAscii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* norm = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || norm == nullptr) return std::string(text);
    const auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::UnicodeString composed = norm->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out;
    composed.toUTF8String(out);
    return out;
}

}  // namespace

std::optional<std::int64_t> decimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // An empty text or a lone sign gives none.
    if (text.empty()) return std::nullopt;
    // Accumulate towards the negative side so the 64-bit minimum is reachable.
    std::int64_t value = 0;
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Truncating division rounds toward zero, which is the ceiling for these negative values,
        // so this rejects exactly the steps that would go below the minimum.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // "9223372036854775808" reaches the minimum but has no positive counterpart; with a leading
    // "-" it is accepted at the line above.
    if (value == kMin) return std::nullopt;
    return -value;
}

std::vector<std::string> split(std::string_view text, char separator) {
    return splitClusters(text, [separator](std::string_view cluster) {
        return cluster.size() == 1 && cluster.front() == separator;
    });
}

std::vector<std::string> numberRuns(std::string_view text) {
    return splitClusters(text, [](std::string_view cluster) { return !isNumberCluster(cluster); });
}

bool textLess(std::string_view lhs, std::string_view rhs) {
    if (isAscii(lhs) && isAscii(rhs)) return lhs < rhs;
    // UTF-8 byte order equals code-point order, so the ASCII path and the NFC path order text the
    // same way.
    return nfc(lhs) < nfc(rhs);  // UTF-8 byte order is code point order
}

bool textEqual(std::string_view lhs, std::string_view rhs) {
    if (lhs == rhs) return true;
    // Two ASCII strings that differ cannot become equal under NFC.
    if (isAscii(lhs) && isAscii(rhs)) return false;
    return nfc(lhs) == nfc(rhs);
}

std::string grouped(std::int64_t n, const char* locale) {
    const icu::Locale loc = locale ? icu::Locale(locale) : icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(loc).formatInt(n, status).toString(status);
    // On failure the number is written with plain digits and no grouping.
    if (U_FAILURE(status)) return std::to_string(n);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace vornabel::keytext
