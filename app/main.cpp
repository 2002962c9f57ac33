#include "app/Alearo_Main.h"
#include "platform/DisplayCheck.h"
#include "platform/LinuxServices.h"
#include "platform/Services.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    platform::DisplayCheck display(argc, argv);
    if (display.problem()) {
        std::fprintf(stderr, "alearo: %s\n", display.problem()->toLocal8Bit().constData());
        return 1;
    }
    vcl::Application app(argc, argv);
    display.release();
    QApplication::setApplicationName(QStringLiteral("Alearo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Alearo"));
    // Ties the window to its menu entry where the window system asks for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qelvar.Alearo"));
    art::initResources();

    app.setStyleSheet(art::styleSheet());

    auto services = platform::makeLinuxServices();
    vcl::Application::setDefaultHandler([&services](const QString &message) { services->dialogs().error(message); });

    alearo::TfrmAlearo frmAlearo(*services);
    // The first form made is the main one: closing it ends the program.
    vcl::Application::setMainForm(&frmAlearo);
    frmAlearo.centreOnScreen();
    frmAlearo.show();
    const int status = app.exec();
    vcl::Application::setDefaultHandler({});
    return status;
}
