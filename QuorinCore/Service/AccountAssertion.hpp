// A signed statement about the signed-in account, issued by the service on request.
// Payload and signature are credentials: never logged.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace quorin {

struct AccountAssertion {
    std::string kid;
    std::string payload;  // base64url text of a JSON object with "iat" and "exp"
    std::string signature;
    std::int64_t expiresAt = 0;  // milliseconds since 1970-01-01 UTC

    // Payloads this long or longer are not read.
    static constexpr std::size_t maxPayloadBytes = 4095;

    // exp − iat as the payload states it; nothing when it cannot be read or is not positive.
    [[nodiscard]] std::optional<std::chrono::milliseconds> times() const;
    [[nodiscard]] Date expirationDate() const;
    // "QuorinAssertion " kid "." payload "." signature
    [[nodiscard]] std::string authorizationValue() const;

    [[nodiscard]] static AccountAssertion fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;
    friend bool operator==(const AccountAssertion&, const AccountAssertion&) = default;
};

// The service's receipt for an uploaded diagnostic archive.
struct DiagnosticReceipt {
    std::string id;
    std::string reference;   // shown to the person as the support reference
    std::string receivedAt;  // as the service wrote it; never parsed

    [[nodiscard]] static DiagnosticReceipt fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;
    friend bool operator==(const DiagnosticReceipt&, const DiagnosticReceipt&) = default;
};

}  // namespace quorin
