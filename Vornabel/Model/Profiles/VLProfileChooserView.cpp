/*
 * Reads the chooser's records from the store and turns them into explorer cards. read fetches the
 * profiles sorted by name, along with the progress, loadout and purchase records, in one pass.
 * progress and look then scan those lists per profile, and cards combines the results with the
 * pilot levels that loadLevels builds separately. It also writes profile exports through a
 * temporary file and formats the delete confirmation.
 */
#include "Vornabel/Model/Profiles/VLProfileChooserView.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

// Created once on first use and shared by every log call in this file.
const quorin::QuorinLogger& profileChooserViewLog() {
    static const quorin::QuorinLogger logger("profile");
    return logger;
}

Journey journeyOf(const Profile& profile, const Progress& progress) {
    // The Journey is rebuilt on each call; the last argument says whether any mission has been
    // flown.
    return Journey(progress.trainerState, profile.maxFactor, FactTrainer::Config{}, progress.missions > 0);
}

}  // namespace

// ---- cards -------------------------------------------------------------------

std::string ExplorerCard::firstWord() const {
    const std::string& name = profile.name;
    std::size_t start = 0;
    // Leading and repeated blanks are skipped: "  Ana Lu" gives "Ana". A name without blanks comes
    // back whole, and an empty or all-blank name is returned unchanged.
    while (start < name.size()) {
        const std::size_t end = name.find(' ', start);
        if (end != start) return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end + 1;
    }
    return name;
}

std::string ExplorerCard::journeyText() const { return journeyOf(profile, progress).shortTitle(); }

// factsLine calls this, so each facts line builds its own Journey.
std::int64_t ExplorerCard::masteredCount() const { return journeyOf(profile, progress).masteredCount; }

std::string ExplorerCard::factsLine() const {
    std::string line = "\u2605 " + std::to_string(masteredCount());
    if (level) return line + " facts \u00B7 Level " + std::to_string(*level);
    return line + " facts";
}

// ---- the lists ---------------------------------------------------------------

ProfileChooserList ProfileChooserList::read(StoreContext& context) {
    ProfileChooserList list;
    list.profileRecords = ProfileRecord::fetchAll(context);
    // A plain sort on the name, as the chooser's query asks; equal names keep store order.
    std::stable_sort(list.profileRecords.begin(), list.profileRecords.end(),
                     [](const ProfileRecord& a, const ProfileRecord& b) {
                         // This is byte-wise std::string order, so "Zed" sorts before "ada"; equal
                         // names are ordered by rowId.
                         return a.name != b.name ? a.name < b.name : a.rowId < b.rowId;
                     });
    list.progressRecords = ProgressRecord::fetchEvery(context);
    list.loadoutRecords = LoadoutRecord::fetchEvery(context);
    list.purchaseRecords = WalletEntryRecord::fetchKind(WalletEntry::rawValue(WalletEntry::Kind::bought), context);
    return list;
}

Progress freshProgress(const Profile& profile, quorin::UuidSource& ids) {
    Progress p;
    p.id = ids.make();
    p.profileId = profile.id;
    p.progress = profile.progress;
    p.trainerState = profile.trainerState ? *profile.trainerState : FactTrainer::State::empty();
    return p;
}

Progress ProfileChooserList::progress(const Profile& profile) const {
    const ProgressRecord* kept = nullptr;
    for (const auto& record : progressRecords) {
        if (record.profileId != profile.id) continue;
        if (!kept || record.problems > kept->problems) kept = &record;
    }
    // The fallback draws a new random id on each call, so two calls for the same explorer return
    // different ids.
    if (!kept) return freshProgress(profile, quorin::RandomUuidSource::shared());
    try {
        return Progress::fromRecord(*kept);
    } catch (const std::exception& error) {
        // A record that fails to decode is logged and replaced by fresh progress, so the whole
        // list does not fail.
        profileChooserViewLog().error("Failed to load progress for profile " + profile.id.uuidString(), error);
        return freshProgress(profile, quorin::RandomUuidSource::shared());
    }
}

Look ProfileChooserList::look(const Profile& profile, const ShopCatalog& catalog) const {
    std::vector<WalletEntry> entries;
    for (const auto& record : purchaseRecords)
        if (record.profileId == profile.id) entries.push_back(WalletEntry::fromRecord(record));

    const LoadoutRecord* kept = nullptr;
    for (const auto& record : loadoutRecords) {
        if (record.profileId != profile.id) continue;
        // Comparing uuid strings on equal times makes the pick independent of the order in which
        // the store returned the records.
        if (!kept || record.modified > kept->modified ||
            (record.modified == kept->modified && record.id.uuidString() < kept->id.uuidString()))
            kept = &record;
    }
    std::optional<Loadout> loadout;
    if (kept) loadout = kept->loadout();
    // The wallet puts the entries in chronological order.
    return Look::make(profile.avatarSymbolName, loadout, Wallet(std::move(entries)), catalog);
}

