#pragma once

#include <QLoggingCategory>
#include <QString>

// The forecast view's debug log: category "nimbolux.view", off below the info
// level unless QT_LOGGING_RULES switches it on ("nimbolux.view.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcView)

// The view's one logger. Users never see its messages; the six levels map
// onto Qt's message types, and none of them ends the program.
class LogAdapter {
public:
    LogAdapter() = delete;

    static void log(const QString &message);   // debug
    static void debug(const QString &message); // debug
    static void info(const QString &message);  // info
    static void warn(const QString &message);  // warning
    static void error(const QString &message); // critical
    static void fatal(const QString &message); // critical, never qFatal
};
