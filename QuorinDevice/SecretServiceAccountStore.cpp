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

KeychainAccountStore::KeychainAccountStore(std::string service, std::string label, KeychainCalls calls)
    : item_(std::move(service), std::string(account), std::move(label), std::move(calls)) {}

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
    const auto bytes = item_.load();
    if (!bytes) return std::nullopt;
    auto stored = decode(*bytes);
    if (!stored) secretServiceAccountStoreLog().warning("The stored account could not be decoded and is ignored");
    return stored;
}

void KeychainAccountStore::save(const std::optional<StoredAccount>& stored) {
    item_.store(stored ? std::optional<KeychainBytes>(encode(*stored)) : std::nullopt);
}

void KeychainAccountStore::saveAllowingPrompt(const std::optional<StoredAccount>& stored) {
    item_.allowingPrompts().store(stored ? std::optional<KeychainBytes>(encode(*stored)) : std::nullopt);
}

}  // namespace quorin
