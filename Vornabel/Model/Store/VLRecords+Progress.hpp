// The stored record of one explorer's learning totals and trainer state.
// Synchronisation can leave an explorer with several; reading merges them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {

struct ProgressRecord {
    static constexpr RecordKind kKind = RecordKind::progress;

    // A new record holds the declared defaults.
    ProgressRecord() = default;
    // A record about to be filled from the store: skips making defaults it would overwrite.
    explicit ProgressRecord(FromStore) : id(), profileId() {}

    std::int64_t rowId = 0;
    quorin::Uuid id = quorin::Uuid::random();
    quorin::Uuid profileId = quorin::Uuid::random();
    double progress = 0;
    std::string trainerData;  // FactTrainer::State as JSON; empty until written
    std::int64_t problems = 0;
    double duration = 0;
    std::int64_t missions = 0;
    double accuracy = 0;

    // The explorer's record; two or more are merged into one first (and saved).
    [[nodiscard]] static std::optional<ProgressRecord> fetch(const quorin::Uuid& profileID, StoreContext& context);
    // Every record of the explorer in store order, duplicates kept, nothing merged.
    [[nodiscard]] static std::vector<ProgressRecord> fetchAll(const quorin::Uuid& profileID, StoreContext& context);
    // Folds the records of one explorer into the one with the most problems,
    // deletes the others and saves. Gives the kept record.
    static ProgressRecord mergeDuplicates(std::vector<ProgressRecord> records, StoreContext& context);
    // Deletes every record of the explorer and saves, also when there was none.
    static void deleteAll(const quorin::Uuid& profileID, StoreContext& context);
    // Every record of every explorer in store order, nothing merged (the chooser's list).
    [[nodiscard]] static std::vector<ProgressRecord> fetchEvery(StoreContext& context);

    [[nodiscard]] static const std::vector<PropertyDescription>& schemaMetadata() { return vornabel::schemaMetadata(kKind); }
};

}  // namespace vornabel
