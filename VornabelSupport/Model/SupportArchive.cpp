// The support archive: the saved entries of a period, identifiers blanked,
// with a short report, packed as one ZIP file in a fresh private folder.
#include <array>

#include "QuorinCore/Values/Uuid.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "VornabelSupport/Model/SupportError.hpp"
#include "VornabelSupport/Model/SupportFiles.hpp"
#include "VornabelSupport/Model/ZipWriter.hpp"

namespace vornabel {
namespace fs = std::filesystem;
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Every phrase keeps its words; the identifier after it, up to the next comma
// or white space, becomes [redacted]. Phrases are matched case-sensitively.
template <std::size_t N>
std::string redactAfter(std::string_view text, const std::array<std::string_view, N>& phrases) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (const auto phrase : phrases) {
            if (text.compare(i, phrase.size(), phrase) != 0) continue;
            std::size_t end = i + phrase.size();
            while (end < text.size() && text[end] != ',' && !isSpace(text[end])) ++end;
            if (end == i + phrase.size()) continue;  // no identifier follows
            out.append(phrase);
            out += "[redacted]";
            i = end;
            matched = true;
            break;
        }
        if (!matched) out += text[i++];
    }
    return out;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

std::string DiagnosticLogStore::redact(std::string_view text) {
    static constexpr std::array<std::string_view, 3> accounts{"Signed in: account ", "Deleting account ",
                                                              "The session for account "};
    static constexpr std::array<std::string_view, 1> devices{"device "};
    return redactAfter(redactAfter(text, accounts), devices);
}

void DiagnosticLogStore::exportArchive(quorin::Date from, quorin::Date through, std::string report,
                                       std::function<void(ExportResult)> done) {
    queue_.async([this, from, through, report = std::move(report), done = std::move(done)] {
        ExportResult result;
        try {
            result.archive = makeArchive(from, through, report);
        } catch (...) {
            result.error = std::current_exception();
        }
        if (done) done(std::move(result));
    });
}

fs::path DiagnosticLogStore::makeArchive(quorin::Date from, quorin::Date through, const std::string& report) {
    if (from > through) throw SupportError(SupportError::Kind::invalidDates);
    // Files past the keeping period go before anything is read.
    prunedDay_.reset();
    pruneIfNeeded();
    const auto files = logFiles();

    // Newest first, so the newest entries of the period win the size cap; a
    // smaller older entry can still fit after a larger one was left out.
    std::vector<Entry> kept;
    std::size_t collected = 0;
    bool omitted = false;
    std::size_t unreadable = 0;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        std::string contents;
        try {
            contents = supportfiles::readWholeFile(*file);
        } catch (const std::exception&) {
            continue;  // one unreadable day file does not stop the export of the others
        }
        std::size_t end = contents.size();
        while (end > 0) {
            const std::size_t newline = contents.rfind('\n', end - 1);
            const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
            const std::string_view piece(contents.data() + begin, end - begin);
            end = newline == std::string::npos ? 0 : newline;
            if (piece.empty()) continue;
            auto entry = decodeRecord(piece);
            if (!entry) {
                ++unreadable;
                continue;
            }
            if (entry->at < from || entry->at > through) continue;
            if (collected + piece.size() > maxExportBytes) {
                omitted = true;
                continue;
            }
            collected += piece.size();
            kept.push_back(std::move(*entry));
        }
    }
    if (kept.empty()) throw SupportError(SupportError::Kind::noLogs);

    std::string logs;
    logs.reserve(collected);
    for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry) {
        if (entry != kept.rbegin()) logs += '\n';
        logs += exportLine(*entry);
    }
    std::string text = report;
    text += "\nFrom: " + quorin::isoInternetText(from);
    text += "\nThrough: " + quorin::isoInternetText(through);
    text += "\nEntries: " + std::to_string(kept.size());
    text += std::string("\nOlder entries omitted: ") + (omitted ? "true" : "false");
    text += "\nUnreadable entries skipped: " + std::to_string(unreadable);
    text += '\n';

    const fs::path base = temporaryFolder_.empty() ? fs::temp_directory_path() : temporaryFolder_;
    const fs::path folder = base / ("Vornabel-Support-" + quorin::Uuid::random().uuidString());
    supportfiles::makePrivateDirectories(folder);
    const auto archive = ZipWriter::archive({{"report.txt", bytesOf(text)}, {"logs.txt", bytesOf(redact(logs))}});
    const fs::path file = folder / "Support.zip";
    try {
        supportfiles::writeAtomically(file, archive);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        throw;
    }
    return file;
}

}  // namespace vornabel
