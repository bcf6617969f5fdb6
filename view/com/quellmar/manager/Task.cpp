/*
 * Packs a function with its arguments when it is built, so that invoke() only has to hand them
 * over with the caller.
 */
#include "view/com/quellmar/manager/Task.h"

namespace com::quellmar::manager {
namespace {

std::optional<QVariantList> toParams(const QVariant &params)
{
    if (!params.isValid())
        return std::nullopt;
    if (params.typeId() == QMetaType::QVariantList)
        return params.toList();
    return QVariantList{params};
}

} // namespace

Task::Task(Function func, int time, const QVariant &params, QObject *caller)
    : _func(std::move(func)), _time(time), _params(toParams(params)),
      _caller(caller ? caller : this)
{}

QVariant Task::invoke()
{
    // An empty function gives an invalid QVariant instead of throwing std::bad_function_call.
    return _func ? _func(_caller, _params.value_or(QVariantList())) : QVariant();
}

} // namespace com::quellmar::manager
