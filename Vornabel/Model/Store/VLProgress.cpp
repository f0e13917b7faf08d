/*
 * Converts one explorer's progress to and from a JSON object, and hashes it over the same eight
 * fields that the defaulted equality compares.
 */
#include "Vornabel/Model/Store/VLProgress.hpp"

namespace vornabel {

using quorin::json::Json;
namespace qj = quorin::json;

Json Progress::toJson() const {
    Json j = Json::object();
    j["id"] = id.uuidString();
    j["profileId"] = profileId.uuidString();
    // Each double goes through qj::finite, so a NaN or infinite value makes encoding throw
    // JsonEncodeError instead of writing a number that cannot be read back.
    j["progress"] = qj::finite(progress);
    j["trainerState"] = Json(trainerState.toJson());
    j["problems"] = problems;
    j["duration"] = qj::finite(duration);
    j["missions"] = missions;
    j["accuracy"] = qj::finite(accuracy);
    return j;
}

Progress Progress::fromJson(const Json& json) {
    qj::requireObject(json);
    Progress p;
    p.id = qj::reqUuid(json, "id");
    p.profileId = qj::reqUuid(json, "profileId");
    p.progress = qj::reqDouble(json, "progress");
    p.trainerState = FactTrainer::State::fromJson(qj::required(json, "trainerState"));
    // Missing totals read as 0, so an object with only the four required keys still decodes.
    p.problems = qj::optInt64(json, "problems").value_or(0);
    p.duration = qj::optDouble(json, "duration").value_or(0);
    p.missions = qj::optInt64(json, "missions").value_or(0);
    p.accuracy = qj::optDouble(json, "accuracy").value_or(0);
    return p;
}

// Feeds every field into one Hasher in declaration order; keeping this list in step with the
// members keeps equal values hashing equal.
std::size_t Progress::hash() const {
    Hasher h;
    h.add(id);
    h.add(profileId);
    h.add(progress);
    h.add(trainerState);
    h.add(problems);
    h.add(duration);
    h.add(missions);
    h.add(accuracy);
    return h.value();
}

}  // namespace vornabel
