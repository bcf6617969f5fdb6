#pragma once

#include "platform/SingleShot.h"
#include "view/com/quellmar/manager/Task.h"

#include <QObject>
#include <QVariant>

#include <cstddef>
#include <deque>
#include <memory>

namespace com::quellmar::manager {

// Runs queued tasks one after another, first in, first out: a task's call,
// then its pause, then the next task. Tasks without a pause run back to back
// within one step. `completed` is sent each time a step finds the queue empty.
//
// States: idle (nothing pending; play starts the queue), running (a pause
// counts down or a task's function is being called), paused (the pending
// pause was stopped). All pauses run on the program's clock.
class Conveyor final : public QObject {
    Q_OBJECT
public:
    // The name of the signal `completed`.
    static constexpr char COMPLETED[] = "completed";

    explicit Conveyor(platform::Clock &clock, QObject *parent = nullptr);

    // Appends a task; never starts anything.
    void add(std::unique_ptr<Task> task);
    // Idle: makes the first call at once, within this call. Paused: resumes,
    // and the stopped pause starts again from its full length. Running, or
    // from inside a task's function: nothing.
    void play();
    // Stops the pending pause. Idle, or from inside a task's function (whose
    // pause has not begun; it starts once the function returns): nothing.
    void pause();
    // True while a task's function is being called and after pause.
    bool paused() const;
    // Appends a task that does nothing and then pauses `ms` milliseconds.
    void wait(unsigned ms);
    // Drops the pending pause and the queue; the conveyor is idle at once,
    // also when called from inside a task's function (whose pause then does
    // not follow, and no `completed` is sent).
    void clear();
    // The tasks still queued; one whose pause is pending has left the queue.
    std::size_t length() const { return _queue.size(); }
    // What the last task with a positive time returned.
    const QVariant &lastResult() const { return _result; }

signals:
    void completed();

private:
    enum class State { Idle, Calling, Waiting, Paused };

    void step();
    // The task's result, or nullopt when its function threw.
    std::optional<QVariant> call(Task &task);

    std::deque<std::unique_ptr<Task>> _queue;
    platform::SingleShot _timer;
    QVariant _result;
    State m_state = State::Idle;
    int m_pauseMs = 0;
    // Changes with every clear, so that a step interrupted by one stops.
    unsigned m_clears = 0;
};

} // namespace com::quellmar::manager
