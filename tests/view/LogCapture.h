/*
 * Replaces Qt's message handler for the lifetime of an object and stores the view category's
 * messages in order. The handler is a plain function and finds its collector through one static
 * pointer, so two collectors must not overlap.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Collects the view's log messages, debug ones included, while it lives.
class LogCapture {
public:
    LogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&handle);
        QLoggingCategory::setFilterRules(QStringLiteral("nimbolux.view.debug=true"));
    }
    ~LogCapture()
    {
        // Clears the rules set through this call; it does not bring back rules that were set
        // before the capture.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    bool contains(const QString &message) const { return messages.contains(message); }

    QStringList messages;

private:
    // Messages of other categories are dropped, not passed on to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (s_current && context.category && qstrcmp(context.category, "nimbolux.view") == 0)
            s_current->messages << message;
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};
