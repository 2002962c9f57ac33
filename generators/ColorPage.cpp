/*
 * Builds the colour tab and handles its one-click draw, which has no roll timer. A click reads the
 * three channel ranges, writes back those that were reversed, draws one colour and fills the
 * decimals, the swatch and the four code fields from it. The code fields are read-only, and each
 * has a button that copies its text through the field's own selection. The build methods create
 * the widgets that the constructor then lays out and connects, so they have to run first.
 */
#include "generators/ColorPage.h"

#include "generators/ColorLogic.h"
#include "pageparts/PageUi.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <tuple>
#include <utility>

namespace alearo {

namespace {

vcl::TSpinEdit *channelEdit(const char *name, int value)
{
    // The spin box itself limits entries to 0 to 255, the range of one colour byte.
    auto *edit = ui::named(new vcl::TSpinEdit(0, 255, value), name);
    edit->setFont(ui::tahoma(13));
    edit->setFixedWidth(64);
    return edit;
}

// A channel's range: its title bold in the channel's own colour, the two
// bounds with "to" between them.
vcl::TGroupBox *channelGroup(const char *name, const QString &caption, const char *colour,
                             vcl::TSpinEdit *min, vcl::TSpinEdit *max)
{
    auto *group = ui::named(new vcl::TGroupBox(caption), name);
    // The edits set plain fonts of their own, so only the title is bold.
    group->setFont(ui::tahoma(13, true));
    // The rule names only the title part of the group box, so the colour does not spread to the
    // edits or the "to" label.
    group->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(QLatin1String(colour)));
    auto *to = ui::label("", QStringLiteral("to"), 13);
    to->setAlignment(Qt::AlignCenter);
    to->setMinimumWidth(20);
    // Setting the row on the group makes the edits its children; the equal stretches at both ends
    // keep them centred as the group widens.
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(10, 16, 10, 12);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(min);
    row->addWidget(to);
    row->addWidget(max);
    row->addStretch(1);
    return group;
}

vcl::TEdit *resultField(const char *name)
{
    auto *field = ui::named(new vcl::TEdit, name);
    // Read-only still allows selecting and copying, which copyNotation relies on.
    field->setReadOnly(true);
    field->setFont(ui::tahoma(14));
    return field;
}

} // namespace

ColorPage::ColorPage(PageContext context, vcl::TTabSheet *shtColor)
    : QObject(shtColor)
    , m_context(context)
{
    // Both calls must precede the layout code below, which uses the groups and pnlColor they
    // create.
    buildRanges();
    buildResults();
    sBitBtn7 = ui::randomizeButton("sBitBtn7", "dark");

    auto *ranges = new QHBoxLayout;
    ranges->setSpacing(12);
    for (vcl::TGroupBox *group : {grpRed, grpGreen, grpBlue})
        ranges->addWidget(group, 1);
    auto *page = new QVBoxLayout(shtColor);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addLayout(ranges);
    page->addWidget(pnlColor, 1);
    page->addWidget(sBitBtn7, 0, Qt::AlignHCenter);

    connect(sBitBtn7, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn7Click(); }));
    // Pairs each copy button with its field. The numbering skips from Button15 to Button17, so the
    // pairs are spelled out rather than derived from the names.
    const std::pair<vcl::TBitBtn *, vcl::TEdit *> copies[] = {
        {Button13, Edit1}, {Button14, Edit2}, {Button15, Edit3}, {Button17, Edit4}};
    // The init-capture stores the field pointer by value in each handler, so the handlers stay
    // valid after this local array and the loop's bindings are gone.
    for (const auto &[button, field] : copies)
        connect(button, &QAbstractButton::clicked, this,
                vcl::guarded([this, field = field] { copyNotation(field); }));
}

void ColorPage::buildRanges()
{
    // The starting bounds span the whole byte, so an untouched page can draw any colour.
    RMin = channelEdit("RMin", 0);
    RMax = channelEdit("RMax", 255);
    GMin = channelEdit("GMin", 0);
    GMax = channelEdit("GMax", 255);
    BMin = channelEdit("BMin", 0);
    BMax = channelEdit("BMax", 255);
    grpRed = channelGroup("grpRed", QStringLiteral(" RED "), "#FF0000", RMin, RMax);
    grpGreen = channelGroup("grpGreen", QStringLiteral(" GREEN "), "#008000", GMin, GMax);
    grpBlue = channelGroup("grpBlue", QStringLiteral(" BLUE "), "#0000FF", BMin, BMax);
}

