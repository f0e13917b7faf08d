/*
 * Moves one explorer into and out of a file. gather reads the stored profile, progress, missions,
 * wallet entries and loadout into a bundle. toJson and fromJson turn the bundle into JSON and
 * back, and the document wraps this in size-capped file reading and pretty-printed writing.
 * importProfile writes a bundle back as a new explorer: it gives every record a fresh id and
 * rewires the ids that point between records, all inside one store transaction.
 */
#include "Vornabel/Model/Store/VLProfileExport.hpp"

#include <fstream>
#include <unordered_map>

#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {

using quorin::json::Json;
namespace qj = quorin::json;

// read and readFile throw this for missing contents and for a file that is unreadable, not a
// regular file, too large or growing.
ProfileExportFileError::ProfileExportFileError()
    : DomainError("Foundation.CocoaError", "NSCocoaErrorDomain", 259,
                  "The file couldn’t be opened because it isn’t in the correct format.") {}

// ---- gathering and import --------------------------------------------------

ProfileExportBundle ProfileExportBundle::gather(const Profile& profile, StoreContext& context) {
    ProfileExportBundle bundle;
    bundle.profile = profile;

    // With no stored progress record, a fresh one is built from the profile's own progress and
    // trainer state, using an empty state when the profile has none, so every bundle carries a
    // progress.
    if (const auto record = ProgressRecord::fetch(profile.id, context)) {
        bundle.progress = Progress::fromRecord(*record);
    } else {
        Progress fresh;
        fresh.id = context.uuids().make();
        fresh.profileId = profile.id;
        fresh.progress = profile.progress;
        fresh.trainerState = profile.trainerState.value_or(FactTrainer::State::empty());
        bundle.progress = std::move(fresh);
    }

    for (const auto& record : MissionRecord::fetch(profile.id, context)) bundle.missions.push_back(record.mission());
    bundle.walletEntries = WalletEntry::entries(profile.id, context);
    // The loadout stays absent when the explorer has no loadout record.
    if (const auto record = LoadoutRecord::fetch(profile.id, context)) bundle.loadout = record->loadout();
    return bundle;
}

Profile ProfileExportBundle::importProfile(StoreContext& context) const {
    auto& uuids = context.uuids();

    // Every record gets an id from the context's maker, so importing one file twice gives two
    // separate explorers.
    Profile newProfile = profile;
    newProfile.id = uuids.make();

    Progress newProgress = progress;
    newProgress.id = uuids.make();
    newProgress.profileId = newProfile.id;

    std::vector<Mission> newMissions;
    std::unordered_map<quorin::Uuid, quorin::Uuid> missionIds;  // old id → new id; the later mission wins
    newMissions.reserve(missions.size());
    for (const auto& m : missions) {
        Mission copy = m;
        copy.id = uuids.make();
        copy.profileId = newProfile.id;
        missionIds.insert_or_assign(m.id, copy.id);
        newMissions.push_back(std::move(copy));
    }

    std::vector<WalletEntry> newEntries;
    if (walletEntries) {
        newEntries.reserve(walletEntries->size());
        for (const auto& e : *walletEntries) {
            WalletEntry copy = e;
            copy.id = uuids.make();
            copy.profileId = newProfile.id;
            // A mission of the file maps to its new id; any other id to a fresh
            // one, so two imports share no id.
            const auto remap = [&](std::optional<quorin::Uuid>& missionId) {
                // An entry with no mission keeps none.
                if (!missionId) return;
                const auto it = missionIds.find(*missionId);
                // Each unmatched id draws its own fresh id, so two entries naming the same unknown
                // mission no longer share one.
                missionId = it != missionIds.end() ? it->second : uuids.make();
            };
            remap(copy.missionId);
            // The postcard names its mission too; left alone it would point at
            // the original explorer's mission.
            if (copy.detail.postcard) remap(copy.detail.postcard->missionId);
            newEntries.push_back(std::move(copy));
        }
    }

    // One transaction: a file that fails halfway must not leave half an explorer.
    context.transaction([&] {
        newProfile.save(context);
        newProgress.save(context);
        for (const auto& m : newMissions) m.insert(context);
        for (const auto& e : newEntries) (void)e.insert(context);
        // Wallet inserts are followed by one save, made only when at least one entry was inserted.
        if (!newEntries.empty()) context.save();
        if (loadout) {
            Loadout newLoadout = *loadout;
            newLoadout.id = uuids.make();
            newLoadout.profileId = newProfile.id;
            // touch false keeps the file's modified time instead of the import time.
            newLoadout.save(context, /*touch=*/false);
        }
    });
    return newProfile;
}

