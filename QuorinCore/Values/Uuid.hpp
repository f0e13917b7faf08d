// UUIDs are written upper case and read in either case, as stored records expect.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorin {

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Uuid() = default;
    explicit constexpr Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // Accepts the canonical 8-4-4-4-12 hex form in either case; nothing else.
    [[nodiscard]] static std::optional<Uuid> parse(std::string_view text);
    // A fresh version 4 UUID from the secure random source.
    [[nodiscard]] static Uuid random();

    [[nodiscard]] std::string uuidString() const;  // upper case
    // The first eight characters of uuidString(): how log lines name a record,
    // never by a name a family typed.
    [[nodiscard]] std::string shortID() const { return uuidString().substr(0, 8); }
    [[nodiscard]] const Bytes& bytes() const { return bytes_; }
    [[nodiscard]] bool isNil() const;

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

// Source of new ids, injected so tests get predictable ones.
class UuidSource {
public:
    virtual ~UuidSource() = default;
    [[nodiscard]] virtual Uuid make() = 0;
};

class RandomUuidSource final : public UuidSource {
public:
    [[nodiscard]] Uuid make() override { return Uuid::random(); }
    static RandomUuidSource& shared();
};

// 00000000-0000-4000-8000-000000000001, …002, … in order.
class SequentialUuidSource final : public UuidSource {
public:
    explicit SequentialUuidSource(std::uint64_t start = 1) : next_(start) {}
    [[nodiscard]] Uuid make() override;

private:
    std::uint64_t next_;
};

}  // namespace quorin

template <>
struct std::hash<quorin::Uuid> {
    std::size_t operator()(const quorin::Uuid& u) const noexcept {
        std::uint64_t a = 0, b = 0;
        for (int i = 0; i < 8; ++i) a = (a << 8) | u.bytes()[i];
        for (int i = 8; i < 16; ++i) b = (b << 8) | u.bytes()[i];
        return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ULL));
    }
};
