// The service's word on versions and switches, and the copy kept between launches.
#pragma once

#include <optional>
#include <string>

#include "QuorinCore/Service/ClientIdentity.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace quorin {

struct ServiceStatus {
    std::optional<std::string> service;
    std::optional<std::string> project;
    std::optional<std::string> productionVersion;
    std::optional<std::string> minimumVersion;
    std::optional<bool> isPrerelease;  // unknown when the service does not say
    std::optional<bool> isDeprecated;
    bool isAppReview = false;
    bool accountConfigured = false;
    bool diagnosticsEnabled = true;  // the one switch that is on unless the service says otherwise

    // Only a known "not a prerelease" is a release.
    [[nodiscard]] bool isRelease() const { return isPrerelease.has_value() && !*isPrerelease; }

    // The version flags worked out again for another running version.
    [[nodiscard]] ServiceStatus resolved(std::string_view version) const;

    // Reads the keys it knows from any object, so a larger answer can carry it.
    // Throws JsonError for a non-object or a present key of the wrong type.
    [[nodiscard]] static ServiceStatus fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;

    friend bool operator==(const ServiceStatus&, const ServiceStatus&) = default;
};

struct ServiceSnapshot {
    ServiceStatus status;
    std::string bundleID;
    std::string appVersion;
    DistributionChannel channel;
    Date checkedAt = 0;

    struct Result {
        ServiceStatus status;
        bool resolvedAgain = false;  // the status was worked out for a newer or older version
        friend bool operator==(const Result&, const Result&) = default;
    };
    // Nothing when the snapshot was taken for another bundle or channel.
    [[nodiscard]] std::optional<Result> statusFor(const ClientIdentity& identity) const;

    // All five keys are required.
    [[nodiscard]] static ServiceSnapshot fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;

    friend bool operator==(const ServiceSnapshot&, const ServiceSnapshot&) = default;
};

}  // namespace quorin
