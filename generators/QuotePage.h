#pragma once

#include "pageparts/PageContext.h"
#include "platform/TZipForge.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TEmbeddedWB.h"
#include "platform/vcl/TPageControl.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace alearo {

// The Quote page: one quote of the archive beside the program at a time, as a
// small HTML page in the font picked from the screen's fonts.
class QuotePage : public QObject
{
    Q_OBJECT
public:
    QuotePage(PageContext context, vcl::TTabSheet *shtQuote);

    // The first use of "MORE ": reads the archive and the screen's fonts. Does
    // nothing once the archive is open, so it runs once after a good opening.
    void loadQuotesAndFonts();

    void ShowQuote(int Index);
    void rndQuoteClick();
    void sBitBtn10Click();   // next
    void sBitBtn11Click();   // previous
    void cmbFontChange();

    vcl::TPanel *Panel10;
    vcl::TEmbeddedWB *QWB;
    vcl::TBitBtn *rndQuote, *sBitBtn11, *sBitBtn10;
    vcl::TComboBox *cmbFont;
    platform::TZipForge zip;
    // The names of the installed font families, sorted, as the platform gives
    // them; a test hands in its own.
    std::function<QStringList()> screenFonts;

private:
    const QStringList &quotes() const;

    PageContext m_context;
};

} // namespace alearo
