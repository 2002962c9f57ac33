#include "platform/Services.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// The real open dialog hands back a name typed without its extension as
// typed, so the caller can give it the default extension; a dialog that
// insisted on an existing file would refuse "words" for words.txt.
TEST(QtDialogs, TheOpenDialogReturnsANameAsTyped)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("words"));
    auto services = platform::makeLinuxServices();
    bool typedIn = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        typedIn = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Whatever is still open then (a "file not found" box, the dialog) is
    // closed, so a refusal fails the test instead of waiting for a person.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(500);
    const QString chosen =
        services->dialogs().openFileName(QStringLiteral("Load from File"), QStringLiteral("Text File (*.txt)|*.txt"),
                                         QStringLiteral("TXT"));
    EXPECT_TRUE(typedIn);
    EXPECT_EQ(chosen, typed);
}
