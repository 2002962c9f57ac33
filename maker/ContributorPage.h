#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TNextGrid.h"
#include "platform/vcl/TPageControl.h"

#include <QObject>

namespace maker {

// The contributor page: the people who helped, in a grid loaded the first
// time the page opens, with the selected one's contribution and links.
class ContributorPage : public QObject
{
    Q_OBJECT
public:
    enum Column { NxTextColumn5, NxTextColumn6, NxTextColumn7, NxTextColumn8, NxTextColumn9, NxTextColumn10 };

    ContributorPage(alearo::PageContext context, vcl::TTabSheet *shtContrib);

    // "Contributor List" on the support page: shows this page and loads the
    // grid unless it has rows already.
    void sBitBtn1Click();
    void nxContributorSelectCell(int ACol, int ARow);
    void VisitURL22(vcl::TBitBtn *Sender);
    void btnHTSUClick();

    vcl::TLabel *Label27;
    vcl::TPanel *sPanel1;
    vcl::TLabel *CName, *lblCName, *Label28;
    vcl::TMemo *mContribution;
    vcl::TBitBtn *cHome, *cFB, *cTwitter, *cGPlus;
    vcl::TMemo *mContributor;
    vcl::TNextGrid *nxContributor;
    vcl::TBitBtn *btnHTSU;

Q_SIGNALS:
    // "How to Support Us?": the window shows the support page.
    void supportPageWanted();

private:
    void buildDetails();
    void buildGrid();
    QList<vcl::TBitBtn *> linkButtons() const { return {cHome, cFB, cTwitter, cGPlus}; }

    alearo::PageContext m_context;
    vcl::TTabSheet *m_sheet;
};

} // namespace maker
