/*
 * Loads the API key from a file or the environment in turn and checks which one wins, what is
 * refused and what the error text reveals.
 */
#include "service/ApiKey.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ApiKey, ComesFromTheFileOrTheEnvironmentAndIsNeverQuoted)
{
    QTemporaryDir dir;
    // Each call overwrites the same file, so a returned path is good only until the next call.
    const auto written = [&](const QByteArray &content) {
        const QString path = dir.filePath(QStringLiteral("key"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    QString error;
    qputenv("NIMBOLUX_OPENMETEO_API_KEY", "from-environment");
    EXPECT_EQ(service::loadApiKey({}, &error), QByteArray("from-environment"));
    // The variable is still set here, so this also shows that a file goes before the environment,
    // and that only its first line counts.
    EXPECT_EQ(service::loadApiKey(written("from_file-1\nsecond line\n"), &error),
        QByteArray("from_file-1"));
    qunsetenv("NIMBOLUX_OPENMETEO_API_KEY");
    EXPECT_EQ(service::loadApiKey({}, &error), QByteArray());

    // One key has forbidden characters, the other is too long; the error may not hold even their
    // first five characters.
    for (const QByteArray &bad : {QByteArray("se cret&x=1"), QByteArray(300, 'k')}) {
        error.clear();
        EXPECT_FALSE(service::loadApiKey(written(bad), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(QString::fromLatin1(bad.left(5))));
    }
    EXPECT_FALSE(service::loadApiKey(dir.filePath(QStringLiteral("missing")), &error));
}
