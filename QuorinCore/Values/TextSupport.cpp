/*
 * Counts and splits UTF-8 text as users see it, using ICU for decoding code points and finding
 * grapheme boundaries. It also escapes control bytes so text fits on one log line. graphemeCount
 * and graphemePrefix each split the whole text through graphemeClusters.
 */
#include "QuorinCore/Values/TextSupport.hpp"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <memory>

namespace quorin {

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::int32_t i = 0;
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto n = static_cast<std::int32_t>(utf8.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        // For example, "a😀" is two code points and three UTF-16 units.
        units += (c > 0xFFFF) ? 2 : 1;  // malformed bytes count as one replacement unit
    }
    return units;
}

std::vector<std::string> graphemeClusters(std::string_view utf8) {
    std::vector<std::string> out;
    if (utf8.empty()) return out;
    // ICU turns malformed input into U+FFFD here, so the returned clusters are re-encoded text,
    // not slices of the input bytes.
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without ICU data, fall back to code points rather than lose text.
        std::string one;
        for (int32_t i = 0; i < text.length();) {
            const UChar32 c = text.char32At(i);
            one.clear();
            icu::UnicodeString(c).toUTF8String(one);
            out.push_back(one);
            i += U16_LENGTH(c);
        }
        return out;
    }
    it->setText(text);
    int32_t start = it->first();
    // Each pair of neighbouring boundaries makes one cluster: "e" followed by a combining acute
    // accent comes out as one piece.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        std::string piece;
        text.tempSubStringBetween(start, end).toUTF8String(piece);
        out.push_back(std::move(piece));
    }
    return out;
}

std::size_t graphemeCount(std::string_view utf8) { return graphemeClusters(utf8).size(); }

std::string graphemePrefix(std::string_view utf8, std::size_t count) {
    std::string out;
    std::size_t n = 0;
    for (auto& c : graphemeClusters(utf8)) {
        // A count of 0 gives empty text, and a count past the end gives all of it.
        if (n++ == count) break;
        out += c;
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    std::int32_t i = 0;
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto n = static_cast<std::int32_t>(bytes.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        // U8_NEXT yields a negative value for an ill-formed or truncated sequence.
        if (c < 0) return false;
    }
    return true;
}

std::string escapeControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (unsigned char c : utf8) {
        // Works on bytes. Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so it passes
        // unchanged.
        if (c >= 0x20 && c != 0x7F) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char buf[12];
                std::snprintf(buf, sizeof buf, "\\u{%X}", c);
                out += buf;
            }
        }
    }
    return out;
}

}  // namespace quorin