void ColorPage::buildResults()
{
    pnlColor = ui::bevelPanel("pnlColor");
    pc = ui::named(new vcl::TShape, "pc");
    pc->setPenColor(QColor(0xAB, 0xAB, 0xAB));
    pc->setFixedSize(150, 150);

    rgbR = resultField("rgbR");
    rgbG = resultField("rgbG");
    rgbB = resultField("rgbB");
    Edit1 = resultField("Edit1");
    Edit2 = resultField("Edit2");
    Edit3 = resultField("Edit3");
    Edit4 = resultField("Edit4");
    for (vcl::TEdit *decimal : {rgbR, rgbG, rgbB})
        decimal->setFixedWidth(64);
    for (vcl::TEdit *notation : {Edit1, Edit2, Edit3, Edit4})
        notation->setMinimumWidth(130);

    Button13 = ui::glyphButton("Button13", art::Glyph::Copy, QStringLiteral("Copy to Clipboard"));
    Button14 = ui::glyphButton("Button14", art::Glyph::Copy, QStringLiteral("Copy to Clipboard"));
    Button15 = ui::glyphButton("Button15", art::Glyph::Copy, QStringLiteral("Copy to Clipboard"));
    Button17 = ui::glyphButton("Button17", art::Glyph::Copy, QStringLiteral("Copy to Clipboard"));

    // The swatch beside four rows: the decimals in the first three, the codes in all four.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    // Column 0 holds the swatch across all four rows, columns 2 and 3 the decimals, and columns 5
    // to 7 the codes with their buttons. Columns 1 and 4 stay empty as gaps.
    grid->addWidget(pc, 0, 0, 4, 1, Qt::AlignVCenter);
    grid->setColumnMinimumWidth(1, 14);
    const std::pair<const char *, vcl::TEdit *> channels[] = {{"Red", rgbR}, {"Green", rgbG}, {"Blue", rgbB}};
    int row = 0;
    for (const auto &[caption, field] : channels) {
        grid->addWidget(ui::label("", QString::fromLatin1(caption), 13), row, 2);
        // The row moves on in the last call that uses it, so caption and field share a row; the
        // loop over the codes does the same.
        grid->addWidget(field, row++, 3);
    }
    grid->setColumnMinimumWidth(4, 18);
    const std::tuple<const char *, vcl::TEdit *, vcl::TBitBtn *> codes[] = {
        {"C++", Edit1, Button13}, {"Delphi", Edit2, Button14}, {"HTML", Edit3, Button15}, {"VB", Edit4, Button17}};
    // Back to the top row, so the codes stand beside the decimals instead of below them.
    row = 0;
    for (const auto &[caption, field, button] : codes) {
        grid->addWidget(ui::label("", QString::fromLatin1(caption), 13), row, 5);
        grid->addWidget(field, row, 6);
        grid->addWidget(button, row++, 7);
    }
    // Only the code fields take up extra width; the decimals keep their fixed 64.
    grid->setColumnStretch(6, 1);

    auto *panel = new QVBoxLayout(pnlColor);
    panel->setContentsMargins(20, 16, 20, 16);
    panel->addStretch(1);
    panel->addLayout(grid);
    panel->addStretch(1);
}

void ColorPage::sBitBtn7Click()
{
    struct Bounds
    {
        vcl::TSpinEdit *min, *max;
    };
    // Listed in red, green, blue order, which the drawColor call below relies on when it passes
    // the ranges by index.
    const Bounds bounds[] = {{RMin, RMax}, {GMin, GMax}, {BMin, BMax}};
    ChannelRange ranges[3];
    for (int i = 0; i < 3; ++i) {
        // The typed pair is kept for comparison. A swap happens only when the maximum is below the
        // minimum, so checking the minimum alone detects it: 200 to 50 becomes 50 to 200 and both
        // edits are rewritten, while 80 to 80 leaves them as they are.
        const ChannelRange typed{bounds[i].min->Value(), bounds[i].max->Value()};
        ranges[i] = fixChannelRange(typed);
        // The user sees the range put right.
        if (ranges[i].min != typed.min) {
            bounds[i].min->setValue(ranges[i].min);
            bounds[i].max->setValue(ranges[i].max);
        }
    }

    // All three channels come from a single call, and so from a single reseed.
    const RgbChannels drawn = drawColor(m_context.random, ranges[0], ranges[1], ranges[2]);
    rgbR->setText(QString::number(drawn.red));
    rgbG->setText(QString::number(drawn.green));
    rgbB->setText(QString::number(drawn.blue));
    pc->setBrushColor(QColor(drawn.red, drawn.green, drawn.blue));

    // The codes describe what the swatch shows.
    const QColor shown = pc->brushColor();
    const ColorNotations codes = colorNotations(colorValue(shown.red(), shown.green(), shown.blue()));
    Edit1->setText(codes.cpp);
    Edit2->setText(codes.delphi);
    Edit3->setText(codes.html);
    Edit4->setText(codes.vb);
}

void ColorPage::copyNotation(vcl::TEdit *field)
{
    // As the password's button does: the whole text, and nothing when it is
    // empty. Only the field just copied keeps its selection.
    for (vcl::TEdit *other : {Edit1, Edit2, Edit3, Edit4})
        if (other != field)
            other->deselect();
    // copy() takes only the selected text, so the selection has to come first.
    field->selectAll();
    field->copy();
}

} // namespace alearo
