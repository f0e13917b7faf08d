// Where the maker's service is, which project asks, and the scheme a browser
// sign-in returns through.
#pragma once

#include <string>

#include "QuorinCore/Net/Url.hpp"

namespace quorin {

struct QuorinConfiguration {
    std::string projectID;
    Url baseURL;
    std::string authCallbackScheme;

    // The two service addresses are build settings (https, a host, no path).
    [[nodiscard]] static const Url& productionBaseURL();
    [[nodiscard]] static const Url& stagingBaseURL();

    // baseURL / projectID / "v1"; every request path goes below this.
    [[nodiscard]] Url apiBaseURL() const;

    friend bool operator==(const QuorinConfiguration&, const QuorinConfiguration&) = default;
};

}  // namespace quorin
