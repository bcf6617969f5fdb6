#include "host/HostProgram.h"
#include "host/PlatformPreference.h"
#include "view/ForecastMovie.h"

#include <QApplication>

int main(int argc, char **argv)
{
    host::PlatformPreference platformPreference;
    QApplication application(argc, argv);
    platformPreference.release();
    return host::runHost(application, &view::createForecastMovie);
}
