// One explorer's learning totals and the trainer state the next mission starts from.
#pragma once

#include <cstdint>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"

namespace vornabel {

class StoreContext;
struct ProgressRecord;

struct Progress {
    quorin::Uuid id;
    quorin::Uuid profileId;
    double progress = 0;  // share of the table's facts mastered, 0…1
    FactTrainer::State trainerState = FactTrainer::State::empty();
    std::int64_t problems = 0;
    double duration = 0;  // seconds over all missions
    std::int64_t missions = 0;
    double accuracy = 0;  // first-try accuracy, 0…1

    // All eight keys. Throws JsonEncodeError on a non-finite number.
    [[nodiscard]] quorin::json::Json toJson() const;
    // "id", "profileId", "progress", "trainerState" required; the totals default to 0.
    [[nodiscard]] static Progress fromJson(const quorin::json::Json& json);

    // ---- stored records (VLRecords+Progress) ----
    // Throws JsonError when the record's trainer data does not decode.
    [[nodiscard]] static Progress fromRecord(const ProgressRecord& record);
    // Upsert: the first record with this id, else the explorer's record (after
    // merging its duplicates), else a new one; then saves.
    void save(StoreContext& context) const;

    friend bool operator==(const Progress&, const Progress&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::Progress)
