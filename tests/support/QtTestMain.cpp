#include <QApplication>

#include <gtest/gtest.h>

#include <ctime>

// Every test executable runs headless with a QApplication, in one fixed time
// zone and locale, however it is started.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Moscow");
    qputenv("LC_ALL", "C.UTF-8");
    tzset();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
