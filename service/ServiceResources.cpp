#include "service/ServiceResources.h"

#include <QtGlobal>

#include <mutex>

// The resources live in a static library, whose registration the linker
// would drop unless something calls it.
static void initServiceResources()
{
    Q_INIT_RESOURCE(service);
}

namespace service {

QString resourceRoot()
{
    static std::once_flag once;
    std::call_once(once, initServiceResources);
    return QStringLiteral(":/service");
}

} // namespace service
