/*
 * Converts wallet entries to and from the JSON of the profile export, turns a detail into its
 * stored bytes and back, and computes hashes over the same fields that equality compares.
 * Detail::jsonData writes the stored form through toJson. Detail::fromData reads it back, and it
 * never throws: it first checks how deeply the bytes nest, then parses without exceptions, then
 * runs the throwing typed readers, and any failure on the way gives the default detail. Kind
 * values map to their raw text by their index in one table.
 */
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

#include <algorithm>
#include <array>

namespace vornabel {
namespace {

using quorin::json::Json;
namespace qj = quorin::json;

// Indexed by the Kind enumerators' numeric values, so the order here must match the enum's
// declaration order. For example, Kind::used is 2, which gives "used".
constexpr std::array<std::string_view, 5> kKindRaw = {"earned", "bought", "used", "seen", "other"};

// An absent key gives an empty list. A present key must hold an array, or requireArray rejects it,
// and each element goes through asString.
std::vector<std::string> readTexts(const Json& object, std::string_view key) {
    std::vector<std::string> out;
    if (const Json* list = qj::member(object, key)) {
        out.reserve(qj::requireArray(*list).size());
        for (const auto& v : *list) out.push_back(qj::asString(v));
    }
    return out;
}

// Empty lists are left out entirely, and readTexts reads a missing key back as an empty list, so
// the round trip keeps the detail equal.
void writeTexts(Json& object, const char* key, const std::vector<std::string>& texts) {
    if (!texts.empty()) object[key] = texts;
}

// Unknown text such as "gifted" becomes Kind::other instead of failing the whole entry.
WalletEntry::Kind readKind(const Json& v) {
    return WalletEntry::kindFromRaw(qj::asString(v)).value_or(WalletEntry::Kind::other);
}

}  // namespace

// at() throws std::out_of_range for a Kind value outside the five table entries.
std::string_view WalletEntry::rawValue(Kind kind) { return kKindRaw.at(static_cast<std::size_t>(kind)); }

// Linear, exact, case-sensitive search, so "Earned" finds nothing.
std::optional<WalletEntry::Kind> WalletEntry::kindFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kKindRaw.size(); ++i)
        if (kKindRaw[i] == raw) return static_cast<Kind>(i);
    return std::nullopt;
}

// ---- TrophyAward ----------------------------------------------------------

Json WalletEntry::TrophyAward::toJson() const { return Json{{"id", id}, {"coins", coins}}; }

WalletEntry::TrophyAward WalletEntry::TrophyAward::fromJson(const Json& json) {
    qj::requireObject(json);
    TrophyAward award;
    // A missing id becomes "". Detail::fromJson then skips any award with an empty id.
    award.id = qj::optString(json, "id").value_or("");
    // The value is clamped at zero, so -5 reads as 0, and a missing value also reads as 0.
    award.coins = std::max<std::int64_t>(qj::optInt64(json, "coins").value_or(0), 0);
    return award;
}

// Hashes the same two fields that the defaulted operator== compares, so equal awards hash equally.
std::size_t WalletEntry::TrophyAward::hash() const {
    Hasher h;
    h.add(id);
    h.add(coins);
    return h.value();
}

// ---- Detail ---------------------------------------------------------------

Json WalletEntry::Detail::toJson() const {
    Json j = Json::object();
    j["version"] = version;
    // A missing "lines" key reads back as an empty vector, so leaving the key out here loses
    // nothing.
    if (!lines.empty()) {
        Json list = Json::array();
        for (const auto& line : lines) list.push_back(line.toJson());
        j["lines"] = std::move(list);
    }
    writeTexts(j, "knownStars", knownStars);
    writeTexts(j, "knownPlanets", knownPlanets);
    writeTexts(j, "knownTables", knownTables);
    writeTexts(j, "newStars", newStars);
    writeTexts(j, "newPlanets", newPlanets);
    writeTexts(j, "newTables", newTables);
    if (level) j["level"] = *level;
    if (consumable) j["consumable"] = *consumable;
    if (!trophies.empty()) {
        Json list = Json::array();
        for (const auto& award : trophies) list.push_back(award.toJson());
        j["trophies"] = std::move(list);
    }
    if (!trophyHistory.empty()) j["trophyHistory"] = trophyHistory;
    if (explorer) j["explorer"] = *explorer;
    if (trophyVersion) j["trophyVersion"] = *trophyVersion;
    if (trophyCaseReady) j["trophyCaseReady"] = *trophyCaseReady;
    if (postcard) j["postcard"] = postcard->toJson();
    return j;
}

