/*
 * Checks for a display, prepares the application and its style, then shows the main form and
 * returns the event loop's status.
 */
#include "app/Alearo_Main.h"
#include "platform/LinuxServices.h"
#include "platform/Services.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt aborts the process when it finds no display, so this test comes first.
    if (!platform::hasGraphicalDisplay()) {
        std::fputs("alearo: no graphical display (DISPLAY is not set)\n", stderr);
        return 1;
    }
    vcl::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Alearo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Alearo"));
    art::initResources();

    QFile style(QStringLiteral(":/style/alearo.qss"));
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(style.readAll()));

    auto services = platform::makeLinuxServices();
    vcl::Application::setDefaultHandler([&services](const QString &message) { services->dialogs().error(message); });

    alearo::TfrmAlearo frmAlearo(*services);
    frmAlearo.centreOnScreen();
    frmAlearo.show();
    const int status = app.exec();
    // The handler holds a reference to the local services, so it is cleared before they are
    // destroyed on return.
    vcl::Application::setDefaultHandler({});
    return status;
}
