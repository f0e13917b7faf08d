/*
 * Encodes bytes as standard or URL-safe base64 and decodes them strictly, draws random bytes from
 * OpenSSL, and gives SHA-256 digests as bytes, URL-safe base64 or lowercase hex. random() chains
 * these: 32 secure random bytes made URL-safe, a form that isWellFormed accepts. The URL-safe form
 * is the standard form with two characters swapped and padding dropped, so data() restores both
 * before handing the text to the strict decoder. ServiceDate parses service timestamps in two ISO
 * 8601 layouts into reference-date seconds.
 */
#include "QuorinCore/Service/QuorinToken.hpp"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace quorin {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet; -1 marks '=', '-', '_' and every other character outside it.
int decodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// Each three bytes become four characters; one or two leftover bytes are zero-filled and marked
// with "==" or "=". Example: the single byte 0xFF gives v = 0xFF0000, indexes 63 and 48, so
// "/w==".
std::string QuorinToken::base64(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto* b = reinterpret_cast<const std::uint8_t*>(in.data());
    for (; i + 2 < in.size(); i += 3) {
        const std::uint32_t v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == in.size()) {
        const std::uint32_t v = b[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const std::uint32_t v = (b[i] << 16) | (b[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<Bytes> QuorinToken::fromBase64(std::string_view text) {
    // Strict: whole groups of four, padding only at the end, unused bits zero.
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // '=' may stand only in the last group and only in its third or fourth place, and
                // a letter after an '=' is refused below.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                v[k] = 0;
            } else {
                if (pad > 0) return std::nullopt;
                v[k] = decodeChar(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        // With padding, the bits past the last whole byte must be zero, so each byte sequence has
        // one spelling: "/w==" decodes to 0xFF, while "/x==" has a low bit set in 'x' (49) and is
        // refused.
        if (pad == 2 && (v[1] & 0x0F) != 0) return std::nullopt;
        if (pad == 1 && (v[2] & 0x03) != 0) return std::nullopt;
    }
    return out;
}

// Same characters as base64, with '+' and '/' swapped for '-' and '_' and every '=' dropped.
std::string QuorinToken::base64URL(std::string_view bytes) {
    std::string s = base64(bytes);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '+') out += '-';
        else if (c == '/') out += '_';
        else if (c != '=') out += c;
    }
    return out;
}

std::string QuorinToken::base64URL(const Bytes& bytes) {
    return base64URL(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Bytes> QuorinToken::data(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '-') s += '+';
        else if (c == '_') s += '/';
        else s += c;
    }
    while (s.size() % 4 != 0) s += '=';
    // Padding is restored to a multiple of four first; a length of 1 modulo 4 cannot come from
    // encoding and fails, since "A" becomes "A===" with '=' in the second place.
    return fromBase64(s);
}

Bytes QuorinToken::randomBytes(std::size_t count) {
    Bytes out(count, 0);
    // A count of 0 returns an empty list without touching the random source.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        std::fputs("secure random source failed\n", stderr);
        std::abort();
    }
    return out;
}

// 32 bytes are ten full groups plus two bytes, 44 base64 characters with one '=', so 43 once
// padding is dropped, which lies within isWellFormed's 32 to 128.
std::string QuorinToken::random() { return base64URL(randomBytes(32)); }

Bytes QuorinToken::sha256(std::string_view bytes) {
    Bytes digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

std::string QuorinToken::sha256Base64URL(std::string_view text) { return base64URL(sha256(text)); }

std::string QuorinToken::sha256Hex(const Bytes& bytes) {
    return sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string QuorinToken::sha256Hex(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (auto b : sha256(text)) {
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

// Checks shape only: any 32 to 128 characters of the URL-safe alphabet pass, and padded text fails
// on '='.
bool QuorinToken::isWellFormed(std::string_view text) {
    if (text.size() < 32 || text.size() > 128) return false;
    for (unsigned char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Reads exactly n ASCII digits at pos; out is left unchanged when the range runs past the end or
// holds a non-digit.
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

std::optional<double> parseIso(std::string_view s, bool fractional) {
    int Y, M, D, h, m, sec;
    if (!digits(s, 0, 4, Y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, M) || s[7] != '-' ||
        !digits(s, 8, 2, D) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, m) ||
        s[16] != ':' || !digits(s, 17, 2, sec))
        return std::nullopt;
    std::size_t pos = 19;
    double frac = 0;
    // The fractional form needs a '.' and at least one digit, with no limit on how many; each
    // digit adds its value times a falling scale, so ".25" adds 0.25.
    if (fractional) {
        if (pos >= s.size() || s[pos] != '.') return std::nullopt;
        ++pos;
        const std::size_t start = pos;
        double scale = 0.1;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            frac += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    // A zone is required; text that ends after the seconds or the fraction fails.
    if (pos >= s.size()) return std::nullopt;
    int offset = 0;
    if (s[pos] == 'Z') {
        ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
        int oh, om;
        if (!digits(s, pos + 1, 2, oh) || !digits(s, pos + 3, 2, om) || oh > 23 || om > 59) return std::nullopt;
        // Offset in seconds, negative for '-': "+0130" gives 5400, and subtracting it below turns
        // 12:00+0130 into 10:30 UTC.
        offset = (oh * 60 + om) * 60 * (s[pos] == '-' ? -1 : 1);
        pos += 5;
    } else {
        return std::nullopt;
    }
    if (pos != s.size()) return std::nullopt;
    if (M < 1 || M > 12 || D < 1 || D > 31 || h > 23 || m > 59 || sec > 60) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0;
    // February gets a 29th day only in leap years: 2000 qualifies, 1900 does not.
    if (D > kDays[M - 1] + ((M == 2 && leap) ? 1 : 0)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = Y - 1900;
    tm.tm_mon = M - 1;
    tm.tm_mday = D;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = sec;
    // timegm reads the fields as UTC, so the zone offset and the fraction are applied afterwards.
    const std::time_t t = timegm(&tm);
    return dateFromUnix(static_cast<double>(t) - offset + frac);
}

}  // namespace

std::optional<double> ServiceDate::parse(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The fractional layout requires a '.', so a text matches at most one of the two tries; an
    // absent text gives nothing.
    if (auto d = parseIso(*text, true)) return d;
    return parseIso(*text, false);
}

}  // namespace quorin