// ---- JSON form ---------------------------------------------------------------

Json ProfileExportBundle::toJson() const {
    Json j = Json::object();
    j["profile"] = profile.toJson();
    j["progress"] = progress.toJson();
    Json list = Json::array();
    for (const auto& m : missions) list.push_back(m.toJson());
    j["missions"] = std::move(list);
    // walletEntries is left out when absent but written as an empty array when empty, so fromJson
    // restores the same difference.
    if (walletEntries) {
        Json entries = Json::array();
        for (const auto& e : *walletEntries) entries.push_back(e.toJson());
        j["walletEntries"] = std::move(entries);
    }
    if (loadout) j["loadout"] = loadout->toJson();
    return j;
}

ProfileExportBundle ProfileExportBundle::fromJson(const Json& json) {
    qj::requireObject(json);
    ProfileExportBundle b;
    b.profile = Profile::fromJson(qj::required(json, "profile"));
    // Table and mission sizes are checked right after the profile is read, before the rest is
    // parsed; the bounds are inclusive, so 0 and the largest sizes pass.
    if (b.profile.maxFactor < 0 || b.profile.maxFactor > ProfileExportDocument::kLargestTableSize)
        throw qj::JsonError("The explorer's table size is out of range.");
    if (b.profile.setSize < 0 || b.profile.setSize > ProfileExportDocument::kLargestMissionSize)
        throw qj::JsonError("The explorer's mission size is out of range.");
    b.progress = Progress::fromJson(qj::required(json, "progress"));
    for (const auto& m : qj::requireArray(qj::required(json, "missions"))) b.missions.push_back(Mission::fromJson(m));
    // A present "walletEntries" goes through requireArray before its elements are read.
    if (const Json* entries = qj::member(json, "walletEntries")) {
        std::vector<WalletEntry> list;
        list.reserve(qj::requireArray(*entries).size());
        for (const auto& e : *entries) list.push_back(WalletEntry::fromJson(e));
        b.walletEntries = std::move(list);
    }
    if (const Json* loadout = qj::member(json, "loadout")) b.loadout = Loadout::fromJson(*loadout);
    return b;
}

// ---- document ----------------------------------------------------------------

std::string ProfileExportDocument::fileContents() const { return qj::dumpPretty(bundle.toJson()); }

ProfileExportDocument ProfileExportDocument::read(const std::optional<std::string_view>& contents) {
    // Missing text and text over kMaxFileSize both throw the file error; otherwise the text is
    // parsed, and whatever parsing or fromJson throws passes up uncaught.
    if (!contents || contents->size() > kMaxFileSize) throw ProfileExportFileError();
    return ProfileExportDocument{ProfileExportBundle::fromJson(qj::parseDocument(*contents))};
}

ProfileExportDocument ProfileExportDocument::readFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path, a directory or a status error all go through read(nullopt), so they throw
    // the same file error as missing contents.
    if (ec || !std::filesystem::is_regular_file(status)) return read(std::nullopt);
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before any byte is read, so an oversized file is never loaded.
    if (ec || size > kMaxFileSize) throw ProfileExportFileError();

    std::ifstream in(path, std::ios::binary);
    if (!in) return read(std::nullopt);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was read ends early: the string is cut to what arrived,
    // the stream is then false, the growth check is skipped, and the shorter text is parsed.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The file may have grown since its size was read; never take more than the cap.
    if (in && in.peek() != std::char_traits<char>::eof()) throw ProfileExportFileError();
    return read(std::string_view(bytes));
}

}  // namespace vornabel
