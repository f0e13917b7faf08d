// The main executor on the GUI thread: posted work runs from the Qt event loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "QuorinCore/Platform/MainExecutor.hpp"

namespace vornabel {

class QtMainExecutor final : public QObject, public quorin::MainExecutor {
public:
    explicit QtMainExecutor(QObject* parent = nullptr);
    void post(Task task) override;
    void postAfter(double seconds, Task task) override;
    [[nodiscard]] double now() const override;
    static QtMainExecutor& shared();

private:
    QElapsedTimer clock_;
};

}  // namespace vornabel
