// The stored record of one finished mission.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {

struct MissionRecord {
    static constexpr RecordKind kKind = RecordKind::mission;

    // A new record holds the declared defaults.
    MissionRecord() = default;
    // A record about to be filled from the store: skips making defaults it would overwrite.
    explicit MissionRecord(FromStore) : id(), profileId(), timestamp(0) {}

    std::int64_t rowId = 0;
    quorin::Uuid id = quorin::Uuid::random();
    quorin::Uuid profileId = quorin::Uuid::random();
    std::string operation;
    quorin::Date timestamp = quorin::systemNow();
    std::int64_t problems = 0;
    std::int64_t facts = 0;
    std::optional<std::int64_t> mastered;
    std::optional<double> duration = 0.0;  // present by default, unlike the two others
    std::optional<double> accuracy;

    [[nodiscard]] Mission mission() const { return Mission::fromRecord(*this); }

    // Every mission of the explorer, newest first.
    [[nodiscard]] static std::vector<MissionRecord> fetch(const quorin::Uuid& profileID, StoreContext& context);

    [[nodiscard]] static const std::vector<PropertyDescription>& schemaMetadata() { return vornabel::schemaMetadata(kKind); }
};

}  // namespace vornabel
