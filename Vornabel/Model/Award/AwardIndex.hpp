// The two video indexes of the product's web site, read strictly: one bad entry,
// an address that may not be fetched or a file name that is not one safe path
// segment rejects the whole document. Also the rules that choose a video.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinTransport/AddressPolicy.hpp"
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"

namespace vornabel {

// Which addresses may be fetched: https with a host; plain http only to a
// loopback host and only when the service was built for loopback tests.
using quorin::AddressPolicy;
using quorin::isLoopbackHost;

// The cache file name of a video address: its last path segment, decoded, when
// that is one segment of [A-Za-z0-9._-] that does not start with "." (so never
// "." or ".." and never one of the cache's temporary files); none otherwise.
[[nodiscard]] std::optional<std::string> cacheFileName(std::string_view url);

struct Award {
    std::string fileUrl;
    std::string fileName;  // cacheFileName(fileUrl)
    std::int64_t percent = 0;
    bool enabled = false;
    friend bool operator==(const Award&, const Award&) = default;
};

struct WrongVideo {
    std::string fileUrl;
    std::string fileName;
    bool enabled = false;
    friend bool operator==(const WrongVideo&, const WrongVideo&) = default;
};

struct AwardsIndex {
    // Avatar symbol name → its award videos in stored order; avatars sorted by name.
    std::vector<std::pair<std::string, std::vector<Award>>> avatars;

    [[nodiscard]] const std::vector<Award>* find(std::string_view avatar) const;
    friend bool operator==(const AwardsIndex&, const AwardsIndex&) = default;
};

// The name the saved awards index has in the award video folder; no video may take it.
inline constexpr std::string_view savedAwardsIndexName = "awards.json";

// Both throw quorin::json::JsonError for a document they refuse.
[[nodiscard]] AwardsIndex decodeAwardsIndex(std::string_view text, const AddressPolicy& policy);
[[nodiscard]] std::vector<WrongVideo> decodeWrongIndex(std::string_view text, const AddressPolicy& policy);

// The accuracy in whole percent, truncated toward zero (0.29 gives 28); not
// finite gives 0, beyond the 64-bit range the nearest end.
[[nodiscard]] std::int64_t accuracyPercent(double accuracy);

// The award for an avatar at p percent: a random exact match, else a random one
// at or below p, else any enabled one of the avatar, else the first enabled
// entry of the whole index; none when nothing is enabled.
[[nodiscard]] std::optional<Award> chooseAward(const AwardsIndex& index, std::string_view avatar, std::int64_t p,
                                               quorin::RandomSource& random);

// Every enabled award, sorted by explorer, percent and file name (code points).
[[nodiscard]] std::vector<TheaterVideo> theaterList(const AwardsIndex& index);

}  // namespace vornabel
