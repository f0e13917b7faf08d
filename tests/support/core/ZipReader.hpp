// Reads a stored (uncompressed) ZIP archive back and checks that its local
// headers, central directory and end record agree. Throws std::runtime_error
// naming the first inconsistency.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "VornabelSupport/Model/ZipWriter.hpp"

namespace vornabel::test {

// One entry as its central header records it; localOffset is where its local header starts, and
// data is the stored bytes that follow that header.
struct ZipEntryRead {
    std::string name;
    std::string data;
    std::uint32_t localOffset = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc = 0;
};

// centralOffset and centralSize are read from the end record and checked to meet it exactly.
struct ZipRead {
    std::vector<ZipEntryRead> entries;
    std::uint32_t centralOffset = 0;
    std::uint32_t centralSize = 0;
};

// Finds the end record, walks each central header in order and checks its local header against it,
// so entries must lie back to back from offset 0. Example: one stored entry named "a" holding 3
// bytes has its local header and name at 0 (31 bytes), its data at 31 to 34, a 47-byte central
// directory at 34, and its end record at 81, for 103 bytes in all.
inline ZipRead readZip(const std::vector<std::uint8_t>& zip) {
    auto fail = [](const std::string& what) { throw std::runtime_error("zip: " + what); };
    // Little-endian reads that throw instead of reading beyond the buffer.
    auto u16 = [&](std::size_t at) -> std::uint16_t {
        if (at + 2 > zip.size()) fail("read past end");
        return static_cast<std::uint16_t>(zip[at] | (zip[at + 1] << 8));
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t {
        if (at + 4 > zip.size()) fail("read past end");
        return static_cast<std::uint32_t>(zip[at]) | (static_cast<std::uint32_t>(zip[at + 1]) << 8) |
               (static_cast<std::uint32_t>(zip[at + 2]) << 16) | (static_cast<std::uint32_t>(zip[at + 3]) << 24);
    };
    if (zip.size() < 22) fail("shorter than an end record");
    // The end record must fill the last 22 bytes, and the comment-length check below must find
    // zero.
    const std::size_t end = zip.size() - 22;  // no archive comment
    if (u32(end) != 0x06054B50) fail("no end record");
    // Only single-disk archives pass.
    if (u16(end + 4) != 0 || u16(end + 6) != 0) fail("disk numbers");
    const std::uint16_t count = u16(end + 8);
    if (u16(end + 10) != count) fail("entry counts differ");
    ZipRead out;
    out.centralSize = u32(end + 12);
    out.centralOffset = u32(end + 16);
    if (u16(end + 20) != 0) fail("comment");
    // No gap is allowed between the central directory and the end record.
    if (std::size_t(out.centralOffset) + out.centralSize != end) fail("central directory does not end at the end record");

    std::size_t at = out.centralOffset;
    // The first local header is expected at 0, and each later one where the previous entry's data
    // ended.
    std::size_t expectedLocal = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (u32(at) != 0x02014B50) fail("central signature");
        ZipEntryRead e;
        // Both "version made by" and "version needed" must be 20.
        if (u16(at + 4) != 20 || u16(at + 6) != 20) fail("central versions");
        e.flags = u16(at + 8);
        e.method = u16(at + 10);
        e.dosTime = u16(at + 12);
        e.dosDate = u16(at + 14);
        e.crc = u32(at + 16);
        const std::uint32_t compressed = u32(at + 20), size = u32(at + 24);
        const std::uint16_t nameLength = u16(at + 28);
        // Extra and comment lengths, disk start and both attribute fields must all be zero.
        if (u16(at + 30) != 0 || u16(at + 32) != 0 || u16(at + 34) != 0 || u16(at + 36) != 0 || u32(at + 38) != 0)
            fail("central extra/comment/attributes");
        e.localOffset = u32(at + 42);
        if (at + 46 + nameLength > end) fail("central name past end");
        e.name.assign(zip.begin() + static_cast<long>(at + 46), zip.begin() + static_cast<long>(at + 46 + nameLength));
        at += 46 + nameLength;

        if (e.localOffset != expectedLocal) fail("local header not where the previous entry ended");
        const std::size_t l = e.localOffset;
        if (u32(l) != 0x04034B50) fail("local signature");
        // Every field the local header shares with the central one must match, and its extra
        // length must be zero.
        if (u16(l + 4) != 20 || u16(l + 6) != e.flags || u16(l + 8) != e.method || u16(l + 10) != e.dosTime ||
            u16(l + 12) != e.dosDate || u32(l + 14) != e.crc || u32(l + 18) != compressed || u32(l + 22) != size ||
            u16(l + 26) != nameLength || u16(l + 28) != 0)
            fail("local header differs from central header of " + e.name);
        const std::string localName(zip.begin() + static_cast<long>(l + 30),
                                    zip.begin() + static_cast<long>(l + 30 + nameLength));
        if (localName != e.name) fail("names differ");
        // Only stored data is read: method 0, with equal compressed and real sizes.
        if (e.method != 0 || compressed != size) fail("not stored");
        const std::size_t dataAt = l + 30 + nameLength;
        if (dataAt + size > out.centralOffset) fail("data runs into the central directory");
        e.data.assign(zip.begin() + static_cast<long>(dataAt), zip.begin() + static_cast<long>(dataAt + size));
        // The checksum is recomputed over the stored bytes with crc32 from ZipWriter.hpp.
        if (crc32(e.data) != e.crc) fail("CRC of " + e.name);
        expectedLocal = dataAt + size;
        out.entries.push_back(std::move(e));
    }
    // The headers read must add up to exactly the size the end record gave.
    if (at != end) fail("central directory size");
    if (expectedLocal != out.centralOffset) fail("bytes between the last entry and the central directory");
    return out;
}

}  // namespace vornabel::test
