/*
 * Checks that the text is valid UTF-8, hashes it with SHA-256, and Base64-encodes the raw digest
 * bytes; invalid text gives none.
 */
#include "Vornabel/Model/Account/Sha256Base64.hpp"

#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace vornabel {

std::optional<std::string> sha256Base64(std::string_view text) {
    if (!quorin::isValidUtf8(text)) return std::nullopt;
    const auto digest = quorin::QuorinToken::sha256(text);
    return quorin::QuorinToken::base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace vornabel
