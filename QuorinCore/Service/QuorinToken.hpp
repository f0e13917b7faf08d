// Random single-use tokens, URL-safe base64 and SHA-256 text forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

using Bytes = std::vector<std::uint8_t>;

struct QuorinToken {
    [[nodiscard]] static std::string base64URL(const Bytes& bytes);
    [[nodiscard]] static std::string base64URL(std::string_view bytes);
    [[nodiscard]] static std::optional<Bytes> data(std::string_view base64URL);
    // Aborts the program if the secure source fails: zeroed bytes are never handed out.
    [[nodiscard]] static Bytes randomBytes(std::size_t count);
    [[nodiscard]] static std::string random();
    [[nodiscard]] static std::string sha256Base64URL(std::string_view text);
    [[nodiscard]] static std::string sha256Hex(std::string_view text);
    [[nodiscard]] static std::string sha256Hex(const Bytes& bytes);
    [[nodiscard]] static Bytes sha256(std::string_view bytes);
    [[nodiscard]] static bool isWellFormed(std::string_view text);
    // Standard base64 (with padding), for callers that need the plain alphabet.
    [[nodiscard]] static std::string base64(std::string_view bytes);
    [[nodiscard]] static std::optional<Bytes> fromBase64(std::string_view text);
};

struct ServiceDate {
    // ISO 8601 with or without fractional seconds, "Z" or ±hhmm; seconds since 2001-01-01.
    [[nodiscard]] static std::optional<double> parse(const std::optional<std::string>& text);
};

}  // namespace quorin
