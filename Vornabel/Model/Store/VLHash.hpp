// Hashing for the explorer values: every field is fed in order, and a float
// feeds its bit pattern with negative zero taken as zero, so values that
// compare equal hash equal.
#pragma once

#include <cstdint>
#include <concepts>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Values/Uuid.hpp"

namespace vornabel {

class Hasher {
public:
    void combine(std::uint64_t h) {
        state_ ^= h + 0x9E3779B97F4A7C15ULL + (state_ << 6) + (state_ >> 2);
    }
    void add(std::int64_t v) { combine(mix(static_cast<std::uint64_t>(v))); }
    void add(bool v) { combine(v ? 0x5bd1e995ULL : 0x27d4eb2dULL); }
    void add(double v) {
        if (v == 0.0) v = 0.0;  // -0.0 == 0.0, so they must hash alike
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        combine(mix(bits));
    }
    void add(std::string_view v) { combine(std::hash<std::string_view>{}(v)); }
    void add(const std::string& v) { add(std::string_view(v)); }
    void add(const char* v) { add(std::string_view(v)); }
    void add(const quorin::Uuid& v) { combine(std::hash<quorin::Uuid>{}(v)); }

    // An optional feeds a presence marker, then its value when present.
    template <class T>
    void add(const std::optional<T>& v) {
        add(v.has_value());
        if (v) add(*v);
    }
    template <class T>
    void add(const std::vector<T>& v) {
        add(static_cast<std::int64_t>(v.size()));
        for (const auto& e : v) add(e);
    }
    template <class K, class V>
    void add(const std::map<K, V>& m) {
        add(static_cast<std::int64_t>(m.size()));
        for (const auto& [k, v] : m) {
            add(k);
            add(v);
        }
    }
    // Any type with a hash() or hashValue() member.
    template <class T>
        requires requires(const T& t) { { t.hash() } -> std::convertible_to<std::size_t>; }
    void add(const T& v) {
        combine(v.hash());
    }
    template <class T>
        requires requires(const T& t) { { t.hashValue() } -> std::convertible_to<std::size_t>; }
    void add(const T& v) {
        combine(v.hashValue());
    }

    [[nodiscard]] std::size_t value() const { return static_cast<std::size_t>(mix(state_)); }

private:
    static std::uint64_t mix(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        x ^= x >> 33;
        x *= 0xC4CEB93F53EA4F7BULL;
        x ^= x >> 33;
        return x;
    }
    std::uint64_t state_ = 0xCBF29CE484222325ULL;
};

}  // namespace vornabel

// Gives std::hash to a value type that has a hash() member.
#define VORNABEL_STD_HASH(Type)                                                      \
    template <>                                                                      \
    struct std::hash<Type> {                                                         \
        std::size_t operator()(const Type& v) const noexcept { return v.hash(); }   \
    };
