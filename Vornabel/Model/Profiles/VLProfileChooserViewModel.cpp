/*
 * Backs the explorer chooser's delete, export and import actions with a set of observable fields
 * and some store operations. Each setter goes through assign, so onChange fires only when a value
 * really changes; the parent gate is the exception and notifies on every assignment. Deleting
 * takes the explorer parked in profilePendingDeletion_ and removes its records in independent
 * groups, rolling back a failed group's pending work. Export reads profilePendingExport_ through
 * the context held since construction, while import writes into whichever context is passed in.
 * exportFileNameFor builds the file name from the pending explorer's name.
 */
#include "Vornabel/Model/Profiles/VLProfileChooserViewModel.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {
namespace {

// Built once on first use and reused by every log call in this file.
const quorin::QuorinLogger& profileChooserViewModelLog() {
    static const quorin::QuorinLogger logger("profile");
    return logger;
}

// The word class of regular expressions: letters, marks, decimal digits,
// connector punctuation and the two join controls.
bool isWordCodePoint(UChar32 c) {
    // Alphabetic covers the letters; marks, decimal digits and connector punctuation such as '_'
    // are picked out by their general-category mask.
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
    const auto mask = U_GET_GC_MASK(c);
    if (mask & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) return true;
    return c == 0x200C || c == 0x200D;
}

// A group that failed may have left deletions pending; they must not ride
// along with the next group's save.
void dropPending(StoreContext& context) {
    if (context.hasChanges()) context.rollback();
}

template <class T>
void assign(T& field, T value, bool& didChange) {
    // Equal values leave both the field and the flag alone, so a setter called with its current
    // value sends no notification.
    if (field == value) return;
    field = std::move(value);
    didChange = true;
}

}  // namespace

std::string exportFileNameFor(std::string_view name) {
    // An empty name falls back to "Profile", which gives "Vornabel-Profile".
    const std::string_view source = name.empty() ? std::string_view("Profile") : name;
    std::string out = "Vornabel-";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.data());
    const auto length = static_cast<std::int32_t>(source.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c = 0;
        // U8_NEXT decodes one code point starting at i, moves i past the bytes it consumed, and
        // sets c negative for an ill-formed sequence.
        U8_NEXT(bytes, i, length, c);
        // A negative c fails this test, so each ill-formed sequence becomes a single '_' and is
        // not copied.
        const bool keep = c >= 0 && (c == '-' || c == ' ' || isWordCodePoint(c));
        // Kept code points are copied as their original bytes from start to i, so multibyte
        // letters pass through unchanged; for example "Ana/Ben 2" becomes "Vornabel-Ana_Ben 2".
        if (keep) out.append(source.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        else out.push_back('_');
    }
    return out;
}

ProfileChooserViewModel::ProfileChooserViewModel(AppFlowRouting& router, StoreContext& context,
                                                 quorin::RandomSource& random)
    : router_(router), context_(context), random_(random) {}

void ProfileChooserViewModel::changed() {
    if (onChange_) onChange_();
}

void ProfileChooserViewModel::setProfilePendingDeletion(std::optional<Profile> profile) {
    bool didChange = false;
    assign(profilePendingDeletion_, std::move(profile), didChange);
    if (didChange) changed();
}

void ProfileChooserViewModel::setProfilePendingExport(std::optional<Profile> profile) {
    bool didChange = false;
    assign(profilePendingExport_, std::move(profile), didChange);
    if (didChange) changed();
}

void ProfileChooserViewModel::setShowingParentGate(bool value) {
    bool didChange = false;
    assign(isShowingParentGate_, value, didChange);
    if (didChange) changed();
}

void ProfileChooserViewModel::setParentGate(std::optional<ParentGate> gate) {
    // There is no equality check here, so an equal gate still notifies.
    parentGate_ = std::move(gate);
    changed();
}

void ProfileChooserViewModel::setParentGateInput(std::string text) {
    bool didChange = false;
    assign(parentGateInput_, std::move(text), didChange);
    if (didChange) changed();
}

void ProfileChooserViewModel::setImportingProfile(bool value) {
    bool didChange = false;
    assign(isImportingProfile_, value, didChange);
    if (didChange) changed();
}

void ProfileChooserViewModel::setExportingProfile(bool value) {
    bool didChange = false;
    assign(isExportingProfile_, value, didChange);
    if (didChange) changed();
}

// Each setter may notify on its own. The gate and the cleared input are set before
// isShowingParentGate turns true, so a listener reacting to the gate appearing already sees the
// new question and an empty answer.
void ProfileChooserViewModel::requestDelete(const Profile& profile) {
    setProfilePendingDeletion(profile);
    setParentGate(ParentGate::makeRandom(random_));
    setParentGateInput("");
    setShowingParentGate(true);
}

void ProfileChooserViewModel::deleteProfile(StoreContext& context) {
    // With nothing pending, the call does nothing.
    if (!profilePendingDeletion_) return;
    const Profile profile = *profilePendingDeletion_;
    // The pending explorer is copied and cleared before any store work, so a repeated call finds
    // nothing to delete; it stays cleared even when a group below fails.
    setProfilePendingDeletion(std::nullopt);

    // Each group has its own try, so a throw in one is logged and the later groups still run
    // against the same context.
    try {
        profile.remove(context);
    } catch (const std::exception& error) {
        dropPending(context);
        profileChooserViewModelLog().error("Failed to delete profile", error);
    }

    try {
        ProgressRecord::deleteAll(profile.id, context);
    } catch (const std::exception& error) {
        dropPending(context);
        profileChooserViewModelLog().error("Failed to delete progress", error);
    }

    try {
        // Each stored mission record is turned into a mission and removed through it, one at a
        // time.
        for (const auto& record : MissionRecord::fetch(profile.id, context)) record.mission().remove(context);
    } catch (const std::exception& error) {
        dropPending(context);
        profileChooserViewModelLog().error("Failed to delete missions", error);
    }

    try {
        // Wallet entries are marked for removal and saved together before the loadout records are
        // deleted; a throw anywhere in this group rolls back whatever is still pending.
        for (const auto& record : WalletEntryRecord::fetch(profile.id, context)) context.remove(record);
        context.save();
        LoadoutRecord::deleteAll(profile.id, context);
    } catch (const std::exception& error) {
        dropPending(context);
        profileChooserViewModelLog().error("Failed to delete coins", error);
    }
}

std::optional<ProfileExportDocument> ProfileChooserViewModel::exportDocument() {
    if (!profilePendingExport_) return std::nullopt;
    try {
        // Gathered through the member context_ at call time, so the document reflects the store as
        // it is now; any exception is logged and yields none.
        return ProfileExportDocument{ProfileExportBundle::gather(*profilePendingExport_, context_)};
    } catch (const std::exception& error) {
        profileChooserViewModelLog().error("Failed to load missions for profile " + profilePendingExport_->id.uuidString(), error);
        return std::nullopt;
    }
}

std::optional<std::string> ProfileChooserViewModel::exportFileName() const {
    if (!profilePendingExport_) return std::nullopt;
    return exportFileNameFor(profilePendingExport_->name);
}

void ProfileChooserViewModel::importProfile(const std::filesystem::path& file, StoreContext& context) {
    try {
        // Reading and importing share one try: a file that cannot be read never reaches the store,
        // and a throw while importing rolls back the partly added records.
        const auto document = ProfileExportDocument::readFile(file);
        (void)document.bundle.importProfile(context);
    } catch (const std::exception& error) {
        dropPending(context);
        profileChooserViewModelLog().error("Failed to import profile", error);
    }
}

}  // namespace vornabel
