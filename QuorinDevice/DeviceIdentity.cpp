/*
 * Builds the device description sent to the service from functions in Sources, whose defaults read
 * system files, uname and ICU, so callers can substitute their own. The identifier is a hash of
 * the bundle id and the machine id. Without a machine id, current uses a random identifier kept in
 * a keychain item, and withoutKeychain uses a fresh random one for each call. The hardware model,
 * OS version and locale come from the same Sources; the locale goes through graphemePrefix with
 * maxLocaleLength.
 */
#include "QuorinDevice/DeviceIdentity.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

#include <unicode/locid.h>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinCore/Values/TextSupport.hpp"
#include "QuorinCore/Values/Uuid.hpp"

namespace quorin {
namespace {

const QuorinLogger& deviceIdentityLog() {
    static const QuorinLogger logger("device");
    return logger;
}

// Only ASCII letters change and other bytes pass through, so "ab12" and "AB12" give the same
// identifier.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The first line of a small system file, trimmed; nothing when unreadable or empty.
std::optional<std::string> firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // Only the first line is read; a missing file or an empty stream gives nothing.
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    // The length limit applies after trailing spaces, tabs and carriage returns are trimmed.
    if (line.empty() || line.size() > 256) return std::nullopt;
    return line;
}

std::string fromBytes(const KeychainBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

DeviceDescription DeviceIdentity::current(std::string_view bundleID) { return current(bundleID, Sources{}); }

DeviceDescription DeviceIdentity::current(std::string_view bundleID, const Sources& sources) {
    DeviceDescription d;
    // The keychain is touched only when no machine id is found.
    if (const auto uuid = sources.platformUUID()) {
        d.id = identifier(*uuid, bundleID);
    } else {
        deviceIdentityLog().warning("No hardware UUID from IOKit; using a stored random device identifier");
        // The service name is the bundle id plus ".device", so each application keeps its own
        // item.
        const KeychainItem item(std::string(bundleID) + ".device", std::string(keychainAccount),
                                std::string(keychainLabel), sources.keychainCalls());
        d.id = storedIdentifier(item, bundleID);
    }
    d.osVersion = sources.osVersion();
    d.model = sources.hardwareModel();
    d.locale = graphemePrefix(sources.localeIdentifier(), maxLocaleLength);
    return d;
}

DeviceDescription DeviceIdentity::withoutKeychain(std::string_view bundleID) {
    return withoutKeychain(bundleID, Sources{});
}

DeviceDescription DeviceIdentity::withoutKeychain(std::string_view bundleID, const Sources& sources) {
    DeviceDescription d;
    const auto uuid = sources.platformUUID();
    // The random UUID is hashed the same way, so the form matches a real identifier but the value
    // differs on every call.
    d.id = identifier(uuid ? *uuid : Uuid::random().uuidString(), bundleID);
    d.osVersion = sources.osVersion();
    d.model = sources.hardwareModel();
    d.locale = graphemePrefix(sources.localeIdentifier(), maxLocaleLength);
    return d;
}

std::optional<std::string> DeviceIdentity::platformUUID() {
    // /etc/machine-id is tried first; the first readable, non-empty line wins.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (auto id = firstLine(path)) return id;
    return std::nullopt;
}

std::string DeviceIdentity::identifier(std::string_view hardwareUUID, std::string_view bundleID) {
    // For example, bundle "a.b" and id "ab" hash the text "a.b:AB".
    const std::string text = std::string(bundleID) + ":" + upper(hardwareUUID);
    return QuorinToken::base64URL(QuorinToken::sha256(text));
}

std::string DeviceIdentity::storedIdentifier(const KeychainItem& item, std::string_view bundleID) {
    // The candidate is made first so that every path, including failures, returns a well-formed
    // identifier.
    const std::string candidate = identifier(Uuid::random().uuidString(), bundleID);
    std::optional<KeychainBytes> stored;
    try {
        // The data-protection store is searched first, then the login store only when the first
        // finds nothing.
        stored = item.read(true);
        if (!stored) stored = item.read(false);
    } catch (const KeychainFailure& failure) {
        deviceIdentityLog().error("Could not read the device identifier; this launch uses one it will not keep", failure);
        // When the read fails, nothing is saved, so an unreadable stored value is not overwritten.
        return candidate;
    }
    if (stored) {
        const std::string text = fromBytes(*stored);
        // A stored value is kept only when it is valid UTF-8 and exactly 43 bytes; anything else
        // is replaced by the candidate.
        if (isValidUtf8(text) && text.size() == 43) return text;
    }
    try {
        (void)item.save(KeychainBytes(candidate.begin(), candidate.end()));
    } catch (const KeychainFailure& failure) {
        deviceIdentityLog().error("Could not store the device identifier; this launch's identifier will not be reused", failure);
    }
    // When the save fails, this run still uses the candidate, and the next launch makes a new one.
    return candidate;
}

std::string DeviceIdentity::hardwareModel() {
    const auto name = firstLine("/sys/class/dmi/id/product_name");
    if (!name) return "Linux";
    // Firmware text: keep it valid UTF-8 for the service.
    return isValidUtf8(*name) ? *name : std::string("Linux");
}

std::string DeviceIdentity::osVersionText(long major, long minor, long patch) {
    // The platform word names the system this build runs on.
    std::string text = "Linux " + std::to_string(major) + "." + std::to_string(minor);
    // For example, (6, 1, 0) gives "Linux 6.1" and (5, 15, 3) gives "Linux 5.15.3".
    if (patch != 0) text += "." + std::to_string(patch);
    return text;
}

std::string DeviceIdentity::osVersion() {
    // The kernel's release, e.g. "6.1.0-18-amd64": its leading numbers are the version.
    utsname names{};
    // These stay zero when uname fails or the release does not start with a digit.
    long parts[3] = {0, 0, 0};
    if (uname(&names) == 0) {
        const char* at = names.release;
        // Reads up to three dot-separated leading numbers: "6.1.0-18-amd64" gives 6, 1 and 0, and
        // "6.1-rc" stops after 1, leaving the patch at 0.
        for (int i = 0; i < 3 && std::isdigit(static_cast<unsigned char>(*at)); ++i) {
            char* end = nullptr;
            parts[i] = std::strtol(at, &end, 10);
            at = end;
            if (*at != '.') break;
            ++at;
        }
    }
    return osVersionText(parts[0], parts[1], parts[2]);
}

// Returns the full name, uncut; current and withoutKeychain shorten it.
std::string DeviceIdentity::localeIdentifier() { return icu::Locale::getDefault().getName(); }

}  // namespace quorin
