/*
 * Turns the errno of a failed cache-file call into a numeric error code and a sentence for the
 * screen. fileText takes its sentence from fileCode, so the two always agree.
 */
#include "Vornabel/Model/Award/AwardErrors.hpp"

#include <cerrno>

namespace vornabel {

namespace {

// Several values share a code: EROFS, EPERM and EACCES all give 513, and any unlisted value gives
// 512.
std::int64_t fileCode(int e) {
    switch (e) {
        case EACCES:
        case EPERM:
        case EROFS: return 513;  // no permission to write
        case ENOSPC:
        case EDQUOT: return 640;  // out of space
        default: return 512;      // unknown write failure
    }
}

std::string fileText(int e) {
    switch (fileCode(e)) {
        case 513: return "You don’t have permission to save the file.";
        case 640: return "The file couldn’t be saved because there isn’t enough space.";
        default: return "The file couldn’t be saved.";
    }
}

}  // namespace

CacheFileError::CacheFileError(int errnoValue)
    : CoreError(fileText(errnoValue)), errno_(errnoValue), code_(fileCode(errnoValue)) {}

}  // namespace vornabel
