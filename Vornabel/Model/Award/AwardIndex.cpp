/*
 * Parses the awards and wrong-answer indexes and picks videos from them. Each entry's address must
 * pass the AddressPolicy and yield a cache file name, or the whole document is refused.
 * decodeStrictly turns every JSON error into one fixed unreadable-format JsonError, so callers
 * never receive a partial index. chooseAward narrows an avatar's enabled awards by percent before
 * a random draw. theaterList flattens every enabled award into one sorted list.
 */
#include "Vornabel/Model/Award/AwardIndex.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Net/UrlComponents.hpp"

namespace vornabel {

namespace json = quorin::json;

namespace {

constexpr std::size_t kMaxFileNameLength = 200;
constexpr const char* kUnreadable = "The data couldn’t be read because it isn’t in the correct format.";

// Only ASCII letters, digits, '.', '_' and '-', at most 200 characters, not starting with '.'.
// "clip.mp4" passes; "", ".x.mp4" and "a b.mp4" fail.
bool safeSegment(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameLength || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// The address and file name of one entry, or a refusal of the whole document.
std::pair<std::string, std::string> checkedAddress(const json::Json& entry, const AddressPolicy& policy) {
    // reqString throws when fileUrl is missing or not a string. The policy is checked before the
    // name is derived.
    std::string url = json::reqString(entry, "fileUrl");
    if (!policy.allows(url)) throw json::JsonError("fileUrl is not an address this program fetches");
    auto name = cacheFileName(url);
    if (!name) throw json::JsonError("fileUrl does not end in a safe file name");
    return {std::move(url), std::move(*name)};
}

template <class Fn>
auto decodeStrictly(std::string_view text, Fn&& fn) {
    try {
        return fn(json::parseDocument(text));
    } catch (const json::JsonError&) {
        throw json::JsonError(kUnreadable);
    } catch (const nlohmann::json::exception&) {
        throw json::JsonError(kUnreadable);
    }
}

template <class T>
std::optional<T> pickAtRandom(const std::vector<const T*>& from, quorin::RandomSource& random) {
    // An empty tier gives none, so chooseAward falls through to its next tier.
    if (from.empty()) return std::nullopt;
    return *from[static_cast<std::size_t>(random.nextBounded(from.size()))];
}

}  // namespace

std::optional<std::string> cacheFileName(std::string_view url) {
    const auto parts = quorin::UrlComponents::split(url);
    if (!parts) return std::nullopt;
    // Only the last path segment becomes the name; an address that cannot be split, or one with no
    // segments, gives none.
    const auto segments = parts->pathSegments();
    if (!segments || segments->empty()) return std::nullopt;
    const std::string& last = segments->back();
    if (!safeSegment(last)) return std::nullopt;
    return last;
}

// The returned pointer points into avatars and is valid only while the index is unchanged; the
// first avatar with the exact name wins.
const std::vector<Award>* AwardsIndex::find(std::string_view avatar) const {
    for (const auto& [name, list] : avatars)
        if (name == avatar) return &list;
    return nullptr;
}

AwardsIndex decodeAwardsIndex(std::string_view text, const AddressPolicy& policy) {
    return decodeStrictly(text, [&](const json::Json& doc) {
        if (!doc.is_object()) throw json::JsonError("the awards index is not an object");
        AwardsIndex index;
        for (const auto& [avatar, list] : doc.items()) {
            if (!list.is_array()) throw json::JsonError("an avatar's awards are not a list");
            std::vector<Award> awards;
            awards.reserve(list.size());
            for (const auto& entry : list) {
                if (!entry.is_object()) throw json::JsonError("an award is not an object");
                Award award;
                std::tie(award.fileUrl, award.fileName) = checkedAddress(entry, policy);
                // The saved index lives in the same folder as the videos, so a video under that
                // name would overwrite it.
                if (award.fileName == savedAwardsIndexName) throw json::JsonError("an award takes the index's name");
                // reqInt64 and reqBool throw for a missing or mistyped field, which refuses the
                // whole document.
                award.percent = json::reqInt64(entry, "percent");
                award.enabled = json::reqBool(entry, "enabled");
                awards.push_back(std::move(award));
            }
            index.avatars.emplace_back(avatar, std::move(awards));
        }
        return index;
    });
}

// Wrong-answer entries carry no percent, and their names are not checked against the index's name.
std::vector<WrongVideo> decodeWrongIndex(std::string_view text, const AddressPolicy& policy) {
    return decodeStrictly(text, [&](const json::Json& doc) {
        if (!doc.is_array()) throw json::JsonError("the wrong-answer index is not a list");
        std::vector<WrongVideo> list;
        list.reserve(doc.size());
        for (const auto& entry : doc) {
            if (!entry.is_object()) throw json::JsonError("a wrong-answer video is not an object");
            WrongVideo video;
            std::tie(video.fileUrl, video.fileName) = checkedAddress(entry, policy);
            video.enabled = json::reqBool(entry, "enabled");
            list.push_back(std::move(video));
        }
        return list;
    });
}

std::int64_t accuracyPercent(double accuracy) {
    const double hundredfold = accuracy * 100;
    // NaN and infinities give 0 here.
    if (!std::isfinite(hundredfold)) return 0;
    // Truncation rather than rounding: 0.29 × 100 is 28.999999999999996, which gives 28.
    const double t = std::trunc(hundredfold);
    // 2^63 is the first double beyond the range.
    if (t >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself is representable, so it passes to the cast exactly; only smaller values clamp.
    if (t < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
}

std::optional<Award> chooseAward(const AwardsIndex& index, std::string_view avatar, std::int64_t p,
                                 quorin::RandomSource& random) {
    // Example: enabled percents 50, 80 and 100, with p = 90. There is no exact match, so the draw
    // is between 50 and 80. With p = 30 it is among all three.
    std::vector<const Award*> enabled, exact, atOrBelow;
    if (const auto* own = index.find(avatar)) {
        for (const auto& award : *own) {
            if (!award.enabled) continue;
            enabled.push_back(&award);
            if (award.percent == p) exact.push_back(&award);
            if (award.percent <= p) atOrBelow.push_back(&award);
        }
    }
    if (auto chosen = pickAtRandom(exact, random)) return chosen;
    if (auto chosen = pickAtRandom(atOrBelow, random)) return chosen;
    if (auto chosen = pickAtRandom(enabled, random)) return chosen;
    // This tier is reached only when the avatar is missing or has nothing enabled; it takes the
    // first enabled award in stored order, not a random one.
    for (const auto& entry : index.avatars)
        for (const auto& award : entry.second)
            if (award.enabled) return award;
    return std::nullopt;
}

std::vector<TheaterVideo> theaterList(const AwardsIndex& index) {
    std::vector<TheaterVideo> out;
    for (const auto& [avatar, list] : index.avatars)
        for (const auto& award : list)
            if (award.enabled) out.push_back(TheaterVideo{avatar, award.fileName, award.fileUrl, award.percent});
    // The file name breaks ties, so equal explorers and percents still sort deterministically.
    std::sort(out.begin(), out.end(), [](const TheaterVideo& a, const TheaterVideo& b) {
        if (a.explorerKey != b.explorerKey) return a.explorerKey < b.explorerKey;
        if (a.percent != b.percent) return a.percent < b.percent;
        return a.fileName < b.fileName;
    });
    return out;
}

}  // namespace vornabel
