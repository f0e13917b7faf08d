// The failures the award video service hands its callers: its own errors of the
// domain "AwardService", transfer failures shaped like URL-loading errors, and
// cache-file failures shaped like file-system errors. Each message is a sentence
// a screen may show; logs print only the type, domain and code.
#pragma once

#include <cstdint>
#include <string>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinTransport/URLError.hpp"

namespace vornabel {

class AwardServiceError final : public quorin::CoreError {
public:
    AwardServiceError(std::int64_t code, const std::string& description)
        : CoreError(description), code_(code) {}

    static constexpr const char* domainName = "AwardService";
    static constexpr std::int64_t noCachesDirectory = -1;
    static constexpr std::int64_t nothingEnabled = -2;
    // A video address that cannot be fetched or cannot name a cache file.
    static constexpr std::int64_t unsafeAddress = -3;

    [[nodiscard]] std::string typeName() const override { return "NSError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return std::string(domainName); }
    [[nodiscard]] std::int64_t code() const override { return code_; }
    [[nodiscard]] std::string description() const { return what(); }

private:
    std::int64_t code_;
};

// A transfer that did not complete: no answer, a refused address, a body too big.
using TransferError = quorin::URLError;

// A cache file that could not be made, written or moved into place.
class CacheFileError final : public quorin::CoreError {
public:
    // errno of the failed call decides the code (no permission, no space, other).
    explicit CacheFileError(int errnoValue);

    [[nodiscard]] std::string typeName() const override { return "Foundation.CocoaError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return std::string("NSCocoaErrorDomain"); }
    [[nodiscard]] std::int64_t code() const override { return code_; }
    [[nodiscard]] int errnoValue() const { return errno_; }

private:
    int errno_;
    std::int64_t code_;
};

}  // namespace vornabel
