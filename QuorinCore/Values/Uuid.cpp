/*
 * Converts UUIDs between 16 bytes and the 36-character text form. New ones come either from random
 * bytes or, for predictable results, from a counter.
 */
#include "QuorinCore/Values/Uuid.hpp"

#include "QuorinCore/Service/QuorinToken.hpp"

namespace quorin {
namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Uuid> Uuid::parse(std::string_view text) {
    // Only the exact 36-character form passes; braces, missing dashes or extra text fail. The
    // version and variant bits are not checked.
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    std::size_t bi = 0;
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = hexDigitValue(text[i]);
        const int lo = hexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[bi++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return Uuid(bytes);
}

Uuid Uuid::random() {
    auto raw = QuorinToken::randomBytes(16);
    Uuid::Bytes bytes{};
    for (std::size_t i = 0; i < 16; ++i) bytes[i] = raw[i];
    // Sets the version nibble to 4 and the top two bits of byte 8 to the RFC 4122 variant.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::string Uuid::uuidString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes_[i] >> 4]);
        out.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return out;
}

bool Uuid::isNil() const {
    for (auto b : bytes_)
        if (b != 0) return false;
    return true;
}

RandomUuidSource& RandomUuidSource::shared() {
    static RandomUuidSource source;
    return source;
}

Uuid SequentialUuidSource::make() {
    Uuid::Bytes bytes{};
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    std::uint64_t n = next_++;
    // The counter fills the last six bytes big-endian, so a next_ of 256 gives …-000000000100.
    // Counter bits above 48 are dropped.
    for (int i = 15; i >= 10; --i) {
        bytes[i] = static_cast<std::uint8_t>(n & 0xFF);
        n >>= 8;
    }
    return Uuid(bytes);
}

}  // namespace quorin
