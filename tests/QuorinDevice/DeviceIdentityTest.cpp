/*
 * Checks how DeviceIdentity derives an identifier and describes a device. The identifier hashes
 * the bundle with the machine id, ignoring the id's case, and is written as 43 base64url
 * characters. current() builds the description from injected Sources: machine id, model, OS
 * version, locale and keychain calls. Without a machine id, a random identifier is kept in a
 * FakeKeychain item and reused; when the keychain cannot be read or written, each launch gets a
 * new one and an error is logged. LogCapture collects log lines so tests can check level and text
 * in the quorin.device category.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include "QuorinDevice/DeviceIdentity.hpp"
#include "support/core/FakeKeychain.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel::test {
namespace {

using quorin::DeviceIdentity;
using Level = quorin::QuorinLogger::Level;
namespace status = quorin::keychain_status;

// Accepts only the URL-safe base64 alphabet, so a padding '=' fails the check. An empty string
// passes.
bool isBase64URL(const std::string& text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// Every source is a fixed lambda. Passing nullopt for uuid stands for a machine without an id, and
// keychainCalls routes the stored-identifier path through the fake.
DeviceIdentity::Sources sources(std::optional<std::string> uuid, FakeKeychain* keychain,
                                std::string locale = "de_CH") {
    DeviceIdentity::Sources s;
    s.platformUUID = [uuid] { return uuid; };
    s.hardwareModel = [] { return std::string("ThinkPad X1"); };
    s.osVersion = [] { return DeviceIdentity::osVersionText(12, 4, 0); };
    s.localeIdentifier = [locale] { return locale; };
    s.keychainCalls = [keychain] { return keychain->calls(); };
    return s;
}

// Keeps only quorin.device lines and cuts each text after the arrow. The arrow takes three bytes
// in UTF-8 and is followed by one space, hence +4.
std::vector<std::pair<Level, std::string>> deviceLines(const LogCapture& capture) {
    std::vector<std::pair<Level, std::string>> out;
    for (const auto& line : capture.lines())
        if (line.category == "quorin.device") out.emplace_back(line.level, line.text.substr(line.text.find("→ ") + 4));
    return out;
}

TEST(DeviceIdentityTest, TheIdentifierHashesBundleAndMachineIdWhateverTheCase) {
    const auto a = DeviceIdentity::identifier("0123456789abcdef0123456789ABCDEF", "com.zelto.Vornabel");
    EXPECT_EQ(a, DeviceIdentity::identifier("0123456789ABCDEF0123456789ABCDEF", "com.zelto.Vornabel"));
    EXPECT_NE(a, DeviceIdentity::identifier("0123456789ABCDEF0123456789ABCDEF", "com.zelto.Other"));
    // 32 hash bytes encode to 43 unpadded base64url characters, since 256 bits / 6 rounds up to
    // 43.
    EXPECT_EQ(a.size(), 43u);
    EXPECT_TRUE(isBase64URL(a));
    // SHA-256 of "b:U" written as unpadded base64url.
    EXPECT_EQ(DeviceIdentity::identifier("u", "b"), "VCRhrR_toPJCkGSVKwV6x0VyhDWsnl-oEEPpp7G6Re0");
}

TEST(DeviceIdentityTest, TheDescriptionIsBuiltFromItsSources) {
    FakeKeychain keychain;
    const auto d = DeviceIdentity::current("com.zelto.Vornabel", sources(std::string("abc"), &keychain));
    // The lowercase id "abc" gives the same identifier as "ABC", so the id is uppercased before
    // hashing.
    EXPECT_EQ(d.id, DeviceIdentity::identifier("ABC", "com.zelto.Vornabel"));
    EXPECT_EQ(d.model, "ThinkPad X1");
    EXPECT_EQ(d.osVersion, "Linux 12.4");
    EXPECT_EQ(d.locale, "de_CH");
    // When a machine id is present, no keychain call is made.
    EXPECT_TRUE(keychain.log().empty());

    // The locale is cut to its first 40 characters.
    const std::string longLocale = "en_US@calendar=gregorian;collation=phonebook;currency=EUR";
    EXPECT_EQ(DeviceIdentity::current("b", sources(std::string("abc"), &keychain, longLocale)).locale,
              longLocale.substr(0, 40));
}

TEST(DeviceIdentityTest, SystemVersionsDropAZeroPatch) {
    // A zero patch is left out, but a zero minor is kept.
    EXPECT_EQ(DeviceIdentity::osVersionText(15, 0, 0), "Linux 15.0");
    EXPECT_EQ(DeviceIdentity::osVersionText(14, 7, 1), "Linux 14.7.1");
    EXPECT_EQ(DeviceIdentity::osVersionText(12, 0, 3), "Linux 12.0.3");
    // The running kernel's release, read through uname.
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string release = names.release;
    const std::string running = DeviceIdentity::osVersion();
    ASSERT_EQ(running.rfind("Linux ", 0), 0u) << running;
    // After the 6-character "Linux " prefix, the version must be a prefix of uname's release,
    // which may carry further parts.
    EXPECT_EQ(release.rfind(running.substr(6), 0), 0u) << running << " from " << release;
}

TEST(DeviceIdentityTest, WithoutAMachineIdARandomIdentifierIsStoredOnceAndReused) {
    LogCapture capture;
    FakeKeychain keychain;
    // Both calls find no machine id. The first stores a new identifier under bundle + ".device"
    // and "identifier" in the protected store (true), and the second reads it back.
    const auto first = DeviceIdentity::current("com.zelto.Vornabel", sources(std::nullopt, &keychain));
    const auto second = DeviceIdentity::current("com.zelto.Vornabel", sources(std::nullopt, &keychain));
    EXPECT_EQ(first.id, second.id);
    EXPECT_EQ(first.id.size(), 43u);
    const auto stored = keychain.item(true, "com.zelto.Vornabel.device", "identifier");
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::string(stored->data.begin(), stored->data.end()), first.id);
    EXPECT_EQ(stored->label, "Device identifier");
    EXPECT_EQ(deviceLines(capture).front(),
              std::make_pair(Level::warning,
                             std::string("No hardware UUID from IOKit; using a stored random device identifier")));
}

TEST(DeviceIdentityTest, AStoredValueOfTheWrongLengthIsReplaced) {
    // Three bad stored values: one byte too short, one too long, and one of 43 bytes that starts
    // with a byte outside base64url. Each must be replaced, and the replacement written back.
    for (const std::string& bad : {std::string(42, 'a'), std::string(44, 'a'), std::string("\xFF") + std::string(42, 'a')}) {
        FakeKeychain keychain;
        keychain.put(true, "b.device", "identifier", bad);
        const auto kept = DeviceIdentity::storedIdentifier(
            quorin::KeychainItem("b.device", "identifier", "Device identifier", keychain.calls()), "b");
        EXPECT_NE(kept, bad);
        EXPECT_EQ(keychain.text(true, "b.device", "identifier"), kept);
    }
    // A well-formed value found only in the login store (false) is returned unchanged.
    FakeKeychain keychain;
    keychain.put(false, "b.device", "identifier", std::string(43, 'L'));
    EXPECT_EQ(DeviceIdentity::storedIdentifier(
                  quorin::KeychainItem("b.device", "identifier", "Device identifier", keychain.calls()), "b"),
              std::string(43, 'L'));
}

TEST(DeviceIdentityTest, AnUnreadableOrUnwritableKeychainGivesAnIdentifierForThisLaunchOnly) {
    struct Case {
        const char* name;
        std::function<void(FakeKeychain&)> arrange;
        std::string logged;
    };
    // Each forcedCall key is a function name plus whether the data-protection store is targeted.
    // The forced status makes only that call fail.
    const Case cases[] = {
        {"unreadable", [](FakeKeychain& k) { k.forcedCall[{"copyMatching", false}] = status::notAvailable; },
         "Could not read the device identifier; this launch uses one it will not keep Keychain OSStatus=-25291"},
        {"unwritable", [](FakeKeychain& k) { k.forcedCall[{"add", true}] = status::interactionNotAllowed; },
         "Could not store the device identifier; this launch's identifier will not be reused Keychain "
         "OSStatus=-25308"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        FakeKeychain keychain;
        c.arrange(keychain);
        const auto a = DeviceIdentity::current("b", sources(std::nullopt, &keychain)).id;
        const auto b = DeviceIdentity::current("b", sources(std::nullopt, &keychain)).id;
        // Nothing is kept, so two launches get different identifiers.
        EXPECT_NE(a, b) << c.name;
        EXPECT_EQ(a.size(), 43u);
        const auto lines = deviceLines(capture);
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::make_pair(Level::error, c.logged)), lines.end())
            << c.name;
    }
}

}  // namespace
}  // namespace vornabel::test