std::string ProfileChooserList::progressKey() const {
    std::vector<std::string> parts;
    parts.reserve(progressRecords.size());
    for (const auto& record : progressRecords)
        parts.push_back(record.profileId.uuidString() + ":" + std::to_string(record.missions) + ":" +
                        std::to_string(record.problems));
    // Sorting makes the key independent of fetch order. For example, an explorer with 3 missions
    // and 40 problems contributes "<uuid>:3:40", and no records give an empty key.
    std::sort(parts.begin(), parts.end());
    std::string key;
    for (const auto& part : parts) {
        if (!key.empty()) key += ',';
        key += part;
    }
    return key;
}

std::vector<ExplorerCard> ProfileChooserList::cards(const std::map<quorin::Uuid, std::int64_t>& levels,
                                                    const ShopCatalog& catalog) const {
    std::vector<ExplorerCard> out;
    out.reserve(profileRecords.size());
    for (const auto& record : profileRecords) {
        ExplorerCard card{record.profile(), {}, {}, std::nullopt};
        card.progress = progress(card.profile);
        card.look = look(card.profile, catalog);
        // An explorer missing from levels keeps a nullopt level, and its facts line then leaves
        // the level out.
        if (const auto found = levels.find(card.profile.id); found != levels.end()) card.level = found->second;
        out.push_back(std::move(card));
    }
    return out;
}

std::map<quorin::Uuid, std::int64_t> loadLevels(const std::vector<ProfileRecord>& profiles, StoreContext& context) {
    std::map<quorin::Uuid, std::int64_t> levels;
    for (const auto& record : profiles) {
        // Each explorer is tried on its own, so one unreadable explorer does not cost the others
        // their level.
        try {
            const auto lifetime = PilotLevel::Lifetime::load(record.id, context);
            // Negative answer counts are treated as 0 before levelFor.
            levels[record.id] = PilotLevel::levelFor(std::max<std::int64_t>(lifetime.answers, 0));
        } catch (const std::exception& error) {
            profileChooserViewLog().error("Failed to read the level for profile " + record.id.uuidString(), error);
        }
    }
    return levels;
}

bool writeExport(const std::optional<ProfileExportDocument>& document, const std::filesystem::path& file) {
    if (!document) {
        // The explorer's records could not be read; that was logged already.
        profileChooserViewLog().error("Export failed");
        return false;
    }
    try {
        const std::string contents = document->fileContents();
        std::filesystem::path temporary = file;
        temporary += ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out) throw std::system_error(errno, std::generic_category());
            out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
            // Closing before the check flushes the buffer, so a write failure that appears late is
            // caught as well.
            out.close();
            if (!out) {
                std::error_code ignored;
                std::filesystem::remove(temporary, ignored);
                throw std::system_error(EIO, std::generic_category());
            }
        }
        // This replaces any existing file; a rename failure throws and is reported as false by the
        // catch below.
        std::filesystem::rename(temporary, file);
        profileChooserViewLog().info("Export succeeded");
        return true;
    } catch (const std::exception& error) {
        profileChooserViewLog().error("Export failed", error);
        return false;
    }
}

std::string deleteQuestionMessage(const std::optional<Profile>& pending, const std::optional<ParentGate>& gate) {
    // With no pending profile the text says "this player", and with no gate the question part is
    // left empty.
    return "Deleting " + (pending ? pending->name : std::string("this player")) +
           " erases all of their progress and cannot be undone. A grown-up must answer first: what is " +
           (gate ? gate->question : std::string()) + "?";
}

std::string deleteQuestionDisplayMessage(const std::optional<Profile>& pending, const std::optional<ParentGate>& gate) {
    if (!gate) return deleteQuestionMessage(pending, gate);
    // Only a copy is changed, so the caller's gate keeps its plain question.
    ParentGate shown = *gate;
    std::string joined;
    // Every ASCII space becomes the two-byte UTF-8 no-break space; every other character is copied
    // byte by byte.
    for (const char c : gate->question) joined += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    shown.question = joined;
    return deleteQuestionMessage(pending, shown);
}

}  // namespace vornabel
