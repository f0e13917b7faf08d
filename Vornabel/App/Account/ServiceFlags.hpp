// What screens read of the maker's service status. The account bridge feeds
// the production-release flag once it holds a status; until then no release
// is known. The review flag is the user default the bridge mirrors.
#pragma once

#include <functional>

namespace quorin {
class KeyValueStore;
}

namespace vornabel {

struct ServiceFlags {
    // A status is held and says this build is no prerelease.
    [[nodiscard]] static bool isProductionRelease();
    // Empty: none known again.
    static void setProductionReleaseSource(std::function<bool()> source);
    // The user default "isAppReview", false when absent.
    [[nodiscard]] static bool isAppReview(const quorin::KeyValueStore& defaults);
};

}  // namespace vornabel
