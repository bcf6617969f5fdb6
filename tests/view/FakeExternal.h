#pragma once

#include "platform/Movie.h"

#include <QHash>
#include <QList>

// The host's side of the bridge as a test plays it: records the view's calls
// and answers "init" as told.
class FakeExternal final : public platform::ExternalInterface {
public:
    struct Call {
        QString name;
        QStringList arguments;
    };

    void addCallback(const QString &name, Callback callback) override
    {
        callbacks.insert(name, std::move(callback));
    }
    std::optional<QString> call(const QString &name, const QStringList &arguments) override
    {
        calls.append({name, arguments});
        if (onCall)
            onCall(name);
        return name == QLatin1String("init") ? initAnswer : std::nullopt;
    }
    // The host calls a function of the view.
    void callView(const QString &name, const QStringList &arguments)
    {
        callbacks.value(name)(arguments);
    }
    QStringList argumentsOf(const QString &name) const
    {
        QStringList all;
        for (const Call &c : calls)
            if (c.name == name)
                all << c.arguments.join(QLatin1Char(';'));
        return all;
    }

    std::optional<QString> initAnswer;
    std::function<void(const QString &name)> onCall;
    QHash<QString, Callback> callbacks;
    QList<Call> calls;
};
