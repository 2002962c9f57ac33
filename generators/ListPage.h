#pragma once

#include "pageparts/PageContext.h"
#include "generators/TextListUi.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"

#include <QObject>

namespace alearo {

// The List page: the lines of the user's list put into a random order, in
// place, with one click.
class ListPage : public QObject
{
    Q_OBJECT
public:
    ListPage(PageContext context, vcl::TTabSheet *shtList);

    void LTXTClick();
    void LCLPClick();
    void mlinClick();

    vcl::TLabel *lblList;         // ".: LIST :."
    vcl::TMemo *mList;
    vcl::TBitBtn *LTXT;
    vcl::TBitBtn *LCLP;
    vcl::TCheckBox *LAREL;
    vcl::TBitBtn *mlin;

private:
    PageContext m_context;
};

} // namespace alearo
