#pragma once

#include "pageparts/PageContext.h"
#include "maker/NumEdit2.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"

#include <QObject>

namespace maker {

// The "Support Us!" page: seven ways to support the maker, with share,
// donation and payment links, wallet addresses to copy, and the way to the
// contributor list. Every link is the clicked control's HelpKeyword but the
// two donations with an amount.
class SupportPage : public QObject
{
    Q_OBJECT
public:
    SupportPage(alearo::PageContext context, vcl::TTabSheet *shtSU);

    // The link handlers; the header's home button uses VisitURL too.
    void VisitURL(vcl::Props *Sender);
    void VisitURL32(vcl::Props *Sender);
    void VisitURL2(vcl::Props *Sender);
    void BClick22222(vcl::Props *Sender);
    void imgCPClick2();
    void btnSkrillClick2();
    void subBTCClick222();
    void subLTCClick222();
    void subDOGEClick222();
    void btnDInfoClick();
    void DonateTri2();
    void Label11MouseMove();
    void Label11MouseLeave();

    vcl::TLabel *Label15, *Label7, *Label8, *Label9, *Label11, *Label12, *Label13, *Label14;
    vcl::TImage *Image2, *Image5, *Image4, *Image3;
    vcl::TBitBtn *btnDInfo, *sBitBtn1;
    vcl::TPageControl *PageControl1;
    vcl::TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    vcl::TEdit *suBTC, *suLTC, *suDOGE;
    vcl::TBitBtn *subBTC, *subLTC, *subDOGE;
    vcl::TImage *imgCP, *btnSkrill, *Image7, *payeerLogo;
    TIntEdit *amCP, *amSkrill;
    vcl::TBitBtn *sBitBtn2, *don5, *don10, *sBitBtn3, *sBitBtn4, *sBitBtn5, *sBitBtn6;
    vcl::TLabel *Label19, *Label21, *Label22, *Label26;
    vcl::TImageList imgDonate{16, 16, Qt::white};

Q_SIGNALS:
    // "Contributor List": the window opens the contributor page.
    void contributorListWanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWays();
    void buildDonationTabs();
    void buildCryptoTab();
    void buildCoinPaymentsTab();
    void buildPayeerTab();
    void buildSkrillTab();
    void buildOtherTab();
    void connectHandlers();
    void open(const QString &link, int showCommand);
    void donate(TIntEdit *amount, QString (*link)(const QString &));

    alearo::PageContext m_context;
};

} // namespace maker
