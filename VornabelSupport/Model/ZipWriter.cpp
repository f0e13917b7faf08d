/*
 * Builds the archive in one pass: each entry's local header and data go straight into out, while
 * its central directory record collects in a separate buffer that is appended once all entries are
 * written, followed by the end record holding the entry count, the directory's size and its
 * offset. Every number is written little-endian, and each size, offset and count is checked
 * against its field before it is written.
 */
#include "VornabelSupport/Model/ZipWriter.hpp"

#include <limits>

namespace vornabel {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint16_t kVersion = 20;
// General purpose bit 11, which marks the names as UTF-8.
constexpr std::uint16_t kUtf8Names = 0x0800;
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = 0x0021;  // 1980-01-01

// Low byte first: 0x1234 is written as 34 12.
void put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Throws instead of truncating, so an oversized value never wraps into a wrong offset or size that
// still parses.
std::uint32_t fit32(std::size_t v, const char* what) {
    if (v > std::numeric_limits<std::uint32_t>::max()) throw ZipLimitError(std::string(what) + " exceeds 4 GiB");
    return static_cast<std::uint32_t>(v);
}

std::uint16_t fit16(std::size_t v, const char* what) {
    if (v > std::numeric_limits<std::uint16_t>::max()) throw ZipLimitError(std::string(what) + " exceeds 65535");
    return static_cast<std::uint16_t>(v);
}

}  // namespace

// Bitwise form with no lookup table: eight shifts per byte with the reflected polynomial, starting
// from all ones bits and inverted at the end; the bytes "123456789" give 0xCBF43926.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

Bytes ZipWriter::archive(const std::vector<Entry>& entries) {
    // Checked before any work, so more than 65535 entries throw at once.
    const std::uint16_t count = fit16(entries.size(), "entry count");
    // Exact final size: 22 for the end record, and per entry a 30-byte local header, a 46-byte
    // central record and the name twice; "logs.txt" with 100 bytes adds 30 + 46 + 16 + 100 = 192.
    std::size_t total = 22;
    for (const auto& e : entries) total += 30 + 46 + 2 * e.name.size() + e.data.size();
    Bytes out;
    out.reserve(total);
    Bytes central;

    for (const auto& entry : entries) {
        // Taken before the local header is written, so the central record points at that header's
        // first byte.
        const std::uint32_t offset = fit32(out.size(), "local header offset");
        const std::uint32_t size = fit32(entry.data.size(), "entry size");
        const std::uint16_t nameLength = fit16(entry.name.size(), "name length");
        const std::uint32_t crc = crc32(entry.data);

        put32(out, kLocalSignature);
        put16(out, kVersion);
        put16(out, kUtf8Names);
        // Method 0 keeps the data as is, so the compressed and uncompressed sizes below are the
        // same value.
        put16(out, 0);  // stored
        put16(out, kDosTime);
        put16(out, kDosDate);
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, nameLength);
        put16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), entry.data.begin(), entry.data.end());

        put32(central, kCentralSignature);
        put16(central, kVersion);  // made by: host 0
        put16(central, kVersion);
        put16(central, kUtf8Names);
        put16(central, 0);
        put16(central, kDosTime);
        put16(central, kDosDate);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, nameLength);
        put16(central, 0);  // extra
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central.insert(central.end(), entry.name.begin(), entry.name.end());
    }

    // Equals the length of all local headers and data written so far.
    const std::uint32_t centralOffset = fit32(out.size(), "central directory offset");
    const std::uint32_t centralSize = fit32(central.size(), "central directory size");
    out.insert(out.end(), central.begin(), central.end());
    put32(out, kEndSignature);
    // A single-disk archive: this disk and the directory's start disk are both 0.
    put16(out, 0);
    put16(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, centralSize);
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

}  // namespace vornabel
