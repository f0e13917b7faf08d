/*
 * Converts a Profile to and from JSON and hashes it; the trainer state is its only optional part.
 */
#include "Vornabel/Model/Store/VLProfile.hpp"

namespace vornabel {

using quorin::json::Json;
namespace qj = quorin::json;

Json Profile::toJson() const {
    Json j = Json::object();
    j["id"] = id.uuidString();
    j["name"] = name;
    j["avatarSymbolName"] = avatarSymbolName;
    j["setSize"] = setSize;
    j["maxFactor"] = maxFactor;
    j["progress"] = qj::finite(progress);
    if (trainerState) j["trainerState"] = Json(trainerState->toJson());
    return j;
}

Profile Profile::fromJson(const Json& json) {
    qj::requireObject(json);
    Profile p;
    p.id = qj::reqUuid(json, "id");
    p.name = qj::reqString(json, "name");
    p.avatarSymbolName = qj::reqString(json, "avatarSymbolName");
    p.setSize = qj::reqInt64(json, "setSize");
    p.maxFactor = qj::reqInt64(json, "maxFactor");
    p.progress = qj::reqDouble(json, "progress");
    // qj::member yields null for a missing key, so an absent "trainerState" leaves the field
    // empty, matching what toJson leaves out.
    if (const Json* state = qj::member(json, "trainerState")) p.trainerState = FactTrainer::State::fromJson(*state);
    return p;
}

std::size_t Profile::hash() const {
    Hasher h;
    h.add(id);
    h.add(name);
    h.add(avatarSymbolName);
    h.add(setSize);
    h.add(maxFactor);
    h.add(progress);
    // The optional feeds a presence marker first, so a profile without a state hashes apart from
    // one that holds an empty state.
    h.add(trainerState);
    return h.value();
}

}  // namespace vornabel
