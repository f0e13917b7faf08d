#include "QuorinDevice/SecretServiceAccountStore.hpp"

#include <string>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace quorin {
namespace {

const QuorinLogger& secretServiceAccountStoreLog() {
    static const QuorinLogger logger("account");
    return logger;
}

}  // namespace

KeychainAccountStore::KeychainAccountStore(std::string service, std::string label, KeychainCalls calls,
                                           std::optional<HeldNote> note)
    : item_(std::move(service), std::string(account), std::move(label), std::move(calls)), note_(std::move(note)) {}

bool KeychainAccountStore::mayHoldSignIn() const {
    return !note_ || note_->defaults->boolean(note_->key).value_or(false);
}

void KeychainAccountStore::noteHeld(bool held) const {
    if (!note_ || mayHoldSignIn() == held) return;
    if (held)
        note_->defaults->set(note_->key, DefaultsValue::boolean(true));
    else
        note_->defaults->remove(note_->key);
}

KeychainBytes KeychainAccountStore::encode(const StoredAccount& stored) {
    // The writer would quietly replace broken bytes; a token must never change on its way in.
    for (const std::string* field : {&stored.accountID, &stored.token, &stored.appleUserID, &stored.email, &stored.name})
        if (!isValidUtf8(*field)) throw json::JsonEncodeError("The stored account holds text that is not UTF-8");
    const std::string text = json::dumpCompact(stored.toJson());
    return KeychainBytes(text.begin(), text.end());
}

std::optional<StoredAccount> KeychainAccountStore::decode(const KeychainBytes& bytes) {
    try {
        return StoredAccount::fromJson(
            json::parseDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (const json::JsonError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

std::optional<StoredAccount> KeychainAccountStore::load() {
    std::optional<KeychainBytes> bytes;
    try {
        bytes = (mayHoldSignIn() ? item_ : item_.nothingHidden()).load();
    } catch (const KeychainFailure& failure) {
        // Without the note, only a copy the keyring shows locked answers this: it is ours all the same.
        if (failure.status() == keychain_status::interactionNotAllowed) noteHeld(true);
        throw;
    }
    if (!bytes) {
        // With the note set, the search looked past locked collections too: nothing of ours is
        // there (the sign-in went away outside the game), so a locked keyring later hides none.
        noteHeld(false);
        return std::nullopt;
    }
    noteHeld(true);
    auto stored = decode(*bytes);
    if (!stored) secretServiceAccountStoreLog().warning("The stored account could not be decoded and is ignored");
    return stored;
}

void KeychainAccountStore::save(const std::optional<StoredAccount>& stored) { write(stored, item_); }

void KeychainAccountStore::saveAllowingPrompt(const std::optional<StoredAccount>& stored) {
    write(stored, item_.allowingPrompts());
}

void KeychainAccountStore::write(const std::optional<StoredAccount>& stored, const KeychainItem& item) {
    if (!stored) {
        // Nothing of ours can be hidden where we never wrote: no unlock is asked for then.
        (mayHoldSignIn() ? item : item.nothingHidden()).store(std::nullopt);
        noteHeld(false);
        return;
    }
    const KeychainBytes bytes = encode(*stored);
    const bool heldBefore = mayHoldSignIn();
    noteHeld(true);
    try {
        item.store(bytes);
    } catch (const KeychainFailure& failure) {
        // Refused (locked, a prompt dismissed, no Secret Service): nothing was written. Any other
        // failure may still land, so the note stays.
        const OSStatus status = failure.status();
        if (status == keychain_status::interactionNotAllowed || status == keychain_status::notAvailable)
            noteHeld(heldBefore);
        throw;
    }
}

}  // namespace quorin
