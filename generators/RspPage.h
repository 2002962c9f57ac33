#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TResourceStream.h"
#include "platform/vcl/TTimer.h"

#include <QObject>

class QGridLayout;

#include <memory>

namespace alearo {

// The "Rock, Scissor, Paper" page: one game between two computer sides per
// click, judged at the last tick of the roll, with both sides' counts.
class RspPage : public QObject
{
    Q_OBJECT
public:
    // The window opens its picture streams after building its pages, so the
    // page looks at them only when a game starts.
    RspPage(PageContext context, vcl::TTabSheet *shtRPS);

    void sBitBtn9Click();
    void tmrRSPTimer();
    void RefreshRSP();
    void BitBtn7Click();

    vcl::TImage *rsp1, *rsp2;
    vcl::TLabel *lblrps1, *lblrps2;
    vcl::TBitBtn *sBitBtn9;
    vcl::TGroupBox *GroupBox11;
    vcl::TLabel *Label46, *Label47;
    vcl::TLabel *Label48, *Label49, *Label50, *Label54, *Label55, *Label56;
    vcl::TLabel *LWin, *LLose, *LDraw, *RWin, *RLose, *RDraw;
    vcl::TBitBtn *BitBtn7;
    vcl::TTimer *tmrRSP;

private:
    static QGridLayout *sideGrid(QWidget *owner, int inset);
    QWidget *buildArena();
    void buildStatistics();
    void writePicture(const std::unique_ptr<vcl::TResourceStream> &stream, const char *resource,
                      const QString &fileName);

    PageContext m_context;
    QString m_folder; // the temporary folder of the game under way
};

} // namespace alearo
