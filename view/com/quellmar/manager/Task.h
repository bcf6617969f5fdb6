#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace com::quellmar::manager {

// A deferred call and the pause that follows it. Read-only once built. A task
// is an object of its own so that it can stand as the caller of its function
// when no other caller is given.
class Task final : public QObject {
    Q_OBJECT
public:
    // Called with the object the call is made for and the task's parameters
    // as its arguments; what it returns becomes the conveyor's lastResult
    // when the task's time is positive.
    using Function = std::function<QVariant(QObject *caller, const QVariantList &arguments)>;

    // `params`: none (an invalid QVariant) means no arguments; a QVariantList
    // is the argument list; any other value is the one argument.
    // `time`: the pause after the call in milliseconds; 0 or less is none.
    Task(Function func, int time, const QVariant &params = {}, QObject *caller = nullptr);

    const Function &func() const { return _func; }
    int time() const { return _time; }
    const std::optional<QVariantList> &params() const { return _params; }
    // The task itself when it was built without a caller.
    QObject *caller() const { return _caller; }

    // Makes the call; exceptions pass through.
    QVariant invoke();

private:
    const Function _func;
    const int _time;
    const std::optional<QVariantList> _params;
    QObject *const _caller;
};

} // namespace com::quellmar::manager
