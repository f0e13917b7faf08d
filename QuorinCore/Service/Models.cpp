/*
 * Decodes and encodes the device, account and check-in documents. The device, account and
 * stored-account decoders first require an object. They then read keys with the shared
 * required-string helpers, so the first missing or mistyped key throws. Session words come from
 * one table, rawValue, which both the lookup and the JSON forms use. Only the check-in decoder
 * tolerates an unknown session word: it reads it as none and logs a warning on a transport logger
 * built once.
 */
#include "QuorinCore/Service/Models.hpp"

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace quorin {
namespace {

using json::Json;

// A function-local static, built on first use and shared by every later call.
const QuorinLogger& transportLog() {
    static const QuorinLogger log("transport");
    return log;
}

}  // namespace

std::string DeviceDescription::shortID() const { return graphemePrefix(id, 8); }

DeviceDescription DeviceDescription::fromJson(const Json& object) {
    json::requireObject(object);
    DeviceDescription d;
    d.id = json::reqString(object, "id");
    d.model = json::reqString(object, "model");
    d.osVersion = json::reqString(object, "osVersion");
    d.locale = json::reqString(object, "locale");
    return d;
}

Json DeviceDescription::toJson() const {
    // Writes the same four keys fromJson reads, so a round trip gives an equal value.
    return Json{{"id", id}, {"model", model}, {"osVersion", osVersion}, {"locale", locale}};
}

AccountSummary AccountSummary::fromJson(const Json& object) {
    json::requireObject(object);
    AccountSummary a;
    a.accountID = json::reqString(object, "accountID");
    a.email = json::reqString(object, "email");
    a.name = json::reqString(object, "name");
    return a;
}

Json AccountSummary::toJson() const { return Json{{"accountID", accountID}, {"email", email}, {"name", name}}; }

AppleWebSignInResult AppleWebSignInResult::fromJson(const Json& object) {
    json::requireObject(object);
    AppleWebSignInResult r;
    // The nested account goes through AccountSummary's decoder, so a bad inner key fails the whole
    // result.
    r.account = AccountSummary::fromJson(json::required(object, "account"));
    r.appleUserID = json::reqString(object, "appleUserID");
    return r;
}

std::string_view rawValue(CheckInResponse::Session session) {
    switch (session) {
        case CheckInResponse::Session::none: return "none";
        case CheckInResponse::Session::valid: return "valid";
        case CheckInResponse::Session::expired: return "expired";
        case CheckInResponse::Session::revoked: return "revoked";
    }
    // Reached only for a value outside the four enumerators.
    return "none";
}

std::optional<CheckInResponse::Session> checkInSession(std::string_view raw) {
    using S = CheckInResponse::Session;
    for (auto s : {S::none, S::valid, S::expired, S::revoked})
        if (rawValue(s) == raw) return s;
    return std::nullopt;
}

Json toJson(CheckInResponse::Session session) { return std::string(rawValue(session)); }

// Unlike CheckInResponse::fromJson, an unknown word throws here rather than becoming none.
CheckInResponse::Session checkInSessionFromJson(const Json& value) {
    const auto session = checkInSession(json::asString(value));
    if (!session) throw json::JsonError("Cannot initialize Session from invalid String value.");
    return *session;
}

CheckInResponse CheckInResponse::fromJson(const Json& object) {
    CheckInResponse r;
    // The status first: a mistyped status key fails the answer before "session" is read.
    r.status = ServiceStatus::fromJson(object);
    // The key is still required: a missing or non-string session throws. Only an unrecognised word
    // is tolerated below.
    const std::string text = json::reqString(object, "session");
    if (const auto session = checkInSession(text)) {
        r.session = *session;
    } else {
        // The text itself stays out of the log: it comes from outside.
        transportLog().log(QuorinLogger::Level::warning,
                           "A session state this version does not recognise was read as none", __FILE__,
                           "init(from:)", __LINE__);
        r.session = Session::none;
    }
    // Optional: without the key, account stays empty. When the key is present, its value must
    // decode as an account or the whole answer throws.
    if (const Json* account = json::member(object, "account")) r.account = AccountSummary::fromJson(*account);
    return r;
}

StoredAccount StoredAccount::fromJson(const Json& object) {
    json::requireObject(object);
    StoredAccount a;
    a.accountID = json::reqString(object, "accountID");
    a.token = json::reqString(object, "token");
    a.appleUserID = json::reqString(object, "appleUserID");
    a.email = json::reqString(object, "email");
    a.name = json::reqString(object, "name");
    return a;
}

// The token is written like any other key, so this JSON falls under the rule that the token is
// never logged.
Json StoredAccount::toJson() const {
    return Json{{"accountID", accountID}, {"token", token}, {"appleUserID", appleUserID}, {"email", email},
                {"name", name}};
}

}  // namespace quorin
