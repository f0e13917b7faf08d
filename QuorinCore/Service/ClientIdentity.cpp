/*
 * Maps client platforms to and from their service words and JSON, and builds the identity an
 * application reports from its bundle values.
 */
#include "QuorinCore/Service/ClientIdentity.hpp"

namespace quorin {

// Whatever text asString yields is kept unchecked, so an unknown word becomes a channel too.
DistributionChannel DistributionChannel::fromJson(const json::Json& value) { return {json::asString(value)}; }

std::string_view rawValue(ClientPlatform platform) {
    switch (platform) {
        case ClientPlatform::macos: return "macos";
        case ClientPlatform::ios: return "ios";
        case ClientPlatform::tvos: return "tvos";
        case ClientPlatform::visionos: return "visionos";
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer.
    return "macos";
}

std::optional<ClientPlatform> clientPlatform(std::string_view raw) {
    // Searches the four cases through rawValue, so the words live in one table; "MacOS" gives
    // nothing.
    for (auto p : {ClientPlatform::macos, ClientPlatform::ios, ClientPlatform::tvos, ClientPlatform::visionos})
        if (rawValue(p) == raw) return p;
    return std::nullopt;
}

json::Json toJson(ClientPlatform platform) { return std::string(rawValue(platform)); }

ClientPlatform clientPlatformFromJson(const json::Json& value) {
    const auto platform = clientPlatform(json::asString(value));
    if (!platform) throw json::JsonError("Cannot initialize ClientPlatform from invalid String value.");
    return *platform;
}

ClientIdentity ClientIdentity::fromBundle(const BundleInfo& bundle, std::string_view channelKey) {
    ClientIdentity identity;
    // value_or("") makes a missing key and an empty value look the same from here on.
    identity.bundleID = bundle.bundleIdentifier().value_or("");
    identity.version = bundle.string("CFBundleShortVersionString").value_or("");
    identity.build = bundle.string("CFBundleVersion").value_or("");
    identity.channel = DistributionChannel{bundle.string(channelKey).value_or("")};
    identity.platform = ClientPlatform::macos;
    return identity;
}

}  // namespace quorin