WalletEntry::Detail WalletEntry::Detail::fromJson(const Json& json) {
    qj::requireObject(json);
    Detail d;
    // A missing version reads as 0, not the member default of 1, so {} parses to a detail that is
    // not equal to Detail{}.
    d.version = qj::optInt64(json, "version").value_or(0);
    if (const Json* lines = qj::member(json, "lines")) {
        d.lines.reserve(qj::requireArray(*lines).size());
        for (const auto& line : *lines) d.lines.push_back(CoinRules::Line::fromJson(line));
    }
    d.knownStars = readTexts(json, "knownStars");
    d.knownPlanets = readTexts(json, "knownPlanets");
    d.knownTables = readTexts(json, "knownTables");
    d.newStars = readTexts(json, "newStars");
    d.newPlanets = readTexts(json, "newPlanets");
    d.newTables = readTexts(json, "newTables");
    d.level = qj::optInt64(json, "level");
    d.consumable = qj::optBool(json, "consumable");
    // Each award must be an object. Awards whose id is empty are dropped, so [{"coins":5}] yields
    // no trophies.
    if (const Json* trophies = qj::member(json, "trophies")) {
        for (const auto& award : qj::requireArray(*trophies)) {
            auto read = TrophyAward::fromJson(award);
            if (!read.id.empty()) d.trophies.push_back(std::move(read));
        }
    }
    if (const Json* history = qj::member(json, "trophyHistory")) {
        // Every history value must read as an integer through asInt64, and one bad value throws
        // for the whole detail.
        for (const auto& [key, value] : qj::requireObject(*history).items()) d.trophyHistory[key] = qj::asInt64(value);
    }
    d.explorer = qj::optString(json, "explorer");
    d.trophyVersion = qj::optInt64(json, "trophyVersion");
    d.trophyCaseReady = qj::optBool(json, "trophyCaseReady");
    if (const Json* postcard = qj::member(json, "postcard")) {
        // Only JsonError is caught here, so any other exception from Postcard::fromJson still
        // propagates.
        try {
            d.postcard = Postcard::fromJson(*postcard);
        } catch (const qj::JsonError&) {
            d.postcard.reset();  // a broken postcard must not cost the rest of the detail
        }
    }
    return d;
}

// Encoding errors from toJson propagate to the caller.
std::string WalletEntry::Detail::jsonData() const { return qj::dumpCompact(toJson()); }

namespace {

// True when arrays and objects nest no deeper than the JSON limit. A plain scan
// is much cheaper than the parser's per-event check, and a whole explorer's
// ledger is read on every wallet load.
bool shallowEnough(std::string_view bytes) {
    // Counts open arrays and objects as the bytes are scanned, and ignores brackets that appear
    // inside strings.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            // Skips the escaped character, so \" inside a string does not end it.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Stops as soon as the depth passes the limit. For example, kMaxDepth+1 opening
            // brackets in a row return false.
            if (++depth > qj::kMaxDepth) return false;
        } else if (c == '}' || c == ']') {
            // An unmatched closer can drive the depth negative. The scan lets that through, and
            // the parser then rejects the bytes.
            --depth;
        }
    }
    return true;
}

}  // namespace

WalletEntry::Detail WalletEntry::Detail::fromData(std::string_view bytes) {
    // Empty bytes, and the stored form of the default detail itself.
    if (bytes.empty() || bytes == R"({"version":1})") return Detail{};
    // Bytes that nest too deeply are treated as unreadable and never reach the parser.
    if (!shallowEnough(bytes)) return Detail{};
    // No exceptions from the parser: unreadable bytes are the common case here.
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    // A discarded value marks a failed parse when exceptions are turned off.
    if (json.is_discarded()) return Detail{};
    try {
        // The typed readers refuse non-finite numbers, which this parse lets through.
        return fromJson(json);
    } catch (const qj::JsonError&) {
        return Detail{};
    }
}

// Adds every Detail field in declaration order, so details that the defaulted operator== calls
// equal also hash equally.
std::size_t WalletEntry::Detail::hash() const {
    Hasher h;
    h.add(version);
    h.add(lines);
    h.add(knownStars);
    h.add(knownPlanets);
    h.add(knownTables);
    h.add(newStars);
    h.add(newPlanets);
    h.add(newTables);
    h.add(level);
    h.add(consumable);
    h.add(trophies);
    h.add(trophyHistory);
    h.add(explorer);
    h.add(trophyVersion);
    h.add(trophyCaseReady);
    h.add(postcard);
    return h.value();
}

// ---- WalletEntry ----------------------------------------------------------

Json WalletEntry::toJson() const {
    Json j = Json::object();
    j["id"] = id.uuidString();
    j["profileId"] = profileId.uuidString();
    // The key is left out when there is no mission, and optUuid reads its absence back as nothing.
    if (missionId) j["missionId"] = missionId->uuidString();
    j["kind"] = std::string(rawValue(kind));
    j["itemID"] = itemID;
    j["coins"] = coins;
    j["quantity"] = quantity;
    j["timestamp"] = qj::finite(timestamp);
    j["detail"] = detail.toJson();
    return j;
}

WalletEntry WalletEntry::fromJson(const Json& json) {
    qj::requireObject(json);
    WalletEntry e;
    e.id = qj::reqUuid(json, "id");
    e.profileId = qj::reqUuid(json, "profileId");
    e.missionId = qj::optUuid(json, "missionId");
    // Kind is the only field read leniently, through readKind. The other fields use the req
    // readers.
    e.kind = readKind(qj::required(json, "kind"));
    e.itemID = qj::reqString(json, "itemID");
    e.coins = qj::reqInt64(json, "coins");
    e.quantity = qj::reqInt64(json, "quantity");
    e.timestamp = qj::reqDouble(json, "timestamp");
    e.detail = Detail::fromJson(qj::required(json, "detail"));
    return e;
}

std::size_t WalletEntry::hash() const {
    Hasher h;
    h.add(id);
    h.add(profileId);
    h.add(missionId);
    // The kind is hashed by its raw text, not by its enum value.
    h.add(rawValue(kind));
    h.add(itemID);
    h.add(coins);
    h.add(quantity);
    h.add(timestamp);
    h.add(detail);
    return h.value();
}

}  // namespace vornabel
