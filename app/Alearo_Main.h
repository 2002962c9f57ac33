#pragma once

#include "pageparts/PageContext.h"
#include "pageparts/Random.h"
#include "generators/TextListUi.h"
#include "platform/Services.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TResourceStream.h"
#include "platform/vcl/TStatusBar.h"
#include "platform/vcl/TTimer.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace maker {
class CataloguePage;
class ContributorPage;
class SupportPage;
} // namespace maker

namespace alearo {

class CardPage;
class CoinPage;
class ColorPage;
class DateTimePage;
class DicePage;
class ListPage;
class NumberPage;
class PasswordPage;
class QuotePage;
class RspPage;
class WordPage;
class TTrayIcon;
class WallpaperPage;
class WallRotation;

// The main window: header, side menu, the hidden-tab pages of PC1 and the
// status bar. Each page is an object of its own; the window holds the frame.
class TfrmAlearo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAlearo(platform::Services &services, QWidget *parent = nullptr);
    ~TfrmAlearo() override;

    void FormCreate();
    void FormActivate();
    void FormClose();
    void MenuSelect(vcl::TBitBtn *Sender);
    void btnUpdateClick();
    QString GetTempDir();
    void Timer1Timer();
    // "Send to Tray" and the double click on the tray icon.
    void BitBtn14Click();
    void TrayIcon1DblClick(QObject *Sender);
    QString GetUptime();
    void btnAboutClick();

    // Puts the window in the middle of the screen it opens on.
    void centreOnScreen();

    Random &random() { return m_random; }
    WindowValues &values() { return m_values; }
    bool activated() const { return m_activated; }

    // Header
    vcl::TPanel *Image1;
    vcl::TShape *back;
    vcl::TImage *Icon;
    vcl::TLabel *title, *cpr, *lu;
    vcl::TBitBtn *btnAbout, *btnHome, *btnUpdate;
    // Side menu
    vcl::TPanel *ScrollBox2;
    vcl::TBitBtn *spdSupport, *spdCard, *spdCoin, *spdColor, *spdDT, *spdDice, *spdNumber, *spdWord, *spdList,
        *spdMore, *sbMore;
    // Pages
    vcl::TPageControl *PC1;
    vcl::TTabSheet *shtCard, *shtCoin, *shtDice, *shtNumber, *shtWord, *shtList, *shtSU, *shtMore, *MoreRandom,
        *shtContrib, *shtDT, *shtColor;
    vcl::TPageControl *pcMore;
    vcl::TTabSheet *shtPWD, *shtQuote, *shtRPS, *shtWall;
    // Two empty sheets whose tabs never show.
    vcl::TTabSheet *shtWheel, *shtBottle;
    // Status bar
    vcl::TStatusBar *SB;
    vcl::TTimer *Timer1;
    TTrayIcon *TrayIcon1;

    CardPage *cardPage = nullptr;
    CoinPage *coinPage = nullptr;
    DicePage *dicePage = nullptr;
    NumberPage *numberPage = nullptr;
    DateTimePage *dateTimePage = nullptr;
    ColorPage *colorPage = nullptr;
    PasswordPage *passwordPage = nullptr;
    QuotePage *quotePage = nullptr;
    RspPage *rspPage = nullptr;
    WordPage *wordPage = nullptr;
    ListPage *listPage = nullptr;
    WallpaperPage *wallpaperPage = nullptr;
    WallRotation *wallRotation = nullptr;
    maker::SupportPage *supportPage = nullptr;
    maker::CataloguePage *cataloguePage = nullptr;
    maker::ContributorPage *contributorPage = nullptr;
    // The open dialog the Word and List pages share.
    TextOpenDialog txtOD;
    // The picture formats the pages can load, registered at creation.
    platform::PictureClasses pictureClasses;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildHeader();
    void buildSideMenu();
    void buildPages();
    void buildStatusBar();
    void buildTrayIcon();
    QList<vcl::TBitBtn *> menuButtons() const;
    vcl::TTabSheet *pageOf(int number) const;

    platform::Services &m_services;
    Random m_random;
    // The window's own values, made before any page.
    WindowValues m_values;
    PageContext m_context;
    bool m_activated = false;
    bool m_shown = false;
};

} // namespace alearo
