// The stored record of what one explorer wears and wishes for. Duplicates are
// reduced to the most recently modified one whenever they are read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {

struct LoadoutRecord {
    static constexpr RecordKind kKind = RecordKind::loadout;

    // A new record holds the declared defaults.
    LoadoutRecord() = default;
    // A record about to be filled from the store: skips making defaults it would overwrite.
    explicit LoadoutRecord(FromStore) : id(), profileId(), modified(0) {}

    std::int64_t rowId = 0;
    quorin::Uuid id = quorin::Uuid::random();
    quorin::Uuid profileId = quorin::Uuid::random();
    std::string equipped;  // compact JSON object of strings, keys sorted; empty = empty map
    std::string wishItemID;
    quorin::Date modified = quorin::systemNow();

    // Unreadable equipped bytes give the empty map.
    [[nodiscard]] Loadout loadout() const;

    // The explorer's record; with duplicates the newest survives (ties: the
    // smaller id text), the others are deleted and the context saved.
    [[nodiscard]] static std::optional<LoadoutRecord> fetch(const quorin::Uuid& profileID, StoreContext& context);
    // Every record of every explorer in store order, duplicates kept (the chooser's list).
    [[nodiscard]] static std::vector<LoadoutRecord> fetchEvery(StoreContext& context);
    // Deletes every record of the explorer and saves, also when there was none.
    static void deleteAll(const quorin::Uuid& profileID, StoreContext& context);

    // The stored form of a map, and back (lenient: anything unreadable is the empty map).
    [[nodiscard]] static std::string encodeEquipped(const std::map<std::string, std::string>& map);
    [[nodiscard]] static std::map<std::string, std::string> decodeEquipped(std::string_view bytes);

    [[nodiscard]] static const std::vector<PropertyDescription>& schemaMetadata() { return vornabel::schemaMetadata(kKind); }
};

}  // namespace vornabel
