// One finished mission of one explorer.
#pragma once

#include <cstdint>
#include <string>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"

namespace vornabel {

class StoreContext;
struct MissionRecord;

struct Mission {
    quorin::Uuid id;
    quorin::Uuid profileId;
    std::string operation;  // "*" for every mission of this game
    quorin::Date timestamp = 0;
    std::int64_t problems = 0;
    std::int64_t facts = 0;
    std::int64_t mastered = 0;
    double duration = 0;
    double accuracy = 0;

    // All nine keys. Throws quorin::json::JsonEncodeError on a non-finite number.
    [[nodiscard]] quorin::json::Json toJson() const;
    // All nine keys required.
    [[nodiscard]] static Mission fromJson(const quorin::json::Json& json);

    // ---- stored records (VLRecords+Mission) ----
    // Absent mastered, duration and accuracy read as 0.
    [[nodiscard]] static Mission fromRecord(const MissionRecord& record);
    // Inserts a record (never an update) and saves.
    void insert(StoreContext& context) const;
    // Deletes the first record with this id and saves; a missing record is only logged.
    void remove(StoreContext& context) const;
    // "Mission(id: …, profileId: …, …)", every field with its label.
    [[nodiscard]] std::string description() const;

    friend bool operator==(const Mission&, const Mission&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::Mission)
