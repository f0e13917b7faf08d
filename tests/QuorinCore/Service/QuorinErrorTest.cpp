/*
 * Tests the user-facing and log texts of QuorinError and DiagnosticsInputError, the equality of
 * QuorinError, and how DiagnosticDescription measures and clamps text. Each error has a user text,
 * which is also what() returns, and a separate log text. The log text names only the error kind
 * and, for a status error, the code, and logDescription must produce that same text.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"

using quorin::DiagnosticDescription;
using quorin::DiagnosticsInputError;
using quorin::QuorinError;

// Known status codes get their own sentences, and any other code, even -1, falls back to a
// sentence that includes the number. Among transport details, only the exact lowercase "upload
// timed out" gets the timeout sentence; other casings and the empty text get the offline sentence.
// The log text never includes the transport detail.
TEST(QuorinError, UserAndLogSafeTexts) {
    struct Case {
        QuorinError error;
        std::string user;
        std::string safe;
    };
    const std::vector<Case> cases = {
        {QuorinError::status(401), "Your sign-in expired. Sign in with Apple again.", "QuorinError.status(401)"},
        {QuorinError::status(403), "This is not available for this version of the app.", "QuorinError.status(403)"},
        {QuorinError::status(413), "The log archive is too large to send. Choose a shorter timeframe and try again.",
         "QuorinError.status(413)"},
        {QuorinError::status(429), "Too many requests. Wait a little and try again.", "QuorinError.status(429)"},
        {QuorinError::status(503), "The service is not available right now. Try again later.", "QuorinError.status(503)"},
        {QuorinError::status(404), "The service could not complete the request (HTTP 404).", "QuorinError.status(404)"},
        {QuorinError::status(-1), "The service could not complete the request (HTTP -1).", "QuorinError.status(-1)"},
        {QuorinError::transport("offline"), "The service cannot be reached. You can continue offline.", "QuorinError.transport"},
        {QuorinError::transport("unavailable"), "The service cannot be reached. You can continue offline.",
         "QuorinError.transport"},
        {QuorinError::transport("Upload Timed Out"), "The service cannot be reached. You can continue offline.",
         "QuorinError.transport"},
        {QuorinError::transport(""), "The service cannot be reached. You can continue offline.", "QuorinError.transport"},
        {QuorinError::transport("upload timed out"),
         "The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe.",
         "QuorinError.transport"},
        {QuorinError::invalidResponse(), "The service gave an answer this version does not understand.",
         "QuorinError.invalidResponse"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.userText(), c.user);
        EXPECT_EQ(std::string(c.error.what()), c.user);
        EXPECT_EQ(c.error.safeDescription(), c.safe);
        EXPECT_EQ(quorin::logDescription(c.error), c.safe);
    }
}

// Equality compares the kind and its payload, so a status and a transport with the same digits
// differ, and transport details are compared case-sensitively.
TEST(QuorinError, Equality) {
    EXPECT_EQ(QuorinError::status(401), QuorinError::status(401));
    EXPECT_FALSE(QuorinError::status(401) == QuorinError::status(403));
    EXPECT_FALSE(QuorinError::status(401) == QuorinError::transport("401"));
    EXPECT_EQ(QuorinError::transport("offline"), QuorinError::transport("offline"));
    EXPECT_FALSE(QuorinError::transport("offline") == QuorinError::transport("Offline"));
}

// A too-large archive reuses the status 413 sentence, so the two texts cannot drift apart.
TEST(DiagnosticsInputError, Texts) {
    using K = DiagnosticsInputError::Kind;
    EXPECT_EQ(DiagnosticsInputError(K::emptyArchive).userText(), "The log archive is empty or could not be read. Try again.");
    EXPECT_EQ(DiagnosticsInputError(K::archiveTooLarge).userText(), QuorinError::status(413).userText());
    EXPECT_EQ(DiagnosticsInputError(K::descriptionTooLong).userText(), "The description is too long. Shorten it and try again.");
    EXPECT_EQ(DiagnosticsInputError(K::emptyArchive).safeDescription(), "DiagnosticsInputError.emptyArchive");
    EXPECT_EQ(DiagnosticsInputError(K::archiveTooLarge).safeDescription(), "DiagnosticsInputError.archiveTooLarge");
    EXPECT_EQ(DiagnosticsInputError(K::descriptionTooLong).safeDescription(), "DiagnosticsInputError.descriptionTooLong");
}

// The limit is 4000 units. Clamping keeps text at or under it unchanged and cuts longer text back
// to it.
TEST(DiagnosticDescription, ClampsToWholeCharactersWithinTheLimit) {
    const std::string exact(4000, 'a');
    EXPECT_EQ(DiagnosticDescription::clamped(exact), exact);
    EXPECT_EQ(DiagnosticDescription::clamped(std::string(4001, 'a')), exact);
    EXPECT_EQ(DiagnosticDescription::clamped(""), "");

    // 3999 units plus an emoji of two units: 4001, the emoji goes.
    const std::string rocket = "\xF0\x9F\x9A\x80";
    const std::string almost(3999, 'a');
    // length counts units, not bytes: this four-byte sequence counts as two, giving 3999 + 2 =
    // 4001.
    EXPECT_EQ(DiagnosticDescription::length(almost + rocket), 4001u);
    EXPECT_EQ(DiagnosticDescription::clamped(almost + rocket), almost);

    // A family emoji (several code points, one character) is never split.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 8 units
    std::string text(3995, 'b');
    text += family;
    // 3995 + 8 = 4003 is over the limit, so the whole character goes rather than part of it.
    const std::string cut = DiagnosticDescription::clamped(text);
    EXPECT_EQ(cut, std::string(3995, 'b'));
    // 3992 + 8 = 4000 is exactly the limit, so the character is kept.
    EXPECT_EQ(DiagnosticDescription::clamped(std::string(3992, 'b') + family), std::string(3992, 'b') + family);
}
