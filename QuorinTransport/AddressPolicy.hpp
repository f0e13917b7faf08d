// Which addresses this program fetches: https only, and plain http to this
// machine when a test asks for it. No user or password in an address.
#pragma once

#include <string_view>

namespace quorin {

struct AddressPolicy {
    bool allowLoopbackHttp = false;
    [[nodiscard]] bool allows(std::string_view url) const;
};

// localhost, [::1] and 127.0.0.0/8 written as four decimal parts.
[[nodiscard]] bool isLoopbackHost(std::string_view host);

}  // namespace quorin
