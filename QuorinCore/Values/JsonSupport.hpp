// Strict JSON reading and safe writing over nlohmann-json. Outside documents go
// through parseDocument (depth limit, finite numbers); readers check types and
// ranges instead of converting; writers refuse NaN and infinities.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Values/Uuid.hpp"

namespace quorin::json {

using Json = nlohmann::json;               // members sorted by key
using OrderedJson = nlohmann::ordered_json;  // members in insertion order

// A document that could not be read or a value of the wrong type or range.
class JsonError final : public CoreError {
public:
    explicit JsonError(const std::string& what) : CoreError(what) {}
    [[nodiscard]] std::string typeName() const override { return "Swift.DecodingError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return "NSCocoaErrorDomain"; }
    [[nodiscard]] std::int64_t code() const override { return 4864; }
};

// A value that cannot be written (NaN, infinity).
class JsonEncodeError final : public CoreError {
public:
    explicit JsonEncodeError(const std::string& what) : CoreError(what) {}
    [[nodiscard]] std::string typeName() const override { return "Swift.EncodingError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return "NSCocoaErrorDomain"; }
    [[nodiscard]] std::int64_t code() const override { return 4866; }
};

inline constexpr int kMaxDepth = 64;

// Throws JsonError: not JSON, nested deeper than maxDepth, or a non-finite number.
[[nodiscard]] Json parseDocument(std::string_view text, int maxDepth = kMaxDepth);
[[nodiscard]] OrderedJson parseOrderedDocument(std::string_view text, int maxDepth = kMaxDepth);

// ---- value readers: throw JsonError on the wrong type or range ----
[[nodiscard]] std::int64_t asInt64(const Json& v);
[[nodiscard]] std::uint64_t asUInt64(const Json& v);
[[nodiscard]] int asInt(const Json& v);
[[nodiscard]] double asDouble(const Json& v);
[[nodiscard]] bool asBool(const Json& v);
[[nodiscard]] std::string asString(const Json& v);
[[nodiscard]] Uuid asUuid(const Json& v);

// ---- member readers: absent and null give nullopt; wrong types throw ----
[[nodiscard]] const Json* member(const Json& object, std::string_view key);  // null counts as absent
[[nodiscard]] std::optional<std::int64_t> optInt64(const Json& object, std::string_view key);
[[nodiscard]] std::optional<int> optInt(const Json& object, std::string_view key);
[[nodiscard]] std::optional<double> optDouble(const Json& object, std::string_view key);
[[nodiscard]] std::optional<bool> optBool(const Json& object, std::string_view key);
[[nodiscard]] std::optional<std::string> optString(const Json& object, std::string_view key);
[[nodiscard]] std::optional<Uuid> optUuid(const Json& object, std::string_view key);

// ---- required members: missing, null or mistyped throw ----
[[nodiscard]] const Json& required(const Json& object, std::string_view key);
[[nodiscard]] std::int64_t reqInt64(const Json& object, std::string_view key);
[[nodiscard]] double reqDouble(const Json& object, std::string_view key);
[[nodiscard]] bool reqBool(const Json& object, std::string_view key);
[[nodiscard]] std::string reqString(const Json& object, std::string_view key);
[[nodiscard]] Uuid reqUuid(const Json& object, std::string_view key);

const Json& requireObject(const Json& v);
const Json& requireArray(const Json& v);

// ---- writers ----
[[nodiscard]] double finite(double v);  // throws JsonEncodeError for NaN/Inf
[[nodiscard]] std::string dumpCompact(const Json& v);
[[nodiscard]] std::string dumpCompact(const OrderedJson& v);
[[nodiscard]] std::string dumpPretty(const Json& v);
[[nodiscard]] std::string dumpPretty(const OrderedJson& v);

}  // namespace quorin::json
