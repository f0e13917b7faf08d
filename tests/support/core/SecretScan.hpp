// Looks for a secret everywhere a test can see it leak to: every line the
// logger handed to its sink, the in-memory log, and every file under a folder
// (the test's home, where defaults and any plaintext fallback would land).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel::test {

// Where the secret was found, one entry per place; empty when it was nowhere.
inline std::vector<std::string> placesHolding(const std::string& secret, const LogCapture& capture,
                                              const std::vector<std::filesystem::path>& folders) {
    std::vector<std::string> places;
    for (const auto& line : capture.lines())
        if (line.text.find(secret) != std::string::npos) places.push_back("log line: " + line.text);
    if (quorin::QuorinLogger::recentText(static_cast<long>(quorin::QuorinLogger::capacity)).find(secret) !=
        std::string::npos)
        places.push_back("in-memory log");
    for (const auto& folder : folders) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::ifstream in(it->path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (content.find(secret) != std::string::npos) places.push_back("file: " + it->path().string());
        }
    }
    return places;
}

}  // namespace vornabel::test
