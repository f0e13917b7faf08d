/*
 * Decodes, encodes and queries one promoted-app entry. Link fields go through two helpers. On
 * decoding, a missing key is read as absent, but a present key must parse as a URL or the whole
 * entry throws. On encoding, only links that are present are written. The destination accessors
 * return references to the entry's own members, so they stay valid only while the entry lives.
 */
#include "QuorinCore/Service/PromotedApp.hpp"

namespace quorin {
namespace {

using json::Json;

// No text gives no link. A text that does not parse throws, naming the key in the message.
std::optional<Url> optUrl(const Json& object, std::string_view key) {
    const auto text = json::optString(object, key);
    if (!text) return std::nullopt;
    auto url = Url::parse(*text);
    if (!url) throw json::JsonError("Invalid URL string for key \"" + std::string(key) + "\".");
    return url;
}

void putUrl(Json& out, const char* key, const std::optional<Url>& url) {
    // Absent links are left out rather than written, so fromJson reads them back as absent.
    if (url) out[key] = url->absoluteString();
}

}  // namespace

const std::optional<Url>& PromotedApp::preferredURL() const {
    // The store link wins whenever present, even if TestFlight and website links exist too.
    if (appStoreURL) return appStoreURL;
    if (testflightURL) return testflightURL;
    return websiteURL;
}

const std::optional<Url>& PromotedApp::url(OurAppDestination destination) const {
    switch (destination) {
        case OurAppDestination::appStore: return appStoreURL;
        case OurAppDestination::testFlight: return testflightURL;
        case OurAppDestination::website: return websiteURL;
    }
    // Reached only for a value outside the three enumerators.
    return websiteURL;
}

const std::optional<Url>& PromotedApp::clickURL(OurAppDestination destination) const {
    switch (destination) {
        case OurAppDestination::appStore: return appStoreClickURL;
        case OurAppDestination::testFlight: return testflightClickURL;
        case OurAppDestination::website: return websiteClickURL;
    }
    return websiteClickURL;
}

bool PromotedApp::matches(const std::optional<std::string>& otherBundleID) const {
    // An empty other id never matches, even against an entry whose own bundleID is empty.
    // Otherwise the comparison is exact and case-sensitive.
    if (!otherBundleID || otherBundleID->empty() || !bundleID) return false;
    return *bundleID == *otherBundleID;
}

PromotedApp PromotedApp::fromJson(const Json& object) {
    json::requireObject(object);
    PromotedApp app;
    app.id = json::reqString(object, "id");
    app.project = json::reqString(object, "project");
    app.name = json::reqString(object, "name");
    app.shortDescription = json::reqString(object, "shortDescription");
    // The key is required and every element must be a string; unknown platform words are kept as
    // written.
    for (const auto& word : json::requireArray(json::required(object, "platforms")))
        app.platforms.push_back(json::asString(word));
    app.iconURL = optUrl(object, "iconURL");
    app.headerURL = optUrl(object, "headerURL");
    app.appStoreURL = optUrl(object, "appStoreURL");
    app.testflightURL = optUrl(object, "testflightURL");
    app.websiteURL = optUrl(object, "websiteURL");
    // Kept as plain text, not checked.
    app.bundleID = json::optString(object, "bundleID");
    app.appStoreClickURL = optUrl(object, "appStoreClickURL");
    app.testflightClickURL = optUrl(object, "testflightClickURL");
    app.websiteClickURL = optUrl(object, "websiteClickURL");
    return app;
}

Json PromotedApp::toJson() const {
    Json out{{"id", id}, {"project", project}, {"name", name}, {"shortDescription", shortDescription}};
    out["platforms"] = Json::array();
    // Always written, as an empty array when there are none, because fromJson requires the key.
    for (const auto& word : platforms) out["platforms"].push_back(word);
    putUrl(out, "iconURL", iconURL);
    putUrl(out, "headerURL", headerURL);
    putUrl(out, "appStoreURL", appStoreURL);
    putUrl(out, "testflightURL", testflightURL);
    putUrl(out, "websiteURL", websiteURL);
    if (bundleID) out["bundleID"] = *bundleID;
    putUrl(out, "appStoreClickURL", appStoreClickURL);
    putUrl(out, "testflightClickURL", testflightClickURL);
    putUrl(out, "websiteClickURL", websiteClickURL);
    return out;
}

}  // namespace quorin
