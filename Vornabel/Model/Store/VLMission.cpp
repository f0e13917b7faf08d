/*
 * Converts a Mission to and from JSON and hashes it; all three walk the same nine fields in the
 * same order.
 */
#include "Vornabel/Model/Store/VLMission.hpp"

namespace vornabel {

using quorin::json::Json;
namespace qj = quorin::json;

Json Mission::toJson() const {
    Json j = Json::object();
    j["id"] = id.uuidString();
    j["profileId"] = profileId.uuidString();
    j["operation"] = operation;
    j["timestamp"] = qj::finite(timestamp);
    j["problems"] = problems;
    j["facts"] = facts;
    j["mastered"] = mastered;
    j["duration"] = qj::finite(duration);
    j["accuracy"] = qj::finite(accuracy);
    return j;
}

Mission Mission::fromJson(const Json& json) {
    qj::requireObject(json);
    Mission m;
    m.id = qj::reqUuid(json, "id");
    m.profileId = qj::reqUuid(json, "profileId");
    m.operation = qj::reqString(json, "operation");
    m.timestamp = qj::reqDouble(json, "timestamp");
    // Counts are read as 64-bit integers to match their fields, while time values and accuracy are
    // read as doubles.
    m.problems = qj::reqInt64(json, "problems");
    m.facts = qj::reqInt64(json, "facts");
    m.mastered = qj::reqInt64(json, "mastered");
    m.duration = qj::reqDouble(json, "duration");
    m.accuracy = qj::reqDouble(json, "accuracy");
    return m;
}

// Feeds every field that operator== compares, so equal missions give equal hashes; doubles fold
// negative zero into zero.
std::size_t Mission::hash() const {
    Hasher h;
    h.add(id);
    h.add(profileId);
    h.add(operation);
    h.add(timestamp);
    h.add(problems);
    h.add(facts);
    h.add(mastered);
    h.add(duration);
    h.add(accuracy);
    return h.value();
}

}  // namespace vornabel
