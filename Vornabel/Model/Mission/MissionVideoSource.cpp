/*
 * Adapts the award service to MissionVideoSource. Each request hands the service a callback that
 * turns the service's outcome into the mission's form. That callback then posts the caller's done
 * onto the main executor, so done is never invoked directly from within the service's callback.
 */
#include "Vornabel/Model/Mission/MissionVideoSource.hpp"

#include "Vornabel/Model/Award/VLAwardService.hpp"

namespace vornabel {
namespace {

// The service's errors carry a sentence a screen may show.
std::string messageOf(const std::exception_ptr& error) {
    try {
        // A null pointer throws nothing, so the function falls through and returns an empty
        // message.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    // Reached for a null error and for thrown values that do not derive from std::exception; both
    // give an empty message.
    return {};
}

}  // namespace

void AwardServiceMissionVideos::preloadForProfile(const Profile& profile,
                                                  std::function<void(std::exception_ptr)> done) {
    // The lambda captures a pointer to the executor, not this, so it holds no reference to the
    // adapter itself.
    quorin::MainExecutor* executor = &executor_;
    service_.preloadForProfile(profile, [executor, done = std::move(done)](AwardOutcome<std::monostate> outcome) {
        executor->post([done, error = outcome.error] { done(error); });
    });
}

void AwardServiceMissionVideos::fetchWrongVideo(std::function<void(Fetched)> done) {
    quorin::MainExecutor* executor = &executor_;
    service_.fetchWrongVideoURL([executor, done = std::move(done)](AwardOutcome<std::filesystem::path> outcome) {
        Fetched fetched;
        // Success needs both ok() and a path. An ok outcome without a path goes to the else branch
        // and leaves file empty.
        if (outcome.ok() && outcome.value) {
            fetched.file = outcome.value->string();
        } else {
            fetched.error = outcome.error;
            fetched.message = messageOf(outcome.error);
        }
        // The result is moved into the posted task, so done receives it on the main executor.
        executor->post([done, fetched = std::move(fetched)] { done(fetched); });
    });
}

}  // namespace vornabel
