// One entry of the maker's list of its apps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Net/Url.hpp"

namespace quorin {

enum class OurAppDestination { appStore, testFlight, website };

struct PromotedApp {
    std::string id;  // identity in lists, and the id a click report sends
    std::string project;
    std::string name;
    std::string shortDescription;
    std::vector<std::string> platforms;
    std::optional<Url> iconURL;
    std::optional<Url> headerURL;
    std::optional<Url> appStoreURL;
    std::optional<Url> testflightURL;
    std::optional<Url> websiteURL;
    std::optional<std::string> bundleID;
    std::optional<Url> appStoreClickURL;
    std::optional<Url> testflightClickURL;
    std::optional<Url> websiteClickURL;

    // The store link, else the beta link, else the web site.
    [[nodiscard]] const std::optional<Url>& preferredURL() const;
    [[nodiscard]] const std::optional<Url>& url(OurAppDestination destination) const;
    [[nodiscard]] const std::optional<Url>& clickURL(OurAppDestination destination) const;
    // False for an absent or empty text and for an entry without a bundle id; else exact equality.
    [[nodiscard]] bool matches(const std::optional<std::string>& otherBundleID) const;

    // A link that is not an RFC 3986 reference fails the entry.
    [[nodiscard]] static PromotedApp fromJson(const json::Json& object);
    [[nodiscard]] json::Json toJson() const;
    friend bool operator==(const PromotedApp&, const PromotedApp&) = default;
};

}  // namespace quorin
