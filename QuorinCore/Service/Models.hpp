// The small documents the maker's service and the account model exchange about
// the device and the signed-in account. Every decoder throws JsonError for a
// missing, null or mistyped required key and ignores keys it does not know.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Service/ServiceStatus.hpp"

namespace quorin {

struct DeviceDescription {
    std::string id;
    std::string model;
    std::string osVersion;
    std::string locale;

    // The first 8 user-perceived characters: how logs and the support summary name a device.
    [[nodiscard]] std::string shortID() const;

    [[nodiscard]] static DeviceDescription fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;
    friend bool operator==(const DeviceDescription&, const DeviceDescription&) = default;
};

struct AccountSummary {
    std::string accountID;
    std::string email;
    std::string name;

    [[nodiscard]] static AccountSummary fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;
    friend bool operator==(const AccountSummary&, const AccountSummary&) = default;
};

// Decoded only.
struct AppleWebSignInResult {
    AccountSummary account;
    std::string appleUserID;

    [[nodiscard]] static AppleWebSignInResult fromJson(const json::Json& object);
    friend bool operator==(const AppleWebSignInResult&, const AppleWebSignInResult&) = default;
};

// Decoded only: one flat object, the status keys beside "session" and "account".
struct CheckInResponse {
    enum class Session { none, valid, expired, revoked };

    ServiceStatus status;
    Session session = Session::none;
    std::optional<AccountSummary> account;

    // A session text this version does not know reads as none, with one warning.
    [[nodiscard]] static CheckInResponse fromJson(const json::Json& object);
    friend bool operator==(const CheckInResponse&, const CheckInResponse&) = default;
};

[[nodiscard]] std::string_view rawValue(CheckInResponse::Session session);
// Exact and case-sensitive.
[[nodiscard]] std::optional<CheckInResponse::Session> checkInSession(std::string_view raw);
[[nodiscard]] json::Json toJson(CheckInResponse::Session session);
// On its own a session must name a case; throws JsonError otherwise.
[[nodiscard]] CheckInResponse::Session checkInSessionFromJson(const json::Json& value);

// The signed-in account the device keeps between launches. Holds the session
// token: it is never logged, whole or in part.
struct StoredAccount {
    std::string accountID;
    std::string token;
    std::string appleUserID;
    std::string email;
    std::string name;

    // A token of one space counts as present.
    [[nodiscard]] bool hasSessionToken() const { return !token.empty(); }

    [[nodiscard]] static StoredAccount fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;
    friend bool operator==(const StoredAccount&, const StoredAccount&) = default;
};

}  // namespace quorin
