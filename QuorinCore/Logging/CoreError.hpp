// The base of this system's errors: a stable type name for logs, and optionally
// an error domain and code (the shape system errors carry). The message is for
// people and never reaches a log through logDescription.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace quorin {

class CoreError : public std::runtime_error {
public:
    explicit CoreError(const std::string& message) : std::runtime_error(message) {}

    // Module-qualified, stable across builds ("Vornabel.StoreError").
    [[nodiscard]] virtual std::string typeName() const = 0;
    [[nodiscard]] virtual std::optional<std::string> domain() const { return std::nullopt; }
    [[nodiscard]] virtual std::int64_t code() const { return 0; }
};

// An error that carries only a domain and a code, like a system error object.
class DomainError : public CoreError {
public:
    DomainError(std::string typeName, std::string domain, std::int64_t code, const std::string& message = {})
        : CoreError(message.empty() ? domain + " " + std::to_string(code) : message),
          typeName_(std::move(typeName)), domain_(std::move(domain)), code_(code) {}

    [[nodiscard]] std::string typeName() const override { return typeName_; }
    [[nodiscard]] std::optional<std::string> domain() const override { return domain_; }
    [[nodiscard]] std::int64_t code() const override { return code_; }

private:
    std::string typeName_;
    std::string domain_;
    std::int64_t code_;
};

}  // namespace quorin
