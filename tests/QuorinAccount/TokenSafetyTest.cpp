/*
 * Drives the account model through restore, check-ins, assertions, native sign-in, diagnostics
 * upload, deletion, the credential check, sign-out and store failures, all with distinctive
 * tokens. It collects every token that appears along the way, including the generated session
 * token and the upload token. Finally it searches the captured log lines, the logger's recent
 * entries and every defaults value, read as text or as bytes, for any of those tokens.
 */
#include "AccountModelFixture.hpp"

#include <fstream>

#include "support/core/TestEnvironment.hpp"

using namespace vornabel::test;

// Every path of the account model runs with recognisable tokens; none of them
// may reach a log line (any category, any sink) or the user defaults.
TEST_F(AccountModelTest, NoTokenEverReachesALogOrTheDefaults) {
    // Long and distinctive, so a substring search cannot match it by chance.
    const std::string secret = "SeCrEtToKeN-0123456789abcdefghijklmnopqrstu";
    std::vector<std::string> tokens = {secret};
    TempDir dir;
    // A 64-byte file of `z` characters serves as the diagnostics archive to upload.
    const auto archive = dir / "logs.zip";
    {
        std::ofstream out(archive, std::ios::binary);
        out << std::string(64, 'z');
    }
    // Resetting the logger leaves only this test's entries in `recentEntries`.
    quorin::QuorinLogger::resetForTesting();

    // Restore, check-ins (valid, then expired), assertions, diagnostics, deletion refused.
    signedIn(sampleAccount(secret));
    // Replies are used in order: the check-in, then the first assertion, then the 401 for the
    // second assertion.
    transport->reply(200, checkInBody("valid", R"("account":{"accountID":"ACCT1234-5678","email":"n@e","name":"N"})"));
    transport->reply(200, R"({"kid":"k","payload":"e30","signature":"s","expiresAt":1})");
    transport->reply(401, "");  // assertion refused: the session expires
    auto model = make(accountIdentity("1.4", "app-store"));
    model->checkIn(0);
    main.runDue();
    model->accountAssertion(false, [](auto, auto) {});
    main.runDue();
    model->accountAssertion(true, [](auto, auto) {});
    main.runDue();
    ASSERT_TRUE(model->isSessionExpired());

    // A native sign-in with its own random session token, then everything it can reach.
    authorizer = [](const quorin::AppleIDRequest& request, auto done) {
        quorin::AppleIDCredential credential{"apple.user.7", request.state,
                                             quorin::CredentialBytes{'j', 'w', 't'}, std::nullopt, std::nullopt};
        done({quorin::AppleAuthorization{credential}, nullptr});
    };
    credentialState = [](const std::string&, auto done) { done(quorin::AppleCredentialState::revoked, nullptr); };
    auto second = make(accountIdentity("1.4", "app-store"));
    transport->reply(200, R"({"accountID":"ACCT7777","email":"g@e","name":"G"})");
    transport->reply(200, checkInBody("valid"));
    second->signInWithAppleNatively();
    main.runDue();
    ASSERT_TRUE(second->isSignedIn());
    // The session token is generated during sign-in, so it is read back and added to the tokens
    // searched for.
    tokens.push_back(second->account()->token);
    transport->reply(200, R"({"id":"t1","reference":"R","uploadToken":"UpLoAdToKeN-9876543210"})");
    transport->reply(200, R"({"id":"t1","reference":"R","receivedAt":"x"})");
    tokens.emplace_back("UpLoAdToKeN-9876543210");
    second->submitDiagnostics(archive, "d", "", std::nullopt, [](auto, auto) {});
    main.runDue();
    transport->reply(401, "");
    second->deleteAccount();
    main.runDue();
    // The secret is persisted again so that the `revoked` credential answer has a session to
    // forget.
    second->persist(sampleAccount(secret));
    second->checkAppleCredential();
    main.runDue();
    // Persisted once more so that sign-out starts from a live session carrying the secret.
    second->persist(sampleAccount(secret));
    second->signOut();
    main.runDue();

    // A failing store and failed sign-out request log errors too.
    store->failSave = true;
    second->persist(sampleAccount(secret));
    transport->reply(500, "");
    store->failSave = false;
    second->signOut();
    main.runDue();

    ASSERT_FALSE(capture.lines().empty());
    for (const auto& token : tokens) {
        SCOPED_TRACE(token);
        for (const auto& line : capture.lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        for (const auto& entry : quorin::QuorinLogger::recentEntries(500))
            EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
        for (const auto& [key, value] : defaults.values) {
            const auto data = value.asData();
            // A value that has no text form is searched as its raw bytes; a value with neither is
            // searched as an empty string.
            const std::string text = value.asText().value_or(data ? std::string(data->begin(), data->end()) : "");
            EXPECT_EQ(text.find(token), std::string::npos) << key;
        }
    }
}
