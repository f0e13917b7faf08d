// What a mission asks of the award-video service: preload the explorer's award
// videos, and hand over a cached wrong-answer video file. Answers arrive on the
// main executor.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"

namespace vornabel {

class MissionVideoSource {
public:
    struct Fetched {
        std::optional<std::string> file;  // a local, playable file
        std::exception_ptr error;         // set when there is no file
        std::string message;              // the failure as the player reads it
    };

    virtual ~MissionVideoSource() = default;
    // `done` gets null on success, else the error.
    virtual void preloadForProfile(const Profile& profile, std::function<void(std::exception_ptr)> done) = 0;
    virtual void fetchWrongVideo(std::function<void(Fetched)> done) = 0;
};

class AwardService;

// The award service's answers, handed over on the main executor. The service
// and the executor must outlive every request.
class AwardServiceMissionVideos final : public MissionVideoSource {
public:
    AwardServiceMissionVideos(AwardService& service, quorin::MainExecutor& executor)
        : service_(service), executor_(executor) {}
    void preloadForProfile(const Profile& profile, std::function<void(std::exception_ptr)> done) override;
    void fetchWrongVideo(std::function<void(Fetched)> done) override;

private:
    AwardService& service_;
    quorin::MainExecutor& executor_;
};

}  // namespace vornabel
