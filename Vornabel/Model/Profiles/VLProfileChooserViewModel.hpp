// The explorer chooser's grown-up operations: deleting an explorer behind the
// grown-up question, exporting one explorer to a file and importing one. It
// keeps no list of explorers; the chooser reads those itself (ProfileChooserList).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/GrownUps/ParentGate.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProfileExport.hpp"

namespace vornabel {

class AppFlowRouting;
class StoreContext;

// "Vornabel-" and the name with every code point that is not a letter, mark,
// decimal digit, connector punctuation, "-" or " " turned into "_" ("Profile"
// for an empty name). Nothing is trimmed or shortened.
[[nodiscard]] std::string exportFileNameFor(std::string_view name);

class ProfileChooserViewModel {
public:
    ProfileChooserViewModel(AppFlowRouting& router, StoreContext& context,
                            quorin::RandomSource& random = quorin::SystemRandomSource::shared());

    // Called after any field below took a new value (parentGate: after every assignment).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    [[nodiscard]] AppFlowRouting& router() const { return router_; }
    [[nodiscard]] StoreContext& context() const { return context_; }

    [[nodiscard]] const std::optional<Profile>& profilePendingDeletion() const { return profilePendingDeletion_; }
    [[nodiscard]] const std::optional<Profile>& profilePendingExport() const { return profilePendingExport_; }
    [[nodiscard]] bool isShowingParentGate() const { return isShowingParentGate_; }
    [[nodiscard]] const std::optional<ParentGate>& parentGate() const { return parentGate_; }
    [[nodiscard]] const std::string& parentGateInput() const { return parentGateInput_; }
    [[nodiscard]] bool isImportingProfile() const { return isImportingProfile_; }
    [[nodiscard]] bool isExportingProfile() const { return isExportingProfile_; }

    void setProfilePendingDeletion(std::optional<Profile> profile);
    void setProfilePendingExport(std::optional<Profile> profile);
    void setShowingParentGate(bool value);
    void setParentGate(std::optional<ParentGate> gate);
    void setParentGateInput(std::string text);
    void setImportingProfile(bool value);
    void setExportingProfile(bool value);

    // A fresh question about deleting this explorer.
    void requestDelete(const Profile& profile);
    // Deletes the pending explorer: profile, progress, missions, then coins and
    // loadout; a failing group is logged and the next one still runs.
    void deleteProfile(StoreContext& context);
    // The pending explorer as a document, read afresh; none when nothing is
    // pending or the records cannot be read.
    [[nodiscard]] std::optional<ProfileExportDocument> exportDocument();
    [[nodiscard]] std::optional<std::string> exportFileName() const;
    // Adds the explorer in the file as a new one; a bad file stores nothing.
    void importProfile(const std::filesystem::path& file, StoreContext& context);

private:
    void changed();

    AppFlowRouting& router_;
    StoreContext& context_;
    quorin::RandomSource& random_;
    std::function<void()> onChange_;

    std::optional<Profile> profilePendingDeletion_;
    std::optional<Profile> profilePendingExport_;
    bool isShowingParentGate_ = false;
    std::optional<ParentGate> parentGate_;
    std::string parentGateInput_;
    bool isImportingProfile_ = false;
    bool isExportingProfile_ = false;
};

}  // namespace vornabel
