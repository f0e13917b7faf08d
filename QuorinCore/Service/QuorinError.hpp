// Failures of service operations and of the checks before a diagnostic upload.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"

namespace quorin {

// Holds one of three failures; the constructor is private, so only the factories below build one,
// and each fills the fields its kind does not use with 0 or an empty reason.
class QuorinError final : public CoreError, public SafeLoggable {
public:
    enum class Kind { status, transport, invalidResponse };

    static QuorinError status(int code) { return QuorinError(Kind::status, code, {}); }
    static QuorinError transport(std::string reason) { return QuorinError(Kind::transport, 0, std::move(reason)); }
    static QuorinError invalidResponse() { return QuorinError(Kind::invalidResponse, 0, {}); }

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] int statusCode() const { return status_; }
    [[nodiscard]] const std::string& reason() const { return reason_; }

    // The text shown to people.
    [[nodiscard]] std::string userText() const;
    [[nodiscard]] std::string safeDescription() const override;
    [[nodiscard]] std::string typeName() const override { return "QuorinCore.QuorinError"; }

    // Compares only the field the kind uses: status(404) equals status(404), two transport errors
    // need the same reason, and any two invalid responses are equal.
    friend bool operator==(const QuorinError& a, const QuorinError& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::status: return a.status_ == b.status_;
            case Kind::transport: return a.reason_ == b.reason_;
            case Kind::invalidResponse: return true;
        }
        return false;
    }

private:
    QuorinError(Kind kind, int status, std::string reason);
    Kind kind_;
    int status_;
    std::string reason_;
};

// Raised before an upload when the archive or the description fails a check; the kind is its whole
// state, and equality compares only that.
class DiagnosticsInputError final : public CoreError, public SafeLoggable {
public:
    enum class Kind { emptyArchive, archiveTooLarge, descriptionTooLong };

    explicit DiagnosticsInputError(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] std::string userText() const;
    [[nodiscard]] std::string safeDescription() const override;
    [[nodiscard]] std::string typeName() const override { return "QuorinCore.DiagnosticsInputError"; }

    friend bool operator==(const DiagnosticsInputError& a, const DiagnosticsInputError& b) { return a.kind_ == b.kind_; }

private:
    Kind kind_;
};

// The largest problem description sent with a diagnostic archive.
struct DiagnosticDescription {
    // Checked through length() in UTF-16 code units, not bytes: 4000 units can hold up to 12000
    // UTF-8 bytes when every character takes three.
    static constexpr std::size_t maxLength = 4000;  // UTF-16 code units
    [[nodiscard]] static std::size_t length(std::string_view utf8);
    // Longest prefix of whole grapheme clusters within maxLength UTF-16 units.
    [[nodiscard]] static std::string clamped(std::string_view utf8);
};

}  // namespace quorin
