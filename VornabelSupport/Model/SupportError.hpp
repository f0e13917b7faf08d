// The support module's own failures, and the text a person sees for any
// failure of sending or keeping the diagnostic logs.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"

namespace vornabel {

class SupportError final : public quorin::CoreError, public quorin::SafeLoggable {
public:
    enum class Kind { signInRequired, offline, unavailable, descriptionRequired, invalidDates, noLogs };

    explicit SupportError(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] static std::string_view description(Kind kind);
    [[nodiscard]] std::string safeDescription() const override;
    [[nodiscard]] std::string typeName() const override { return "VornabelSupport.SupportError"; }

    friend bool operator==(const SupportError& a, const SupportError& b) { return a.kind_ == b.kind_; }

private:
    Kind kind_;
};

// A file could not be created and the system gave no reason.
class FileWriteUnknownError final : public quorin::CoreError {
public:
    explicit FileWriteUnknownError(const std::string& fileName);
    [[nodiscard]] std::string typeName() const override { return "Foundation.CocoaError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return "NSCocoaErrorDomain"; }
    [[nodiscard]] std::int64_t code() const override { return 512; }
};

// The text shown for a failure: the support texts, the service's own wording
// for upload failures, and a system sentence for file errors.
[[nodiscard]] std::string localizedDescription(const std::exception& error);
[[nodiscard]] std::string localizedDescription(const std::exception_ptr& error);

}  // namespace vornabel
