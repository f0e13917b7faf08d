// The common ground of the moving painted items: they take no pointer input,
// ask for frames only while something moves, and read time and schedule their
// clean-ups through an executor that tests replace with a manual one.
#pragma once

#include "Vornabel/App/Controls/PaintedItem.hpp"

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/App/Motion/FrameDriver.hpp"

namespace vornabel {

class MotionItem : public PaintedItem {
    Q_OBJECT
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)

public:
    explicit MotionItem(QQuickItem* parent = nullptr);

    // Tests only: time and timers from this executor from now on.
    void setExecutor(quorin::MainExecutor& executor);
    [[nodiscard]] quorin::MainExecutor& executor() const { return *executor_; }
    // Whether the item is asking for new frames.
    [[nodiscard]] bool isAnimating() const { return frames_.isRunning(); }
    // Redraws now and asks for frames while isRunning() holds; items call it on every change.
    void refresh();

signals:
    void isAnimatingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;
    // Creation is over: the trigger values set so far are the values the view starts with.
    virtual void completed() {}
    // Whether anything still moves.
    [[nodiscard]] virtual bool isRunning() const = 0;
    // Whether the item draws nothing at all now.
    [[nodiscard]] virtual bool isBlank() const { return false; }
    // The executor changed: build the state again on it.
    virtual void rebuild() = 0;
    // The item came into a window for the first time.
    virtual void appeared() {}

private:
    void checkAppeared();

    quorin::MainExecutor* executor_;
    FrameDriver frames_;
    bool appeared_ = false;
};

}  // namespace vornabel
