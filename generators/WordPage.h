#pragma once

#include "pageparts/PageContext.h"
#include "generators/TextListUi.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"

#include <QObject>
#include <QStringList>
#include <QVector>

namespace alearo {

// The Word page: one to five lines of the user's list picked with a roll; the
// last pick has no repeats and may take the picked lines out of the list.
class WordPage : public QObject
{
    Q_OBJECT
public:
    WordPage(PageContext context, vcl::TTabSheet *shtWord);

    // The result labels of the sub-page for `count` words, in drawing order.
    const QVector<vcl::TLabel *> &results(int count) const { return m_results[count - 1]; }

    // The window's creation hides the count tabs and opens on one word.
    void hideCountTabs();

    void wTXTClick();
    void wCLIPClick();
    void cmbWordChange();
    void BitBtn5Click();
    void tmrWordTimer();

    vcl::TLabel *lblWordList;     // "Word List : "
    vcl::TMemo *lstWord;
    vcl::TBitBtn *wTXT;
    vcl::TBitBtn *wCLIP;
    vcl::TCheckBox *WAREL;
    vcl::TLabel *lblWordCount;    // "Number of Word : "
    vcl::TComboBox *cmbWord;
    vcl::TPanel *pnlWord;
    vcl::TPageControl *pcWord;
    QVector<vcl::TTabSheet *> shtW;   // shtW1 .. shtW5
    vcl::TCheckBox *chkRCW;
    vcl::TBitBtn *BitBtn5;
    vcl::TTimer *tmrWord;
    QStringList LWord;            // the list as it stood at the click, less the final picks

private:
    void buildList();
    void buildPicker();
    void buildResults();

    PageContext m_context;
    QVector<vcl::TLabel *> m_results[5];
};

} // namespace alearo
