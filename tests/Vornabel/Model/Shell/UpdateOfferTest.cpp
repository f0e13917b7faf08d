#include <gtest/gtest.h>

#include "Vornabel/Model/Shell/UpdateOffer.hpp"

using namespace vornabel;

namespace {

struct FakeSource final : UpdateStatusSource {
    quorin::ManualExecutor* executor = nullptr;
    double confirmAt = -1;  // never
    bool newer = false;
    int credentialChecks = 0;
    int availabilityReads = 0;
    double readAt = -1;

    [[nodiscard]] bool hasConfirmedStatus() const override { return confirmAt >= 0 && executor->now() >= confirmAt; }
    [[nodiscard]] bool isUpdateAvailable() const override {
        auto* self = const_cast<FakeSource*>(this);
        ++self->availabilityReads;
        self->readAt = executor->now();
        return hasConfirmedStatus() && newer;
    }
    void checkCredential() override { ++credentialChecks; }
};

}  // namespace

TEST(UpdateOffer, ShowsTheAlertSoonAfterTheStatusIsConfirmed) {
    quorin::ManualExecutor executor;
    FakeSource source;
    source.executor = &executor;
    source.confirmAt = 5.0;
    source.newer = true;
    UpdateOffer offer(source, executor);
    int changes = 0;
    offer.onChange([&] { ++changes; });
    offer.check();
    executor.advance(4.9);
    EXPECT_FALSE(offer.showUpdateAlert());
    EXPECT_EQ(source.availabilityReads, 0);
    executor.advance(0.2);
    EXPECT_TRUE(offer.showUpdateAlert());
    EXPECT_NEAR(source.readAt, 5.0, 0.1 + 1e-9);
    EXPECT_EQ(source.credentialChecks, 1);
    EXPECT_EQ(changes, 1);
    offer.dismiss();
    EXPECT_FALSE(offer.showUpdateAlert());
    executor.advance(60);
    EXPECT_EQ(source.availabilityReads, 1);  // the check ran once
}

TEST(UpdateOffer, GivesUpAfterThirtySecondsAndStillRechecksTheCredential) {
    quorin::ManualExecutor executor;
    FakeSource source;
    source.executor = &executor;
    UpdateOffer offer(source, executor);
    offer.check();
    executor.advance(29.8);
    EXPECT_EQ(source.availabilityReads, 0);
    executor.advance(0.3);
    EXPECT_EQ(source.availabilityReads, 1);
    EXPECT_NEAR(source.readAt, 30.0, 0.1 + 1e-9);
    EXPECT_FALSE(offer.showUpdateAlert());
    EXPECT_EQ(source.credentialChecks, 1);
    EXPECT_EQ(executor.pending(), 0u);
}

TEST(UpdateOffer, CancellingEndsTheWaitAndRunsTheRest) {
    quorin::ManualExecutor executor;
    FakeSource source;
    source.executor = &executor;
    UpdateOffer offer(source, executor);
    offer.check();
    executor.advance(1);
    offer.cancel();
    EXPECT_EQ(source.availabilityReads, 1);
    EXPECT_EQ(source.credentialChecks, 1);
    executor.advance(40);
    EXPECT_EQ(source.availabilityReads, 1);
    // A window opened again checks again.
    offer.check();
    executor.advance(31);
    EXPECT_EQ(source.credentialChecks, 2);
}
