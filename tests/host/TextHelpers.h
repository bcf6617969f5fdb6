/*
 * Turns UTF-8 literals into a QStringList, keeping their order, for short comparisons in tests.
 */
#pragma once

#include <QStringList>

#include <initializer_list>

namespace hosttest {

inline QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList result;
    for (const char *text : utf8)
        result << QString::fromUtf8(text);
    return result;
}

} // namespace hosttest
