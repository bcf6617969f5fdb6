/*
 * Prepares the process once for the inputs that follow, then lends each target its input without a
 * copy and turns a failed expectation into an abort.
 */
#include "FuzzTarget.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Moscow");
    qputenv("LC_ALL", "C.UTF-8");
    // The C library is made to take up the changed TZ here.
    tzset();
    // Readers log what they refuse; millions of lines would only slow the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // QCoreApplication keeps references to argc and argv, so they are static and outlive this
    // call.
    static int argc = 1;
    static char name[] = "nimbolux-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *const app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    return 0;
}

namespace fuzz {

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: expectation failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
