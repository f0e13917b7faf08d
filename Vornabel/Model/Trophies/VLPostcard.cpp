/*
 * Converts a postcard to JSON and back, hashes it, builds the Look it shows, and builds the album
 * from wallet entries. fromJson fills each absent key with a default and clamps the numbers, so
 * the detail of any entry reads back as a Postcard unless a value has the wrong JSON type. toJson
 * writes the mission id and the three worn items only when present, and fromJson reads their
 * absence back as nullopt. forMission rebuilds and sorts the whole album on each call before it
 * searches.
 */
#include "Vornabel/Model/Trophies/VLPostcard.hpp"

#include <algorithm>

#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {
namespace {

using quorin::json::Json;

// 1970-01-01 00:00:00 UTC, what a postcard without a date shows.
constexpr quorin::Date kUnixEpoch = -quorin::kUnixOffsetOfReferenceDate;

// A missing or negative value reads as 0; for example nullopt gives 0, -5 gives 0 and 12 stays 12.
std::int64_t notNegative(std::optional<std::int64_t> v) { return std::max<std::int64_t>(v.value_or(0), 0); }

}  // namespace

Json Postcard::toJson() const {
    namespace qj = quorin::json;
    Json j = Json::object();
    if (missionId) j["missionId"] = missionId->uuidString();
    j["date"] = qj::finite(date);
    j["taken"] = qj::finite(taken);
    j["stars"] = stars;
    j["coins"] = coins;
    j["questions"] = questions;
    j["explorer"] = explorer;
    j["shineLevel"] = shineLevel;
    if (ring) j["ring"] = *ring;
    if (title) j["title"] = *title;
    if (backdrop) j["backdrop"] = *backdrop;
    return j;
}

Postcard Postcard::fromJson(const Json& json) {
    namespace qj = quorin::json;
    qj::requireObject(json);
    Postcard p;
    p.missionId = qj::optUuid(json, "missionId");
    // A missing date falls back to the epoch, and a missing taken time falls back to the date just
    // read, so a card with neither key reads both as the epoch.
    p.date = qj::optDouble(json, "date").value_or(kUnixEpoch);
    p.taken = qj::optDouble(json, "taken").value_or(p.date);
    // Stars are held to 0…3; a stored 5 reads as 3 and -1 reads as 0.
    p.stars = std::clamp<std::int64_t>(qj::optInt64(json, "stars").value_or(0), 0, 3);
    p.coins = notNegative(qj::optInt64(json, "coins"));
    p.questions = notNegative(qj::optInt64(json, "questions"));
    p.explorer = qj::optString(json, "explorer").value_or("");
    p.shineLevel = notNegative(qj::optInt64(json, "shineLevel"));
    p.ring = qj::optString(json, "ring");
    p.title = qj::optString(json, "title");
    p.backdrop = qj::optString(json, "backdrop");
    return p;
}

// Fields are added in declaration order, the same fields the defaulted operator== compares, so
// equal postcards hash equal.
std::size_t Postcard::hash() const {
    Hasher h;
    h.add(missionId);
    h.add(date);
    h.add(taken);
    h.add(stars);
    h.add(coins);
    h.add(questions);
    h.add(explorer);
    h.add(shineLevel);
    h.add(ring);
    h.add(title);
    h.add(backdrop);
    return h.value();
}

Look Postcard::look(const ShopCatalog& catalog) const {
    Look out;
    // Each slot is paired with a pointer to its member, so one loop handles all three worn items.
    const std::pair<ShopSlot, const std::optional<std::string>*> worn[] = {
        {ShopSlot::ring, &ring}, {ShopSlot::title, &title}, {ShopSlot::backdrop, &backdrop}};
    for (const auto& [slot, id] : worn) {
        if (!*id) continue;
        const ShopItem* item = catalog.item(**id);
        // An id the catalogue doesn't know, or an item that belongs to another slot, leaves that
        // slot out of the Look.
        if (item && item->slot == slot) out.worn[slot] = *item;
    }
    // Explorer text that names no known kind shows as the astronaut.
    out.explorer = avatarKindFromRaw(explorer).value_or(AvatarKind::astronaut);
    out.shineLevel = std::max<std::int64_t>(shineLevel, 0);
    return out;
}

std::vector<AlbumPostcard> AlbumPostcard::album(const std::vector<WalletEntry>& entries) {
    const std::string camera = Expendables::itemID(Expendables::Kind::postcard);
    std::vector<AlbumPostcard> out;
    for (const auto& entry : entries) {
        // Only used entries of the postcard camera that carry a postcard pass; entries of any
        // other kind or item are skipped.
        if (entry.kind != WalletEntry::Kind::used || entry.itemID != camera || !entry.detail.postcard) continue;
        out.push_back(AlbumPostcard{entry.id, *entry.detail.postcard});
    }
    // Newest first; a tie goes to the greater entry id text.
    std::stable_sort(out.begin(), out.end(), [](const AlbumPostcard& a, const AlbumPostcard& b) {
        if (a.postcard.taken != b.postcard.taken) return a.postcard.taken > b.postcard.taken;
        // Equal taken times fall back to the uuid texts compared in descending order; stable_sort
        // keeps the input order only when both are equal.
        return a.id.uuidString() > b.id.uuidString();
    });
    return out;
}

bool AlbumPostcard::forMission(const quorin::Uuid& missionID, const std::vector<WalletEntry>& entries) {
    // A card without a mission id never matches, because an empty optional never equals a Uuid.
    for (const auto& card : album(entries))
        if (card.postcard.missionId == missionID) return true;
    return false;
}

std::size_t AlbumPostcard::hash() const {
    Hasher h;
    h.add(id);
    h.add(postcard);
    return h.value();
}

}  // namespace vornabel
