// The application's information keys ("CFBundleShortVersionString", …). Linux has
// no application bundles, so the build writes them into a generated table; code
// reads them through this interface so tests can hand in missing or mistyped keys.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorin {

using InfoValue = std::variant<std::string, std::int64_t, double, bool>;

class BundleInfo {
public:
    virtual ~BundleInfo() = default;
    [[nodiscard]] virtual std::optional<std::string> bundleIdentifier() const = 0;
    [[nodiscard]] virtual std::optional<InfoValue> object(std::string_view key) const = 0;

    // The value under the key when it is a text; nothing when missing or of another type.
    [[nodiscard]] std::optional<std::string> string(std::string_view key) const;

    // This build's own table.
    [[nodiscard]] static const BundleInfo& main();
};

class InfoTable final : public BundleInfo {
public:
    InfoTable(std::optional<std::string> identifier, std::map<std::string, InfoValue, std::less<>> values)
        : identifier_(std::move(identifier)), values_(std::move(values)) {}

    [[nodiscard]] std::optional<std::string> bundleIdentifier() const override { return identifier_; }
    [[nodiscard]] std::optional<InfoValue> object(std::string_view key) const override;

private:
    std::optional<std::string> identifier_;
    std::map<std::string, InfoValue, std::less<>> values_;
};

}  // namespace quorin
