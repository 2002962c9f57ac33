// The GoogleTest main of every suite: offscreen unless told otherwise,
// isolated standard paths, a fixed C locale, and an error that reaches the
// program's default handler without a test asking for it fails that test.

#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class FailOnUnexpectedError : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        vcl::Application::setDefaultHandler([](const QString &message) {
            ADD_FAILURE() << "unexpected error: " << message.toStdString();
        });
    }
    void OnTestEnd(const ::testing::TestInfo &) override { vcl::Application::setDefaultHandler({}); }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    vcl::Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Alearo"));
    art::initResources();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailOnUnexpectedError);
    return RUN_ALL_TESTS();
}
