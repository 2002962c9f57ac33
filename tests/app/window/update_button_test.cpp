/*
 * Clicks the main window's update button and examines the dialog it brings up. The dialog can be
 * reached only while it is modal, so the checks sit in the `onModal` hook, which has to be
 * installed before the click. With the fake network offline, the showing leaves one recorded
 * error, and the dialog must be gone once the click returns.
 */
#include "app/Alearo_Main.h"
#include "tests/fakes/FakeServices.h"
#include "update/UpdateChecker_Main.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using alearo::TfrmAlearo;
using alearo::TfrmUCheck;

TEST(UpdateButton, OpensTheCheckerWithTheProductAndRunningVersionAndFreesIt)
{
    fakes::FakeServices services;
    TfrmAlearo frm(services);
    frm.show();
    // Blanks and control characters around the caption do not reach the checker.
    frm.lu->setCaption(QStringLiteral("\t 2016.6 \x01"));

    // A QPointer turns null when its object is destroyed, so the last check can prove the
    // deletion.
    QPointer<TfrmUCheck> shown;
    services.internetFake.online = false;
    services.dialogsFake.onModal = [&](QDialog &dialog) {
        shown = qobject_cast<TfrmUCheck *>(&dialog);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->Tag, 56);
        EXPECT_EQ(shown->lblCurrent->Caption(), "2016.6");
        for (vcl::TsPanel *header : {shown->Shape1, shown->Shape2}) {
            EXPECT_TRUE(header->SkinData.CustomColor);
            EXPECT_EQ(header->shownColor(), QColor(0x28, 0x55, 0x9C));
        }
        EXPECT_EQ(shown->parentWidget(), &frm);   // centred on the main window
        shown->BitBtn1->click();
    };
    QTest::mouseClick(frm.btnUpdate, Qt::LeftButton);

    EXPECT_EQ(services.dialogsFake.modals, QStringList{"frmUCheck"});
    EXPECT_EQ(services.dialogsFake.errors, QStringList{"You're not Connected to Internet!"});
    EXPECT_TRUE(shown.isNull()) << "the checker lives for one showing";
}
