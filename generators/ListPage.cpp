/*
 * Fills a memo from a text file or the clipboard and shuffles its lines when the button is
 * pressed. The memo holds the list itself: the page keeps no second copy between clicks, so a
 * shuffle works on whatever text stands there at that moment. The check box is read at each load
 * and plays no part in the shuffle.
 */
#include "generators/ListPage.h"

#include "pageparts/PageUi.h"
#include "generators/ShuffleLogic.h"
#include "platform/vcl/Application.h"

#include <QBoxLayout>

namespace alearo {

ListPage::ListPage(PageContext context, vcl::TTabSheet *shtList)
    : QObject(shtList)
    , m_context(context)
{
    lblList = ui::label("lblList", QStringLiteral(".: LIST :."), 15, true);
    lblList->setAlignment(Qt::AlignCenter);
    lblList->setFontColor(ui::kHeaderColour);
    mList = ui::listMemo("mList", true);
    LTXT = ui::glyphButton("LTXT", art::Glyph::LoadFile, QStringLiteral("Load from Text File"));
    LCLP = ui::glyphButton("LCLP", art::Glyph::Paste, QStringLiteral("Paste from Clipboard"));
    LAREL = ui::named(new vcl::TCheckBox(QStringLiteral("Auto Remove Empty Lines")), "LAREL");
    mlin = ui::randomizeButton("mlin", "dark");

    auto *tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addWidget(LTXT);
    tools->addWidget(LCLP);
    tools->addSpacing(6);
    tools->addWidget(LAREL);
    tools->addStretch(1);
    tools->addWidget(mlin);

    auto *page = new QVBoxLayout(shtList);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(10);
    page->addWidget(lblList);
    page->addWidget(mList, 1);
    page->addSpacing(2);
    page->addLayout(tools);

    connect(LTXT, &QAbstractButton::clicked, this, vcl::guarded([this] { LTXTClick(); }));
    connect(LCLP, &QAbstractButton::clicked, this, vcl::guarded([this] { LCLPClick(); }));
    connect(mlin, &QAbstractButton::clicked, this, vcl::guarded([this] { mlinClick(); }));
}

void ListPage::LTXTClick()
{
    loadListFromFile(m_context.services.dialogs(), m_context.txtOD, *mList, LAREL->isChecked());
}

void ListPage::LCLPClick()
{
    loadListFromClipboard(*mList, LAREL->isChecked());
}

void ListPage::mlinClick()
{
    // The memo is read and written once each: moving lines inside the text
    // control one swap at a time would lay the document out again per swap.
    QStringList lines = mList->Lines();
    // No line or a single line has no other order, so the memo is left unwritten and nothing is
    // drawn.
    if (lines.size() < 2)
        return;
    // Named so that it lives to the end of the function and covers setLines; an unnamed temporary
    // would be destroyed before the shuffle began.
    const RepaintSuspended suspended(*mList);
    shuffleLines(lines, m_context.random);
    mList->setLines(lines);
}

} // namespace alearo
