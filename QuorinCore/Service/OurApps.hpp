// Turns one of the maker's apps into the actions a screen offers on a platform:
// App Store first, then TestFlight, then the web site.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Service/PromotedApp.hpp"
#include "QuorinCore/Net/Url.hpp"

namespace quorin {

enum class AppPlatform { iPhone, iPad, mac, appleTV, vision };

inline constexpr AppPlatform allAppPlatforms[] = {AppPlatform::iPhone, AppPlatform::iPad, AppPlatform::mac,
                                                  AppPlatform::appleTV, AppPlatform::vision};

[[nodiscard]] std::string_view rawValue(AppPlatform platform);
[[nodiscard]] std::optional<AppPlatform> appPlatform(std::string_view raw);  // exact match
[[nodiscard]] std::string_view displayName(AppPlatform platform);
// Platform words to display names, same length and order; unknown words pass through.
[[nodiscard]] std::vector<std::string> displayNames(const std::vector<std::string>& words);
[[nodiscard]] json::Json toJson(AppPlatform platform);
[[nodiscard]] AppPlatform appPlatformFromJson(const json::Json& value);  // throws JsonError

inline constexpr OurAppDestination allOurAppDestinations[] = {OurAppDestination::appStore,
                                                              OurAppDestination::testFlight,
                                                              OurAppDestination::website};

// Also the destination words of the service's click report.
[[nodiscard]] std::string_view rawValue(OurAppDestination destination);
[[nodiscard]] std::optional<OurAppDestination> ourAppDestination(std::string_view raw);  // exact match
[[nodiscard]] std::string_view title(OurAppDestination destination);
[[nodiscard]] json::Json toJson(OurAppDestination destination);
[[nodiscard]] OurAppDestination ourAppDestinationFromJson(const json::Json& value);  // throws JsonError

struct OurAppAction {
    // The store's own product sheet, with the store link for when it cannot show.
    struct StoreSheet {
        std::string productID;
        Url fallback;
        friend bool operator==(const StoreSheet&, const StoreSheet&) = default;
    };
    // Open a link; the fallback is a second link to the same place.
    struct Open {
        Url url;
        std::optional<Url> fallback;
        friend bool operator==(const Open&, const Open&) = default;
    };
    // Open the TV store link, or show the code when it cannot be opened.
    struct OpenOrShowCode {
        Url url;
        Url code;
        Url plain;
        friend bool operator==(const OpenOrShowCode&, const OpenOrShowCode&) = default;
    };
    // A QR code of `code`, with `url` shown as text.
    struct QrCode {
        Url code;
        Url url;
        friend bool operator==(const QrCode&, const QrCode&) = default;
    };
    using Kind = std::variant<StoreSheet, Open, OpenOrShowCode, QrCode>;

    OurAppDestination destination;
    Kind kind;

    [[nodiscard]] std::string_view title() const { return quorin::title(destination); }
    [[nodiscard]] bool opensLink() const { return !std::holds_alternative<QrCode>(kind); }

    friend bool operator==(const OurAppAction&, const OurAppAction&) = default;
};

struct OurApps {
    // The TV store's catalogue host in its own link scheme.
    static constexpr std::string_view tvAppStoreHost = "itunes.apple.com";

    // At most one action per destination, in the order App Store, TestFlight, Website.
    [[nodiscard]] static std::vector<OurAppAction> actions(const PromotedApp& app, AppPlatform platform,
                                                           const std::optional<std::string>& from);
    // The digits of the last path segment "id" + 1…20 ASCII digits.
    [[nodiscard]] static std::optional<std::string> appStoreProductID(const Url& url);
    // An https store link in the Mac store's own scheme; anything else unchanged.
    [[nodiscard]] static Url macAppStoreURL(const Url& url);
    [[nodiscard]] static Url tvAppStoreURL(std::string_view productID);
    // The click link with every "from" item replaced by one "from" = `from` at the end.
    [[nodiscard]] static Url taggedClickURL(const Url& url, const std::optional<std::string>& from);
};

}  // namespace quorin
