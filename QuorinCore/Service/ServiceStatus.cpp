/*
 * Reads and writes the service's status answer and a snapshot of it, saved with the bundle,
 * channel and version it was fetched for. statusFor compares the saved identity with the running
 * one using NFC-normalised text equality. A different bundle or channel makes the snapshot
 * unusable, while a different version recomputes the prerelease and deprecation flags through
 * resolved(). Switches absent from a status fall back to fixed defaults, and toJson writes the
 * optional keys only when they are known.
 */
#include "QuorinCore/Service/ServiceStatus.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "QuorinCore/Values/VersionNumber.hpp"

namespace quorin {
namespace {

using json::Json;

// Text equality as the service's platform compares texts: canonically equivalent
// forms of one text are equal, letter case counts, nothing is trimmed.
bool sameText(const std::string& a, const std::string& b) {
    // Identical bytes skip normalisation.
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc == nullptr) return false;
    const auto ua = nfc->normalize(icu::UnicodeString::fromUTF8(a), status);
    const auto ub = nfc->normalize(icu::UnicodeString::fromUTF8(b), status);
    // Both normalisations share status, so a failure in either makes the texts unequal; "é" as one
    // code point equals 'e' plus a combining acute, but "É" and "é" differ.
    return U_SUCCESS(status) && ua == ub;
}

std::optional<std::string_view> view(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

}  // namespace

ServiceStatus ServiceStatus::resolved(std::string_view version) const {
    ServiceStatus copy = *this;
    // Tests whether the service said anything about prerelease at all: if not, both flags become
    // unknown, even a known isDeprecated.
    if (!isPrerelease) {
        copy.isPrerelease.reset();
        copy.isDeprecated.reset();
        return copy;
    }
    // Recomputed against the service's productionVersion and minimumVersion, either of which may
    // be absent.
    copy.isPrerelease = VersionNumber::isPrerelease(version, view(productionVersion));
    copy.isDeprecated = VersionNumber::isDeprecated(version, view(minimumVersion));
    return copy;
}

ServiceStatus ServiceStatus::fromJson(const Json& object) {
    json::requireObject(object);
    ServiceStatus s;
    s.service = json::optString(object, "service");
    s.project = json::optString(object, "project");
    s.productionVersion = json::optString(object, "productionVersion");
    s.minimumVersion = json::optString(object, "minimumVersion");
    s.isPrerelease = json::optBool(object, "isPrerelease");
    s.isDeprecated = json::optBool(object, "isDeprecated");
    // Absent switches take these defaults: isAppReview and accountConfigured off,
    // diagnosticsEnabled on.
    s.isAppReview = json::optBool(object, "isAppReview").value_or(false);
    s.accountConfigured = json::optBool(object, "accountConfigured").value_or(false);
    s.diagnosticsEnabled = json::optBool(object, "diagnosticsEnabled").value_or(true);
    return s;
}

Json ServiceStatus::toJson() const {
    Json out = Json::object();
    if (service) out["service"] = *service;
    if (project) out["project"] = *project;
    if (productionVersion) out["productionVersion"] = *productionVersion;
    if (minimumVersion) out["minimumVersion"] = *minimumVersion;
    // Unknown flags are left out, so fromJson reads them back as unknown rather than false.
    if (isPrerelease) out["isPrerelease"] = *isPrerelease;
    if (isDeprecated) out["isDeprecated"] = *isDeprecated;
    out["isAppReview"] = isAppReview;
    out["accountConfigured"] = accountConfigured;
    out["diagnosticsEnabled"] = diagnosticsEnabled;
    return out;
}

std::optional<ServiceSnapshot::Result> ServiceSnapshot::statusFor(const ClientIdentity& identity) const {
    if (!sameText(bundleID, identity.bundleID)) return std::nullopt;
    if (!sameText(channel.rawValue, identity.channel.rawValue)) return std::nullopt;
    // Same bundle and channel but another version: the flags are reworked for the running version
    // and the result is marked as resolved again.
    if (!sameText(appVersion, identity.version)) return Result{status.resolved(identity.version), true};
    return Result{status, false};
}

ServiceSnapshot ServiceSnapshot::fromJson(const Json& object) {
    json::requireObject(object);
    ServiceSnapshot s;
    s.status = ServiceStatus::fromJson(json::required(object, "status"));
    s.bundleID = json::reqString(object, "bundleID");
    s.appVersion = json::reqString(object, "appVersion");
    s.channel = DistributionChannel::fromJson(json::required(object, "channel"));
    s.checkedAt = json::reqDouble(object, "checkedAt");
    return s;
}

Json ServiceSnapshot::toJson() const {
    Json out = Json::object();
    out["status"] = status.toJson();
    out["bundleID"] = bundleID;
    out["appVersion"] = appVersion;
    out["channel"] = channel.toJson();
    out["checkedAt"] = json::finite(checkedAt);
    return out;
}

}  // namespace quorin
