/*
 * Builds the list of actions offered for one promoted app on a given platform, and the link
 * rewrites those actions need. actions takes the store entry from appStoreAction, then adds a
 * TestFlight and a website entry for each link the app has. On Apple TV every entry becomes a code
 * to scan. The code is built from the destination's click link, tagged with the caller, when one
 * exists. The store entry also depends on whether the app lists the platform's word. The product
 * id taken from the store link decides between a store sheet and a TV store link. Platforms and
 * destinations also map to service words, display names and JSON here.
 */
#include "QuorinCore/Service/OurApps.hpp"

#include <algorithm>

namespace quorin {
namespace {

using json::Json;

// True for an empty text as well; appStoreProductID excludes that case through its minimum length
// of 3.
bool allAsciiDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Lowers only 'A' to 'Z', so "HTTPS" and "Https" pass; the length must be exactly 5.
bool isHttpsIgnoringCase(const std::optional<std::string>& scheme) {
    if (!scheme || scheme->size() != 5) return false;
    static constexpr std::string_view https = "https";
    for (std::size_t i = 0; i < 5; ++i) {
        char c = (*scheme)[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != https[i]) return false;
    }
    return true;
}

// The code a TV shows for a destination: the click link tagged with the caller, else the plain link.
Url codeURL(const PromotedApp& app, OurAppDestination destination, const Url& plain,
            const std::optional<std::string>& from) {
    // With a click link, the code carries it tagged with from; without one, the code carries the
    // plain destination link.
    if (const auto& click = app.clickURL(destination)) return OurApps::taggedClickURL(*click, from);
    return plain;
}

std::optional<OurAppAction> appStoreAction(const PromotedApp& app, AppPlatform platform,
                                           const std::optional<std::string>& from) {
    if (!app.appStoreURL) return std::nullopt;
    const Url& store = *app.appStoreURL;
    const auto raw = rawValue(platform);
    // Platform words are matched exactly. For iPad the word is "ipados", so an app listing only
    // "ios" is unavailable on iPad.
    const bool available = std::find(app.platforms.begin(), app.platforms.end(), raw) != app.platforms.end();
    constexpr auto dest = OurAppDestination::appStore;

    // Apple TV always gets a store entry when a store link exists. It can be opened only if the
    // platform is listed and a product id is found; otherwise it shows a code.
    if (platform == AppPlatform::appleTV) {
        const Url code = codeURL(app, dest, store, from);
        if (available) {
            if (auto id = OurApps::appStoreProductID(store))
                return OurAppAction{dest, OurAppAction::OpenOrShowCode{OurApps::tvAppStoreURL(*id), code, store}};
        }
        return OurAppAction{dest, OurAppAction::QrCode{code, store}};
    }
    // On every other platform, an unlisted app gets no store entry at all.
    if (!available) return std::nullopt;
    switch (platform) {
        case AppPlatform::iPhone:
        case AppPlatform::iPad:
            // With a product id the store sheet is shown, falling back to the link; without one
            // the link is simply opened.
            if (auto id = OurApps::appStoreProductID(store))
                return OurAppAction{dest, OurAppAction::StoreSheet{*id, store}};
            return OurAppAction{dest, OurAppAction::Open{store, std::nullopt}};
        case AppPlatform::mac: {
            Url mac = OurApps::macAppStoreURL(store);
            std::optional<Url> fallback;
            if (!(mac == store)) fallback = store;
            return OurAppAction{dest, OurAppAction::Open{std::move(mac), std::move(fallback)}};
        }
        case AppPlatform::vision:
        // Apple TV never reaches here, because it returned above; only vision falls through to a
        // plain open.
        case AppPlatform::appleTV:
            break;
    }
    return OurAppAction{dest, OurAppAction::Open{store, std::nullopt}};
}

}  // namespace

std::string_view rawValue(AppPlatform platform) {
    switch (platform) {
        case AppPlatform::iPhone: return "ios";
        case AppPlatform::iPad: return "ipados";
        case AppPlatform::mac: return "macos";
        case AppPlatform::appleTV: return "tvos";
        case AppPlatform::vision: return "visionos";
    }
    // Reached only for a value outside the five enumerators.
    return "macos";
}

std::optional<AppPlatform> appPlatform(std::string_view raw) {
    for (auto p : allAppPlatforms)
        if (rawValue(p) == raw) return p;
    return std::nullopt;
}

std::string_view displayName(AppPlatform platform) {
    switch (platform) {
        case AppPlatform::iPhone: return "iPhone";
        case AppPlatform::iPad: return "iPad";
        case AppPlatform::mac: return "Mac";
        case AppPlatform::appleTV: return "Apple TV";
        case AppPlatform::vision: return "Apple Vision Pro";
    }
    return "Mac";
}

std::vector<std::string> displayNames(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    out.reserve(words.size());
    for (const auto& word : words) {
        // For ["ios", "watchos", "linux"] the result is ["iPhone", "Apple Watch", "linux"].
        // "watchos" has no AppPlatform case, so it is named here.
        if (const auto p = appPlatform(word)) out.emplace_back(displayName(*p));
        else if (word == "watchos") out.emplace_back("Apple Watch");
        else out.push_back(word);
    }
    return out;
}

Json toJson(AppPlatform platform) { return std::string(rawValue(platform)); }

AppPlatform appPlatformFromJson(const Json& value) {
    const auto p = appPlatform(json::asString(value));
    if (!p) throw json::JsonError("Cannot initialize AppPlatform from invalid String value.");
    return *p;
}

std::string_view rawValue(OurAppDestination destination) {
    switch (destination) {
        case OurAppDestination::appStore: return "appstore";
        case OurAppDestination::testFlight: return "testflight";
        case OurAppDestination::website: return "website";
    }
    // Reached only for a value outside the three enumerators.
    return "website";
}

std::optional<OurAppDestination> ourAppDestination(std::string_view raw) {
    for (auto d : allOurAppDestinations)
        if (rawValue(d) == raw) return d;
    return std::nullopt;
}

std::string_view title(OurAppDestination destination) {
    switch (destination) {
        case OurAppDestination::appStore: return "App Store";
        case OurAppDestination::testFlight: return "TestFlight";
        case OurAppDestination::website: return "Website";
    }
    return "Website";
}

Json toJson(OurAppDestination destination) { return std::string(rawValue(destination)); }

OurAppDestination ourAppDestinationFromJson(const Json& value) {
    const auto d = ourAppDestination(json::asString(value));
    if (!d) throw json::JsonError("Cannot initialize OurAppDestination from invalid String value.");
    return *d;
}

std::vector<OurAppAction> OurApps::actions(const PromotedApp& app, AppPlatform platform,
                                           const std::optional<std::string>& from) {
    std::vector<OurAppAction> out;
    if (auto store = appStoreAction(app, platform, from)) out.push_back(std::move(*store));
    // These follow the store entry in a fixed order. A missing link skips its destination, so the
    // list can be empty.
    for (auto dest : {OurAppDestination::testFlight, OurAppDestination::website}) {
        const auto& link = app.url(dest);
        if (!link) continue;
        // Only Apple TV uses click links; other platforms open the plain link directly.
        if (platform == AppPlatform::appleTV)
            out.push_back(OurAppAction{dest, OurAppAction::QrCode{codeURL(app, dest, *link, from), *link}});
        else
            out.push_back(OurAppAction{dest, OurAppAction::Open{*link, std::nullopt}});
    }
    return out;
}

std::optional<std::string> OurApps::appStoreProductID(const Url& url) {
    const auto segments = url.components().pathSegments();
    if (!segments) return std::nullopt;
    // Segments are scanned from the end, so the last match wins. For "/us/app/name/id123", "id123"
    // gives "123". A bare "id" (length 2) and ids over 20 digits fall outside the length bounds of
    // 3 to 22.
    for (auto it = segments->rbegin(); it != segments->rend(); ++it) {
        const std::string& s = *it;
        if (s.size() < 3 || s.size() > 22 || s.compare(0, 2, "id") != 0) continue;
        const std::string_view digits = std::string_view(s).substr(2);
        if (allAsciiDigits(digits)) return std::string(digits);
    }
    return std::nullopt;
}

Url OurApps::macAppStoreURL(const Url& url) {
    // A non-https link, or one whose scheme cannot be set or rebuilt, comes back unchanged; the
    // Mac branch compares the result with the input to decide on a fallback.
    if (!isHttpsIgnoringCase(url.scheme())) return url;
    UrlComponents parts = url.components();
    if (!parts.setScheme("macappstore")) return url;
    return Url::fromComponents(parts).value_or(url);
}

// keepSlash is false, so a '/' in the text is escaped and the id stays a single path segment.
Url OurApps::tvAppStoreURL(std::string_view productID) {
    // Product ids are digits; escaping only matters for text that is not one.
    return *Url::parse("com.apple.TVAppStore://" + std::string(tvAppStoreHost) + "/app/id" +
                       UrlComponents::encodePathComponent(productID, /*keepSlash=*/false));
}

Url OurApps::taggedClickURL(const Url& url, const std::optional<std::string>& from) {
    // An absent or empty from leaves the link as it is, including any "from" it already carries.
    if (!from || from->empty()) return url;
    UrlComponents parts = url.components();
    // Items are kept as written, so the service reads them exactly as it sent them.
    std::vector<QueryItem> items;
    if (const auto existing = parts.percentEncodedQueryItems()) {
        for (const auto& item : *existing)
            if (UrlComponents::percentDecode(item.name) != "from") items.push_back(item);
    }
    // The value is encoded here because the items are set in percent-encoded form.
    items.push_back(QueryItem{"from", UrlComponents::encodeQueryComponent(*from)});
    // If the query cannot be set, or the link cannot be rebuilt, the original link is returned
    // untagged.
    if (!parts.setPercentEncodedQueryItems(items)) return url;
    return Url::fromComponents(parts).value_or(url);
}

}  // namespace quorin
