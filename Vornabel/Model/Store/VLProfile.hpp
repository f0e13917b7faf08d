// One explorer as a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"

namespace vornabel {

class StoreContext;
struct ProfileRecord;

struct Profile {
    quorin::Uuid id;
    std::string name;
    std::string avatarSymbolName;  // raw text of an AvatarKind, but any text is kept
    std::int64_t setSize = 30;     // questions per mission
    std::int64_t maxFactor = 5;    // table size
    double progress = 0;
    std::optional<FactTrainer::State> trainerState;  // missions read Progress's state, not this one

    // "trainerState" is left out when absent. Throws JsonEncodeError on a non-finite number.
    [[nodiscard]] quorin::json::Json toJson() const;
    // Throws JsonError; a "trainerState" that is present must be a state.
    [[nodiscard]] static Profile fromJson(const quorin::json::Json& json);

    // ---- stored records (VLRecords+Profile) ----
    // Absent table size and progress read as 5 and 0; unreadable trainer data as none.
    [[nodiscard]] static Profile fromRecord(const ProfileRecord& record);
    // Writes into the first record with this id, or inserts one; then saves.
    // Throws the store's errors, and JsonEncodeError before writing anything
    // when the trainer state cannot be encoded.
    void save(StoreContext& context) const;
    // Deletes the first record with this id and saves; a missing record is only logged.
    void remove(StoreContext& context) const;

    friend bool operator==(const Profile&, const Profile&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::Profile)
