/*
 * Gives each SupportError kind two texts: a sentence for people, passed to CoreError so what()
 * returns it, and a fixed dotted name for logs. localizedDescription then picks the text shown for
 * any failure by its dynamic type.
 */
#include "VornabelSupport/Model/SupportError.hpp"

#include <system_error>

#include "QuorinCore/Service/QuorinError.hpp"

namespace vornabel {

SupportError::SupportError(Kind kind) : CoreError(std::string(description(kind))), kind_(kind) {}

// Each enumerator returns from its own case; the trailing empty view is reached only by a value
// outside the enumeration, such as one made by a cast.
std::string_view SupportError::description(Kind kind) {
    switch (kind) {
        case Kind::signInRequired: return "Sign in with Apple before you send logs.";
        case Kind::offline: return "Connect to the internet, then send the logs again.";
        case Kind::unavailable: return "Support cannot accept logs now. Try again later.";
        case Kind::descriptionRequired: return "Describe the problem before you send logs.";
        case Kind::invalidDates: return "Choose a start date before the end date.";
        case Kind::noLogs:
            return "No saved logs match this period. Turn logging on, repeat the problem, then choose the period "
                   "again.";
    }
    return {};
}

// The names hold no user data and stay the same when the wording in description changes.
std::string SupportError::safeDescription() const {
    switch (kind_) {
        case Kind::signInRequired: return "SupportError.signInRequired";
        case Kind::offline: return "SupportError.offline";
        case Kind::unavailable: return "SupportError.unavailable";
        case Kind::descriptionRequired: return "SupportError.descriptionRequired";
        case Kind::invalidDates: return "SupportError.invalidDates";
        case Kind::noLogs: return "SupportError.noLogs";
    }
    return "SupportError";
}

FileWriteUnknownError::FileWriteUnknownError(const std::string& fileName)
    : CoreError("The file \u201C" + fileName + "\u201D couldn\u2019t be saved.") {}

// The casts are tried in order and the first match wins; for a std::system_error the system's
// message for its code is appended, so ENOENT adds the text for a missing file.
std::string localizedDescription(const std::exception& error) {
    if (const auto* support = dynamic_cast<const SupportError*>(&error)) return support->what();
    if (const auto* service = dynamic_cast<const quorin::QuorinError*>(&error)) return service->userText();
    if (const auto* input = dynamic_cast<const quorin::DiagnosticsInputError*>(&error)) return input->userText();
    if (const auto* file = dynamic_cast<const FileWriteUnknownError*>(&error)) return file->what();
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return "The operation couldn\u2019t be completed. " + system->code().message();
    return "The operation couldn\u2019t be completed.";
}

// A null pointer gives an empty string; otherwise the exception is rethrown to recover its type,
// and one not derived from std::exception gets the generic sentence.
std::string localizedDescription(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return localizedDescription(e);
    } catch (...) {
        return "The operation couldn\u2019t be completed.";
    }
}

}  // namespace vornabel
