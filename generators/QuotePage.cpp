/*
 * Shows one quote at a time from an archive, picked at random or by stepping, in a font the user
 * chooses. loadQuotesAndFonts must come first, since it fills both the quote list that the context
 * points to and the font list. The index of the current quote is kept in rndQuote's HelpContext,
 * shared by the random pick, the step buttons and the font change. All of them display through
 * ShowQuote, which checks the index.
 */
#include "generators/QuotePage.h"

#include "pageparts/PageUi.h"
#include "generators/QuoteLogic.h"
#include "platform/SafeFile.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"

#include <QBoxLayout>
#include <QDir>
#include <QFontDatabase>

namespace alearo {

namespace {

vcl::TBitBtn *stepButton(const char *name, const QString &caption)
{
    vcl::TBitBtn *button = ui::plainButton(name, caption);
    button->setFont(ui::tahoma(24));
    button->setFixedSize(56, 42);
    return button;
}

// The archive lies in the program's folder when the program runs from its
// build; an installed program keeps it in its data folder (share/alearo/
// beside bin/). With neither present, the message names the program's folder.
QString quoteArchive(const QString &programDir)
{
    // The name is joined on without a separator, so programDir must already end in a slash.
    const QString beside = programDir + QStringLiteral("Quote.db");
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral(ALEARO_DATA_FROM_PROGRAM) + QStringLiteral("/Quote.db"));
    // The file beside the program wins when both exist. The installed path is taken only if the
    // first is missing and the second is not.
    if (platform::entryAt(beside) == platform::Entry::Missing && platform::entryAt(installed) != platform::Entry::Missing)
        return installed;
    return beside;
}

} // namespace

QuotePage::QuotePage(PageContext context, vcl::TTabSheet *shtQuote)
    : QObject(shtQuote)
    , screenFonts([] { return QFontDatabase::families(); })
    , m_context(context)
{
    Panel10 = ui::bevelPanel("Panel10");
    QWB = ui::named(new vcl::TEmbeddedWB, "QWB");
    QWB->setFrameShape(QFrame::NoFrame);
    auto *frame = new QVBoxLayout(Panel10);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->addWidget(QWB);

    rndQuote = ui::randomizeButton("rndQuote", "dark");
    sBitBtn11 = stepButton("sBitBtn11", QStringLiteral("<"));
    sBitBtn10 = stepButton("sBitBtn10", QStringLiteral(">"));
    cmbFont = ui::named(new vcl::TComboBox, "cmbFont");
    cmbFont->setFont(ui::tahoma(13));
    // As wide as the button above it, so the two line up.
    cmbFont->setFixedWidth(rndQuote->minimumWidth());

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn11);
    buttons->addWidget(rndQuote);
    buttons->addWidget(sBitBtn10);
    buttons->addStretch(1);

    auto *page = new QVBoxLayout(shtQuote);
    page->setContentsMargins(24, 18, 24, 18);
    page->setSpacing(12);
    page->addWidget(Panel10, 1);
    page->addLayout(buttons);
    page->addWidget(cmbFont, 0, Qt::AlignHCenter);

    connect(rndQuote, &QAbstractButton::clicked, this, vcl::guarded([this] { rndQuoteClick(); }));
    connect(sBitBtn10, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn10Click(); }));
    connect(sBitBtn11, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn11Click(); }));
    // Only a pick by the user changes the quote's font; selecting by code does not.
    connect(cmbFont, &QComboBox::activated, this, vcl::guarded([this] { cmbFontChange(); }));
}

const QStringList &QuotePage::quotes() const
{
    // Static because a reference is returned: a local list would be gone before the caller could
    // read it. A null Quotes pointer thus reads as an empty list.
    static const QStringList none;
    return m_context.values.Quotes ? *m_context.values.Quotes : none;
}

void QuotePage::loadQuotesAndFonts()
{
    zip.FileName = quoteArchive(m_context.values.AppPath);
    // With the archive open, later calls end here and leave the user's font choice as it is.
    if (zip.isOpen())
        return;
    // A missing or unreadable archive leaves the component closed, so every
    // later "MORE " tries again and says again what is wrong.
    zip.OpenArchive();
    // The lines are made before the stored list is touched, so an exception during extraction
    // leaves the earlier quotes in place.
    const QStringList lines = quoteFileLines(zip.ExtractToBytes(QStringLiteral("Quote.txt")));
    if (m_context.values.Quotes)
        *m_context.values.Quotes = lines;
    cmbFont->clear();
    cmbFont->addItems(screenFonts());
    // MatchFixedString ignores case, so "MS Sans Serif" is found too. If the font is absent,
    // findText gives -1, nothing is selected and currentText() is empty.
    cmbFont->setCurrentIndex(cmbFont->findText(QStringLiteral("Ms Sans Serif"), Qt::MatchFixedString));
}

void QuotePage::ShowQuote(int Index)
{
    // With an empty list no index passes, so the exception is thrown and the page on show stays.
    if (Index < 0 || Index >= quotes().size())
        throw vcl::Exception(listIndexError(Index));
    QWB->setHTMLCode(quotePage(cmbFont->currentText(), quotes().at(Index)));
}

void QuotePage::rndQuoteClick()
{
    m_context.random.randomize();
    const int i = m_context.random.range(0, int(quotes().size()));
    // Shown before the index is stored, so if ShowQuote throws, HelpContext still names the
    // earlier quote.
    ShowQuote(i);
    rndQuote->HelpContext = i;
}

void QuotePage::sBitBtn10Click()
{
    // Steps on from the last stored index, whichever button set it: after a random pick of 7 in a
    // list of 20, this shows 8.
    rndQuote->HelpContext = nextQuote(rndQuote->HelpContext, int(quotes().size()));
    ShowQuote(rndQuote->HelpContext);
}

void QuotePage::sBitBtn11Click()
{
    rndQuote->HelpContext = previousQuote(rndQuote->HelpContext, int(quotes().size()));
    ShowQuote(rndQuote->HelpContext);
}

void QuotePage::cmbFontChange()
{
    // The font is written into the page's HTML, so a new font means building the page of the same
    // quote again.
    ShowQuote(rndQuote->HelpContext);
}

} // namespace alearo
