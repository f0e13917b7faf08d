#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Vornabel/Model/Shell/UpdateOffer.hpp"

using namespace vornabel;

namespace {

struct FakeSource final : UpdateStatusSource {
    explicit FakeSource(quorin::ManualExecutor& clock) : executor(&clock) {}
    quorin::ManualExecutor* executor;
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
    // Tells of the change when the status gets confirmed, as the account does.
    std::function<void()> observer;
    int observerSets = 0;
    void onStatusChange(std::function<void()> next) override {
        ++observerSets;
        observer = std::move(next);
        if (observer && confirmAt >= 0)
            executor->postAfter(std::max(0.0, confirmAt - executor->now()), [this] {
                if (observer) observer();
            });
    }
};

}  // namespace

TEST(UpdateOffer, ShowsTheAlertSoonAfterTheStatusIsConfirmed) {
    quorin::ManualExecutor executor;
    FakeSource source(executor);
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
    FakeSource source(executor);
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
    FakeSource source(executor);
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

// The wait reads the status only when the source tells of a change, and again at the time
// limit: nothing runs in between, and the source keeps no notice once the check is over.
TEST(UpdateOffer, WaitsOnTheSourcesNoticesWithoutPolling) {
    quorin::ManualExecutor executor;
    FakeSource source(executor);
    UpdateOffer offer(source, executor);
    offer.check();
    EXPECT_TRUE(offer.isChecking());
    EXPECT_TRUE(static_cast<bool>(source.observer));
    EXPECT_EQ(executor.pending(), 1u);  // the time limit alone
    // A change that does not confirm the status leaves the wait as it is.
    source.observer();
    executor.advance(1);
    EXPECT_TRUE(offer.isChecking());
    EXPECT_EQ(executor.pending(), 1u);
    // The confirming change ends the wait one main turn later.
    source.confirmAt = executor.now();
    source.observer();
    EXPECT_TRUE(offer.isChecking());
    executor.advance(0);
    EXPECT_FALSE(offer.isChecking());
    EXPECT_EQ(source.credentialChecks, 1);
    EXPECT_FALSE(static_cast<bool>(source.observer));
    // A status already confirmed ends a new check at once, with no wait left behind.
    executor.advance(60);
    const auto pendingBefore = executor.pending();
    offer.check();
    EXPECT_FALSE(offer.isChecking());
    EXPECT_EQ(source.credentialChecks, 2);
    EXPECT_EQ(executor.pending(), pendingBefore);
}

// The offer may go before its source; a late notice then does nothing.
TEST(UpdateOffer, ANoticeAfterTheOfferWentDoesNothing) {
    quorin::ManualExecutor executor;
    FakeSource source(executor);
    {
        UpdateOffer offer(source, executor);
        offer.check();
    }
    ASSERT_TRUE(static_cast<bool>(source.observer));
    source.confirmAt = executor.now();
    source.observer();
    executor.advance(31);
    EXPECT_EQ(source.availabilityReads, 0);
    EXPECT_EQ(source.credentialChecks, 0);
}
