// Who is asking: the running application as the maker's service sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"

namespace quorin {

// Free text; "direct" and "mac-direct" mark a build sold outside the stores.
struct DistributionChannel {
    std::string rawValue;

    static DistributionChannel appStore() { return {"app-store"}; }
    static DistributionChannel direct() { return {"direct"}; }
    static DistributionChannel ios() { return {"ios"}; }
    static DistributionChannel tvos() { return {"tvos"}; }
    static DistributionChannel visionos() { return {"visionos"}; }
    static DistributionChannel unspecified() { return {""}; }

    // Exact and case-sensitive.
    [[nodiscard]] bool isDirect() const { return rawValue == "direct" || rawValue == "mac-direct"; }

    // A bare JSON string; any string is a channel.
    [[nodiscard]] json::Json toJson() const { return rawValue; }
    [[nodiscard]] static DistributionChannel fromJson(const json::Json& value);

    friend bool operator==(const DistributionChannel&, const DistributionChannel&) = default;
};

enum class ClientPlatform { macos, ios, tvos, visionos };

[[nodiscard]] std::string_view rawValue(ClientPlatform platform);
// Exact and case-sensitive; nothing for any other text.
[[nodiscard]] std::optional<ClientPlatform> clientPlatform(std::string_view raw);
[[nodiscard]] json::Json toJson(ClientPlatform platform);
// Throws JsonError for a non-string or an unknown text.
[[nodiscard]] ClientPlatform clientPlatformFromJson(const json::Json& value);

struct ClientIdentity {
    std::string bundleID;
    std::string version;  // "CFBundleShortVersionString"
    std::string build;    // "CFBundleVersion"
    DistributionChannel channel;
    ClientPlatform platform = ClientPlatform::macos;

    static constexpr std::string_view channelInfoKey = "QuorinDistributionChannel";

    // Missing or non-text values become empty texts; nothing is trimmed or checked.
    // The platform is the one the service knows this application by: macos.
    [[nodiscard]] static ClientIdentity fromBundle(const BundleInfo& bundle,
                                                   std::string_view channelKey = channelInfoKey);

    friend bool operator==(const ClientIdentity&, const ClientIdentity&) = default;
};

}  // namespace quorin
