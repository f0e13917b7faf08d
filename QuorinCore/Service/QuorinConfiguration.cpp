#include "QuorinCore/Service/QuorinConfiguration.hpp"

#include <cstdio>
#include <cstdlib>

#include "QuorinCore/QuorinBuildInfo.hpp"

namespace quorin {
namespace {

// The build checks these texts; a bad one is a broken build, not a run-time condition.
Url serviceAddress(std::string_view text) {
    auto url = Url::parse(text);
    if (!url || url->scheme() != "https" || !url->host() || url->host()->empty() ||
        !url->components().percentEncodedPath().empty()) {
        std::fputs("the service address of this build is not an https address without a path\n", stderr);
        std::abort();
    }
    return *url;
}

}  // namespace

const Url& QuorinConfiguration::productionBaseURL() {
    static const Url url = serviceAddress(build::productionBaseURL);
    return url;
}

const Url& QuorinConfiguration::stagingBaseURL() {
    static const Url url = serviceAddress(build::stagingBaseURL);
    return url;
}

Url QuorinConfiguration::apiBaseURL() const { return baseURL.appendingPathComponent(projectID).appendingPathComponent("v1"); }

}  // namespace quorin
