/*
 * Turns an exception from a handler into an error box and a false result.
 */
#include "platform/ErrorGuard.h"

#include "platform/Error.h"

#include <QCoreApplication>

namespace platform {

bool ErrorGuard::run(const std::function<void()> &handler) const
{
    try {
        handler();
        return true;
    } catch (const Error &error) {
        // Has to precede std::exception, its base, which would catch it first and read its UTF-8
        // text as local 8-bit.
        m_messages.error(error.message());
    } catch (const std::exception &error) {
        m_messages.error(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        m_messages.error(QCoreApplication::translate("ErrorGuard", "Неизвестная ошибка"));
    }
    return false;
}

} // namespace platform
