/*
 * Reads and builds the service's account assertion and diagnostic receipt. Each has a JSON round
 * trip, and the assertion can also peek into its payload for its stated lifetime.
 */
#include "QuorinCore/Service/AccountAssertion.hpp"

#include "QuorinCore/Service/QuorinToken.hpp"

namespace quorin {

using json::Json;

std::optional<std::chrono::milliseconds> AccountAssertion::times() const {
    // Oversized payloads are refused before any decoding.
    if (payload.size() > maxPayloadBytes) return std::nullopt;
    std::string base64;
    base64.reserve(payload.size() + 3);
    // Maps the base64url alphabet onto standard base64 before decoding.
    for (char c : payload) base64 += c == '-' ? '+' : c == '_' ? '/' : c;
    while (base64.size() % 4 != 0) base64 += '=';
    const auto bytes = QuorinToken::fromBase64(base64);
    if (!bytes) return std::nullopt;
    try {
        const Json doc = json::parseDocument(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        json::requireObject(doc);
        const std::int64_t iat = json::reqInt64(doc, "iat");
        const std::int64_t exp = json::reqInt64(doc, "exp");
        // A lifetime that is zero or negative gives none.
        if (iat >= exp) return std::nullopt;
        std::int64_t lifetime = 0;
        // Guards huge opposite-signed values, such as a very large exp with a negative iat.
        if (__builtin_sub_overflow(exp, iat, &lifetime)) return std::nullopt;
        // The difference is used as a millisecond count unchanged.
        return std::chrono::milliseconds(lifetime);
    } catch (const json::JsonError&) {
        return std::nullopt;
    }
}

// Milliseconds since 1970 become seconds, then a reference date.
Date AccountAssertion::expirationDate() const { return dateFromUnix(static_cast<double>(expiresAt) / 1000.0); }

std::string AccountAssertion::authorizationValue() const {
    return "QuorinAssertion " + kid + "." + payload + "." + signature;
}

AccountAssertion AccountAssertion::fromJson(const Json& object) {
    json::requireObject(object);
    AccountAssertion a;
    a.kid = json::reqString(object, "kid");
    a.payload = json::reqString(object, "payload");
    a.signature = json::reqString(object, "signature");
    a.expiresAt = json::reqInt64(object, "expiresAt");
    return a;
}

Json AccountAssertion::toJson() const {
    // Uses the same keys fromJson reads, so a value survives a round trip.
    return Json{{"kid", kid}, {"payload", payload}, {"signature", signature}, {"expiresAt", expiresAt}};
}

DiagnosticReceipt DiagnosticReceipt::fromJson(const Json& object) {
    json::requireObject(object);
    DiagnosticReceipt r;
    r.id = json::reqString(object, "id");
    r.reference = json::reqString(object, "reference");
    r.receivedAt = json::reqString(object, "receivedAt");
    return r;
}

// Uses the keys of fromJson, so a receipt round-trips unchanged.
Json DiagnosticReceipt::toJson() const { return Json{{"id", id}, {"reference", reference}, {"receivedAt", receivedAt}}; }

}  // namespace quorin
