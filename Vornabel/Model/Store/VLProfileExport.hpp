// One explorer with everything stored about it, written to a JSON file and
// read back as a new explorer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {

class StoreContext;

struct ProfileExportBundle {
    Profile profile;
    Progress progress;
    std::vector<Mission> missions;                     // newest first
    std::optional<std::vector<WalletEntry>> walletEntries;  // oldest first
    std::optional<Loadout> loadout;

    // Gathers the explorer's progress (or a fresh one that is not stored),
    // missions, wallet entries and loadout. Throws the first store error, or
    // JsonError when the stored progress cannot be read.
    [[nodiscard]] static ProfileExportBundle gather(const Profile& profile, StoreContext& context);

    // Stores the bundle as a new explorer with fresh ids, all in one transaction:
    // on any failure nothing of it is stored. Gives the new profile.
    Profile importProfile(StoreContext& context) const;

    // "walletEntries" and "loadout" are written only when present.
    [[nodiscard]] quorin::json::Json toJson() const;
    // Throws JsonError: a missing or undecodable "profile", "progress" or
    // "missions", or a table size or mission size no explorer can have.
    [[nodiscard]] static ProfileExportBundle fromJson(const quorin::json::Json& json);
};

// The file cannot be read as a document at all.
class ProfileExportFileError final : public quorin::DomainError {
public:
    ProfileExportFileError();
};

struct ProfileExportDocument {
    static constexpr std::string_view kContentType = "application/json";
    // Larger files are refused before they are parsed.
    static constexpr std::uintmax_t kMaxFileSize = 32u * 1024u * 1024u;
    // The mission sizes and table sizes an imported explorer may have.
    static constexpr std::int64_t kLargestTableSize = 20;
    static constexpr std::int64_t kLargestMissionSize = 1000;

    ProfileExportBundle bundle;

    // Pretty printed with sorted keys. Throws JsonEncodeError on a non-finite number.
    [[nodiscard]] std::string fileContents() const;

    // No regular-file contents (or too many bytes) gives ProfileExportFileError;
    // bytes that do not decode give JsonError.
    [[nodiscard]] static ProfileExportDocument read(const std::optional<std::string_view>& regularFileContents);
    // Reads the file at `path` the same way; a folder or a missing file has no
    // regular-file contents.
    [[nodiscard]] static ProfileExportDocument readFile(const std::filesystem::path& path);
};

}  // namespace vornabel
