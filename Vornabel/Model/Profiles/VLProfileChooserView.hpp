// What the explorer chooser shows, read from the store: every explorer with the
// progress, look and pilot level its card needs. The chooser reads it again
// after every commit that touches these records, so cards follow creates,
// imports and deletes without anyone asking.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/GrownUps/ParentGate.hpp"
#include "Vornabel/Model/Store/VLProfileExport.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel {

class ShopCatalog;
class StoreContext;

// The texts of one explorer card.
struct ExplorerCard {
    Profile profile;
    Progress progress;
    Look look;
    std::optional<std::int64_t> level;

    [[nodiscard]] const std::string& name() const { return profile.name; }
    // The name's first word (split at blanks), shown when the whole name does not fit.
    [[nodiscard]] std::string firstWord() const;
    [[nodiscard]] std::optional<std::string> title() const { return look.title(); }
    // The journey's short title ("Working on the 7s").
    [[nodiscard]] std::string journeyText() const;
    // "★ 12 facts", or "★ 12 facts · Level 3" when the level is known.
    [[nodiscard]] std::string factsLine() const;
    [[nodiscard]] std::int64_t masteredCount() const;
};

class ProfileChooserList {
public:
    // The four lists the chooser reads. Throws the store's errors.
    [[nodiscard]] static ProfileChooserList read(StoreContext& context);

    // Every explorer by name, plain text order (equal names in store order).
    std::vector<ProfileRecord> profileRecords;
    std::vector<ProgressRecord> progressRecords;
    std::vector<LoadoutRecord> loadoutRecords;
    std::vector<WalletEntryRecord> purchaseRecords;  // kind "bought" only

    // The explorer's record with the most problems (the first of equal ones), or a
    // fresh zero progress from the profile; undecodable trainer data is logged and
    // gives the fresh one too.
    [[nodiscard]] Progress progress(const Profile& profile) const;
    // The look from the bought entries and the newest loadout (ties: the lower id text).
    [[nodiscard]] Look look(const Profile& profile, const ShopCatalog& catalog) const;
    // "<profileId>:<missions>:<problems>" of every progress record, sorted, joined by ",".
    // A change of it means some explorer's level may have changed.
    [[nodiscard]] std::string progressKey() const;

    // The cards in list order with the levels known so far.
    [[nodiscard]] std::vector<ExplorerCard> cards(const std::map<quorin::Uuid, std::int64_t>& levels,
                                                  const ShopCatalog& catalog) const;
};

// The fresh progress of an explorer without a stored one.
[[nodiscard]] Progress freshProgress(const Profile& profile, quorin::UuidSource& ids);

// Every explorer's pilot level from its lifetime counters; an explorer whose
// counters cannot be read is logged and left out.
[[nodiscard]] std::map<quorin::Uuid, std::int64_t> loadLevels(const std::vector<ProfileRecord>& profiles,
                                                              StoreContext& context);

// Writes the exporter's document to the chosen file (through a temporary file,
// so a failed write leaves no half file) and logs how it went. False on failure.
bool writeExport(const std::optional<ProfileExportDocument>& document, const std::filesystem::path& file);

// The grown-up question's text for deleting an explorer.
[[nodiscard]] std::string deleteQuestionMessage(const std::optional<Profile>& pending,
                                                const std::optional<ParentGate>& gate);
// The same text as the alert shows it: the product's numbers and sign joined by no-break
// spaces, so no line ends inside "15 x 21?" whatever the alert's width.
[[nodiscard]] std::string deleteQuestionDisplayMessage(const std::optional<Profile>& pending,
                                                       const std::optional<ParentGate>& gate);

}  // namespace vornabel
