/*
 * Checks the colour page from its range edits to the clipboard. A click on sBitBtn7 puts reversed
 * bounds in order, draws one value for each channel, paints the swatch and writes the colour as
 * decimals and as four code strings. Setting a channel's minimum and maximum to the same value
 * fixes the draw, so codes can be compared with literals; free draws are checked against the
 * swatch instead. The copy buttons are tested last, since they need fields filled by a draw.
 */
#include "generators/ColorPage.h"
#include "tests/support/PageHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

using alearo::ColorPage;

namespace {

// With both ends equal, the draw for this channel can only give that value.
void setChannel(vcl::TSpinEdit *min, vcl::TSpinEdit *max, int value)
{
    min->setValue(value);
    max->setValue(value);
}

} // namespace

TEST(ColorPage, AReversedRangeIsPutRightInTheEditsBeforeTheDraw)
{
    // The After texts are what the edits must hold once the button is clicked; low and high bound
    // the red value drawn.
    struct Case { const char *min, *max, *minAfter, *maxAfter; int low, high; };
    const Case cases[] = {
        {"255", "0", "0", "255", 0, 255},
        {"200", "10", "10", "200", 10, 200},
        {"100", "abc", "0", "100", 0, 100},   // no number counts as 0
        {"abc", "100", "abc", "100", 0, 100}, // in order already: left as typed
        {"7", "7", "7", "7", 7, 7},
    };
    for (const Case &c : cases) {
        PageHarness<ColorPage> h;
        ColorPage &p = *h.page;
        // The bounds go in as text because setValue could not put "abc" into the edit.
        p.RMin->setText(QString::fromLatin1(c.min));
        p.RMax->setText(QString::fromLatin1(c.max));
        QTest::mouseClick(p.sBitBtn7, Qt::LeftButton);
        EXPECT_EQ(p.RMin->text(), c.minAfter) << c.min << ".." << c.max;
        EXPECT_EQ(p.RMax->text(), c.maxAfter) << c.min << ".." << c.max;
        const int red = p.rgbR->text().toInt();
        EXPECT_GE(red, c.low);
        EXPECT_LE(red, c.high);
        // Putting red in order must not disturb the other channels, which keep their starting
        // range.
        EXPECT_EQ(p.GMin->text(), "0");
        EXPECT_EQ(p.GMax->text(), "255");
    }
}

TEST(ColorPage, FixedChannelsShowTheirCodes)
{
    struct Case { int r, g, b; const char *cpp, *delphi, *html, *vb; };
    // Only the HTML code runs red, green, blue; the other three put blue first. So 200, 10, 255,
    // or C8 0A FF in hex, becomes #C80AFF but 0xFF0AC8. The values 10, 0 and 5 check that each
    // byte keeps its leading zero.
    const Case cases[] = {
        {200, 10, 255, "0xFF0AC8", "$00FF0AC8", "#C80AFF", "&HFF0AC8&"},
        {0, 0, 0, "0x000000", "$00000000", "#000000", "&H000000&"},
        {255, 255, 255, "0xFFFFFF", "$00FFFFFF", "#FFFFFF", "&HFFFFFF&"},
        {10, 0, 5, "0x05000A", "$0005000A", "#0A0005", "&H05000A&"},
    };
    for (const Case &c : cases) {
        PageHarness<ColorPage> h;
        ColorPage &p = *h.page;
        setChannel(p.RMin, p.RMax, c.r);
        setChannel(p.GMin, p.GMax, c.g);
        setChannel(p.BMin, p.BMax, c.b);
        p.sBitBtn7Click();
        EXPECT_EQ(p.rgbR->text(), QString::number(c.r));
        EXPECT_EQ(p.rgbG->text(), QString::number(c.g));
        EXPECT_EQ(p.rgbB->text(), QString::number(c.b));
        EXPECT_EQ(p.pc->brushColor(), QColor(c.r, c.g, c.b));
        EXPECT_EQ(p.Edit1->text(), c.cpp);
        EXPECT_EQ(p.Edit2->text(), c.delphi);
        EXPECT_EQ(p.Edit3->text(), c.html);
        EXPECT_EQ(p.Edit4->text(), c.vb);
    }
}

TEST(ColorPage, EveryFieldDescribesTheSwatch)
{
    PageHarness<ColorPage> h;
    ColorPage &p = *h.page;
    EXPECT_EQ(p.pc->brushColor(), QColor(Qt::white));
    for (vcl::TEdit *field : {p.rgbR, p.rgbG, p.rgbB, p.Edit1, p.Edit2, p.Edit3, p.Edit4}) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_TRUE(field->isReadOnly());
    }
    for (int draw = 0; draw < 20; ++draw) {
        p.sBitBtn7Click();
        const QColor swatch = p.pc->brushColor();
        const QColor decimals(p.rgbR->text().toInt(), p.rgbG->text().toInt(), p.rgbB->text().toInt());
        // A mismatch stops the test here, since the codes below are all derived from the swatch.
        ASSERT_EQ(decimals, swatch);
        const QString rgb = swatch.name().mid(1).toUpper();
        // Swaps the outer byte pairs of RRGGBB: C80AFF is cut into FF, 0A and C8 and becomes
        // FF0AC8.
        const QString bgr = rgb.mid(4, 2) + rgb.mid(2, 2) + rgb.mid(0, 2);
        EXPECT_EQ(p.Edit1->text(), "0x" + bgr);
        EXPECT_EQ(p.Edit2->text(), "$00" + bgr);
        EXPECT_EQ(p.Edit3->text(), "#" + rgb);
        EXPECT_EQ(p.Edit4->text(), "&H" + bgr + "&");
    }
}

TEST(ColorPage, ACopyButtonPutsItsOwnFieldOnTheClipboard)
{
    PageHarness<ColorPage> h;
    ColorPage &p = *h.page;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text makes an unwanted copy visible: no colour is drawn yet, so Button15 has only an
    // empty field to copy.
    clipboard->setText(QStringLiteral("kept"));
    QTest::mouseClick(p.Button15, Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), "kept") << "an empty field copies nothing";

    p.sBitBtn7Click();
    // The pairs are spelled out because the button numbers do not run on evenly: Edit4 belongs to
    // Button17.
    const std::pair<vcl::TBitBtn *, vcl::TEdit *> pairs[] = {
        {p.Button13, p.Edit1}, {p.Button14, p.Edit2}, {p.Button15, p.Edit3}, {p.Button17, p.Edit4}};
    for (const auto &[button, field] : pairs) {
        EXPECT_EQ(button->Hint(), "Copy to Clipboard");
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clipboard->text(), field->text()) << button->objectName().toStdString();
        // Only the field just copied shows its selection.
        for (const auto &[otherButton, other] : pairs)
            EXPECT_EQ(other->hasSelectedText(), other == field)
                << otherButton->objectName().toStdString() << " after " << button->objectName().toStdString();
    }
}
