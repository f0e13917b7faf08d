/*
 * Converts a Loadout to and from JSON and hashes it, each over the same five fields.
 */
#include "Vornabel/Model/Store/VLLoadout.hpp"

namespace vornabel {

using quorin::json::Json;
namespace qj = quorin::json;

Json Loadout::toJson() const {
    Json j = Json::object();
    j["id"] = id.uuidString();
    j["profileId"] = profileId.uuidString();
    j["equipped"] = Json(equipped);
    j["wishItemID"] = wishItemID;
    j["modified"] = qj::finite(modified);
    return j;
}

Loadout Loadout::fromJson(const Json& json) {
    qj::requireObject(json);
    Loadout l;
    l.id = qj::reqUuid(json, "id");
    l.profileId = qj::reqUuid(json, "profileId");
    // "equipped" must be an object; each of its values is read as a string under its own key.
    for (const auto& [key, value] : qj::requireObject(qj::required(json, "equipped")).items())
        l.equipped[key] = qj::asString(value);
    l.wishItemID = qj::reqString(json, "wishItemID");
    l.modified = qj::reqDouble(json, "modified");
    return l;
}

// Fields are fed in declaration order, and they are the same fields operator== compares, so equal
// loadouts hash equal.
std::size_t Loadout::hash() const {
    Hasher h;
    h.add(id);
    h.add(profileId);
    h.add(equipped);
    h.add(wishItemID);
    h.add(modified);
    return h.value();
}

}  // namespace vornabel
