// Packs named byte buffers into a ZIP archive in memory. Entries are stored
// uncompressed with a fixed 1980-01-01 time stamp, so the same input always
// gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Logging/CoreError.hpp"

namespace vornabel {

using Bytes = std::vector<std::uint8_t>;

// Input the plain format cannot hold (no ZIP64 here).
class ZipLimitError final : public quorin::CoreError {
public:
    using CoreError::CoreError;
    [[nodiscard]] std::string typeName() const override { return "VornabelSupport.ZipLimitError"; }
};

struct ZipWriter {
    struct Entry {
        std::string name;  // UTF-8, written as given
        Bytes data;
    };

    // Throws ZipLimitError when a name, a size, an offset or the entry count
    // does not fit its field.
    [[nodiscard]] static Bytes archive(const std::vector<Entry>& entries);
};

// CRC-32 as ZIP, zlib and PNG use it.
[[nodiscard]] std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
[[nodiscard]] inline std::uint32_t crc32(const Bytes& data) { return crc32(data.data(), data.size()); }
[[nodiscard]] inline std::uint32_t crc32(std::string_view text) {
    return crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace vornabel
