// The stored record of one explorer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {

struct ProfileRecord {
    static constexpr RecordKind kKind = RecordKind::profile;

    // A new record holds the declared defaults.
    ProfileRecord() = default;
    // A record about to be filled from the store: skips making defaults it would overwrite.
    explicit ProfileRecord(FromStore) : id() {}

    std::int64_t rowId = 0;  // the store's identity of this record
    quorin::Uuid id = quorin::Uuid::random();
    std::string name;
    std::string avatarSymbolName;
    std::int64_t setSize = 30;
    std::optional<std::int64_t> maxFactor;
    std::optional<double> progress;
    std::optional<std::string> trainerData;  // FactTrainer::State as JSON

    [[nodiscard]] Profile profile() const { return Profile::fromRecord(*this); }

    // Every explorer, sorted by name as a file browser sorts (letter case
    // ignored, digit runs by value); equal names keep store order.
    [[nodiscard]] static std::vector<ProfileRecord> fetchAll(StoreContext& context);
    // The record with this id; among duplicates the one whose name sorts first.
    [[nodiscard]] static std::optional<ProfileRecord> fetch(const quorin::Uuid& id, StoreContext& context);

    [[nodiscard]] static const std::vector<PropertyDescription>& schemaMetadata() { return vornabel::schemaMetadata(kKind); }
};

// The comparison fetchAll sorts by: negative, zero or positive.
[[nodiscard]] int localizedStandardCompare(std::string_view a, std::string_view b);

}  // namespace vornabel
