// The award and wrong-answer videos of the product's web site, served as whole
// local files. One serial worker owns the memos and the cache; every transfer
// runs on a thread of its own and reports back to the worker, so a short fetch
// never waits behind a long preload. Completions are called on the worker.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Award/AwardIndex.hpp"
#include "Vornabel/Model/Award/AwardTransport.hpp"
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"

namespace vornabel {

struct Profile;

// A value or the error that stands for "no video".
template <class T>
struct AwardOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    [[nodiscard]] bool ok() const { return !error; }
    // The value, or the error rethrown.
    const T& get() const {
        if (error) std::rethrow_exception(error);
        return *value;
    }
    static AwardOutcome success(T v) { return AwardOutcome{std::move(v), nullptr}; }
    static AwardOutcome failure(std::exception_ptr e) { return AwardOutcome{std::nullopt, std::move(e)}; }
};

// The one operation the award screen needs; the service implements it.
class AwardVideoSource {
public:
    virtual ~AwardVideoSource() = default;
    virtual void fetchAwardVideoUrl(const Profile& profile, double accuracy,
                                    std::function<void(AwardOutcome<std::filesystem::path>)> done) = 0;
};

class AwardService final : public AwardVideoSource {
public:
    using Path = std::filesystem::path;
    using Done = std::monostate;
    template <class T>
    using Completion = std::function<void(AwardOutcome<T>)>;

    struct Config {
        std::string webBaseUrl;  // https://host
        AddressPolicy policy;
        std::function<std::optional<Path>()> cachesDirectory = [] { return std::optional<Path>(); };
        std::uint64_t maxIndexBytes = 1u << 20;     // 1 MiB
        std::uint64_t maxVideoBytes = 200u << 20;   // 200 MiB
        double indexTimeoutSeconds = 30;
    };

    AwardService(std::shared_ptr<AwardTransport> transport, Config config, quorin::RandomSource& random);
    // Stops the transfers and the worker; completions not yet called are dropped.
    ~AwardService() override;
    AwardService(const AwardService&) = delete;
    AwardService& operator=(const AwardService&) = delete;

    // The application's service: the build's web site, libcurl, the user's cache folder.
    static AwardService& shared();
    // The web site of the shared service: the configured https host when one is given, else the build's.
    [[nodiscard]] static std::string webSite(const char* configured);

    static constexpr const char* awardsIndexPath = "/appstuff/awards/awards.json";
    static constexpr const char* wrongIndexPath = "/appstuff/wrong/wrong.json";
    static constexpr const char* awardFolder = "AwardVideos";
    static constexpr const char* wrongFolder = "WrongVideos";

    [[nodiscard]] const std::string& awardsIndexUrl() const;
    [[nodiscard]] const std::string& wrongIndexUrl() const;

    // The award video for the avatar and the mission's first-try share (0…1).
    void fetchAwardVideoUrl(const Profile& profile, double accuracy, Completion<Path> done) override;
    // The cached file of an award video's address, downloaded when missing.
    void cachedAwardVideo(const std::string& remoteUrl, Completion<Path> done);
    // Downloads the avatar's missing award videos one at a time; stops at the first failure.
    void preloadForProfile(const Profile& profile, Completion<Done> done);
    // Every enabled award video, sorted for the theater.
    void theaterVideos(Completion<std::vector<TheaterVideo>> done);
    // A random enabled wrong-answer video.
    void fetchWrongVideoURL(Completion<Path> done);
    // Downloads every missing wrong-answer video, enabled or not.
    void preloadWrong(Completion<Done> done);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace vornabel
