/*
 * Runs queued tasks in order on the caller's thread, with an optional pause after each. play()
 * enters step(), which calls tasks until one asks for a pause; the timer then enters step() again.
 * An emptied queue ends in Idle and emits completed(), whereas clear() ends the run without the
 * signal.
 */
#include "view/com/quellmar/manager/Conveyor.h"

#include "view/LogAdapter.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace com::quellmar::manager {

Conveyor::Conveyor(platform::Clock &clock, QObject *parent)
    : QObject(parent), _timer(clock, [this] { step(); })
{}

void Conveyor::add(std::unique_ptr<Task> task)
{
    if (task)
        _queue.push_back(std::move(task));
}

void Conveyor::play()
{
    if (m_state == State::Idle) {
        step();
    } else if (m_state == State::Paused) {
        // Resuming counts the whole pause again, not the remainder.
        m_state = State::Waiting;
        _timer.start(m_pauseMs);
    }
}

void Conveyor::pause()
{
    // During a call no pause counts down yet, so there is nothing to stop.
    if (m_state == State::Waiting) {
        _timer.stop();
        m_state = State::Paused;
    }
}

bool Conveyor::paused() const
{
    return m_state == State::Calling || m_state == State::Paused;
}

void Conveyor::wait(unsigned ms)
{
    // Task times are int, so longer waits are capped at INT_MAX.
    const int time = static_cast<int>(std::min<unsigned>(ms, INT_MAX));
    add(std::make_unique<Task>([](QObject *, const QVariantList &) { return QVariant(); }, time));
}

void Conveyor::clear()
{
    _timer.stop();
    _queue.clear();
    m_state = State::Idle;
    // Tells a step() whose task called clear() that its run is over.
    ++m_clears;
}

void Conveyor::step()
{
    const unsigned clears = m_clears;
    while (!_queue.empty()) {
        // Taken off the queue before the call, so a task that clears the queue doesn't destroy
        // itself while running.
        const std::unique_ptr<Task> task = std::move(_queue.front());
        _queue.pop_front();
        m_state = State::Calling;
        const std::optional<QVariant> result = call(*task);
        // The task cleared the conveyor and may even have started it again, so this older loop
        // must not touch the state or timer.
        if (clears != m_clears)
            return;
        m_pauseMs = std::max(task->time(), 0);
        if (task->time() > 0 && result)
            _result = *result;
        if (m_pauseMs > 0) {
            m_state = State::Waiting;
            _timer.start(m_pauseMs);
            return;
        }
    }
    // Idle is set before the signal so that a directly connected slot can add tasks and call
    // play().
    m_state = State::Idle;
    emit completed();
}

std::optional<QVariant> Conveyor::call(Task &task)
{
    // A failed task is skipped: its pause still follows and the queue goes on,
    // so the conveyor never stays running for ever.
    try {
        return task.invoke();
    } catch (const std::exception &error) {
        LogAdapter::error(QStringLiteral("Conveyor: task failed: %1")
                                  .arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        LogAdapter::error(QStringLiteral("Conveyor: task failed"));
    }
    return std::nullopt;
}

} // namespace com::quellmar::manager
