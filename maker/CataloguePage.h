#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TNextGrid.h"
#include "platform/vcl/TPageControl.h"

#include <QObject>

namespace maker {

// The "More Software" page: the maker's other programs in a grid, the
// details of the selected one above it, and its download or share link.
class CataloguePage : public QObject
{
    Q_OBJECT
public:
    // The grid's columns, in order.
    enum Column { nxSName, NxTextColumn2, NxTextColumn1, NxRateColumn1, NxTextColumn3, NxTextColumn4, NxTextColumn11 };

    CataloguePage(alearo::PageContext context, vcl::TTabSheet *shtMore);

    // The start-up load: writes the rows to "more.txt", loads the grid from
    // it, drops the row named `title` (the last such) and sorts newest first.
    void loadCatalogue(const QString &title);

    void nxMoreSelectCell(int ACol, int ARow);
    void msDownloadClick();
    void chkShareClick();

    vcl::TNextGrid *nxMore;
    vcl::TPanel *grpDetails;
    vcl::TImage *imgPIcon;
    vcl::TLabel *lblPName, *lblPDetails;
    vcl::TBitBtn *msDownload;
    vcl::TCheckBox *chkShare;
    vcl::TMemo *lstMore;
    vcl::TImageList imgMore{48, 48, QColor(0xFF, 0x00, 0xFF)};

private:
    void buildGrid();
    void buildDetails();

    alearo::PageContext m_context;
};

} // namespace maker
