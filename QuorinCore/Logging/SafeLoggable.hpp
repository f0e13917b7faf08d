// Errors that can describe themselves without user data; logs print only this text.
#pragma once

#include <string>

namespace quorin {

class SafeLoggable {
public:
    virtual ~SafeLoggable() = default;
    [[nodiscard]] virtual std::string safeDescription() const = 0;
};

}  // namespace quorin
