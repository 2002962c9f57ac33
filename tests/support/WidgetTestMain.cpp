// GoogleTest main for tests that need widgets: offscreen unless told
// otherwise, isolated standard paths, a fixed C locale.

#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    vcl::Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Alearo"));
    art::initResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
