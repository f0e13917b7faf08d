/*
 * Parses text into nlohmann-json values under a nesting limit, then reads values out with type and
 * range checks that throw JsonError instead of converting loosely. The member readers build on
 * member(), which treats a missing key and a null value alike. The opt readers turn that into
 * nullopt, the req readers throw, and both hand a found value to the same as-converters. Going the
 * other way, finite() guards numbers before they enter a document and the dump functions render
 * it.
 */
#include "QuorinCore/Values/JsonSupport.hpp"

#include <cmath>
#include <limits>

namespace quorin::json {
namespace {

template <class J>
J parseLimited(std::string_view text, int maxDepth) {
    using Event = nlohmann::detail::parse_event_t;
    // The parser calls this for each event with the depth it is at. Throwing here stops the parse
    // at once, so a too-deep document fails while it is being built.
    auto callback = [maxDepth](int depth, Event event, J& parsed) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            throw JsonError("The document is nested too deeply.");
        if (event == Event::value && parsed.is_number_float() && !std::isfinite(parsed.template get<double>()))
            throw JsonError("The document holds a number out of range.");
        return true;
    };
    try {
        // Comments in the text are parse errors, and failures arrive as exceptions rather than as
        // a discarded value.
        return J::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const JsonError&) {
        throw;
    } catch (const std::exception& e) {
        throw JsonError(std::string("The data isn't valid JSON: ") + e.what());
    }
}

[[noreturn]] void typeMismatch(const char* expected) {
    throw JsonError(std::string("Expected ") + expected + ".");
}

constexpr double kTwo63 = 9223372036854775808.0;

}  // namespace

Json parseDocument(std::string_view text, int maxDepth) { return parseLimited<Json>(text, maxDepth); }
OrderedJson parseOrderedDocument(std::string_view text, int maxDepth) { return parseLimited<OrderedJson>(text, maxDepth); }

std::int64_t asInt64(const Json& v) {
    // Parsed non-negative integer literals are held as unsigned, so from parsed text this branch
    // takes only negatives.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            typeMismatch("a 64-bit integer in range");
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) {
        // A float token counts only when it is integral and strictly inside the range:
        // a literal that overflowed int64 has already been rounded and must not pass.
        const double d = v.get<double>();
        // For example, 3.0 gives 3, 2.5 fails the trunc test, and 1e19 lies past 2^63 and fails.
        if (!std::isfinite(d) || std::trunc(d) != d || d <= -kTwo63 || d >= kTwo63)
            typeMismatch("a 64-bit integer in range");
        return static_cast<std::int64_t>(d);
    }
    typeMismatch("an integer");
}

std::uint64_t asUInt64(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < 0) typeMismatch("an unsigned integer");
        return static_cast<std::uint64_t>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Floats must be whole and in [0, 2^64). 2 * kTwo63 is exactly 2^64 as a double, so the
        // cast below stays in range: 1e19 passes and -1.0 fails.
        if (!std::isfinite(d) || std::trunc(d) != d || d < 0 || d >= 2 * kTwo63) typeMismatch("an unsigned integer");
        return static_cast<std::uint64_t>(d);
    }
    typeMismatch("an unsigned integer");
}

int asInt(const Json& v) {
    // Goes through asInt64, so a float such as 7.0 is accepted the same way. It then narrows:
    // 3000000000 reads as an int64 but throws here.
    const auto i = asInt64(v);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) typeMismatch("an integer in range");
    return static_cast<int>(i);
}

double asDouble(const Json& v) {
    if (!v.is_number()) typeMismatch("a number");
    // Integer tokens convert to double as well. The finite check catches a NaN or infinity put
    // into a value built in code.
    const double d = v.get<double>();
    if (!std::isfinite(d)) typeMismatch("a finite number");
    return d;
}

bool asBool(const Json& v) {
    if (!v.is_boolean()) typeMismatch("a boolean");
    return v.get<bool>();
}

std::string asString(const Json& v) {
    if (!v.is_string()) typeMismatch("a string");
    return v.get<std::string>();
}

Uuid asUuid(const Json& v) {
    // A non-string throws asString's plain message; only a string in the wrong form gets the UUID
    // message.
    auto u = Uuid::parse(asString(v));
    if (!u) typeMismatch("a UUID string");
    return *u;
}

const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) typeMismatch("an object");
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// Each generated reader returns nullopt for an absent or null member and lets the converter throw
// when a member is present but has the wrong type or range.
#define QUORIN_OPT_READER(NAME, TYPE, CONV)                                     \
    std::optional<TYPE> NAME(const Json& object, std::string_view key) {        \
        const Json* v = member(object, key);                                    \
        if (!v) return std::nullopt;                                            \
        return CONV(*v);                                                        \
    }
QUORIN_OPT_READER(optInt64, std::int64_t, asInt64)
QUORIN_OPT_READER(optInt, int, asInt)
QUORIN_OPT_READER(optDouble, double, asDouble)
QUORIN_OPT_READER(optBool, bool, asBool)
QUORIN_OPT_READER(optString, std::string, asString)
QUORIN_OPT_READER(optUuid, Uuid, asUuid)
#undef QUORIN_OPT_READER

const Json& required(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    // Null counts as missing here too, so the message names the key in both cases.
    if (!v) throw JsonError("Missing value for key \"" + std::string(key) + "\".");
    return *v;
}

std::int64_t reqInt64(const Json& o, std::string_view k) { return asInt64(required(o, k)); }
double reqDouble(const Json& o, std::string_view k) { return asDouble(required(o, k)); }
bool reqBool(const Json& o, std::string_view k) { return asBool(required(o, k)); }
std::string reqString(const Json& o, std::string_view k) { return asString(required(o, k)); }
Uuid reqUuid(const Json& o, std::string_view k) { return asUuid(required(o, k)); }

const Json& requireObject(const Json& v) {
    if (!v.is_object()) typeMismatch("an object");
    return v;
}

const Json& requireArray(const Json& v) {
    if (!v.is_array()) typeMismatch("an array");
    return v;
}

double finite(double v) {
    // Throws the write-side error type, so callers can tell a value they cannot store from a
    // document they cannot read.
    if (!std::isfinite(v)) throw JsonEncodeError("A number is not finite and cannot be written.");
    return v;
}

// An indent of -1 writes one line and 2 writes pretty output. Non-ASCII text stays as UTF-8, and
// invalid UTF-8 in a string is replaced with U+FFFD instead of throwing.
std::string dumpCompact(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string dumpCompact(const OrderedJson& v) { return v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }
std::string dumpPretty(const Json& v) { return v.dump(2, ' ', false, Json::error_handler_t::replace); }
std::string dumpPretty(const OrderedJson& v) { return v.dump(2, ' ', false, OrderedJson::error_handler_t::replace); }

}  // namespace quorin::json
