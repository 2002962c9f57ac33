#include "resources/art/Artwork.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Text on the faces needs the font database, and with it a GUI application; the
// offscreen platform keeps the tests free of any display.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    int qtArgc = 3;
    char name[] = "test_resources";
    char option[] = "-platform";
    char platform[] = "offscreen";
    char *qtArgv[] = {name, option, platform, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    art::initResources();
    return RUN_ALL_TESTS();
}
