/*
 * Creates the main window and takes it through its life. The constructor assembles the parts in a
 * fixed order and ends with FormCreate, the first activation runs FormActivate, and closing runs
 * FormClose. Resources that FormCreate puts in m_values are released in FormClose, and the pages
 * reach shared state through m_context. While the window is open, menu clicks arrive in
 * MenuSelect, which turns a button's tag into a page.
 */
#include "app/Alearo_Main.h"

#include "generators/CardPage.h"
#include "generators/CoinPage.h"
#include "generators/DateTimePage.h"
#include "generators/DicePage.h"
#include "generators/NumberPage.h"
#include "generators/QuotePage.h"
#include "generators/WordPage.h"
#include "wallpaper/WallpaperPage.h"
#include "pageparts/PageUi.h"
#include "maker/Alearo_About.h"
#include "maker/CataloguePage.h"
#include "platform/PictureClasses.h"
#include "platform/imaging/Jpeg.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

namespace alearo {

namespace {
const QString kRegistryKey = QStringLiteral("Software\\Qelvar");
// The same 56 that btnUpdateClick puts in the update dialog's Tag, kept here as text for the
// registry call in FormCreate.
const QString kProductNumber = QStringLiteral("56");
} // namespace

TfrmAlearo::TfrmAlearo(platform::Services &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_random([&services]() -> std::uint32_t {
        // Seeds come from the low 32 bits of the high-resolution counter, or from the tick count
        // where there is no such counter. The function keeps a reference to services, which must
        // outlive the window.
        const auto counter = services.systemInfo().highResolutionCounter();
        return counter ? static_cast<std::uint32_t>(*counter) : services.systemInfo().tickCount();
    })
    , m_context{services, m_random, [this] { return GetTempDir(); }, m_values, txtOD, pictureClasses}
{
    setObjectName(QStringLiteral("frmAlearo"));
    setWindowTitle(QStringLiteral("Alearo"));
    setWindowIcon(QIcon(QPixmap::fromImage(art::programIcon(256))));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(835, 608);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    setFont(font);

    // The order matters: buildPages connects buttons made by buildHeader, and buildStatusBar lays
    // out what the three steps before it created. FormCreate comes last because it calls into the
    // pages.
    buildHeader();
    buildSideMenu();
    buildPages();
    buildStatusBar();
    buildTrayIcon();

    vcl::Application::run([this] { FormCreate(); });
}

TfrmAlearo::~TfrmAlearo() = default;

// Second half of the construction, for work that needs the finished pages.
void TfrmAlearo::FormCreate()
{
    spdSupport->setHint(QStringLiteral("We need you Support to\r          \"Stay Alive\""));
    m_values.AppPath = m_services.paths().programDir();
    m_values.LastWallpaper = -1;
    wallpaperPage->registerWallDrop();

    ui::hideTabs(*PC1, shtCard);
    dicePage->hideCountTabs();
    numberPage->hideCountTabs();
    cardPage->hideCountTabs();
    wordPage->hideCountTabs();

    for (vcl::TTabSheet *sheet : {shtPWD, shtRPS, shtQuote})
        sheet->setTabVisible(true);

    dateTimePage->clearResults();
    m_values.Quotes = std::make_unique<QStringList>();
    pictureClasses.registerFileFormat(QStringLiteral("JPG"), QStringLiteral("JPEG Image"),
                                      platform::imaging::loadJpegFile);
    m_values.RockStream = std::make_unique<vcl::TResourceStream>(QStringLiteral("Rock"));
    m_values.PaperStream = std::make_unique<vcl::TResourceStream>(QStringLiteral("Paper"));
    m_values.ScissorStream = std::make_unique<vcl::TResourceStream>(QStringLiteral("Scissor"));
    // Written at every creation, so after the program has been moved the new path replaces the old
    // one.
    m_services.registry().writeString(kRegistryKey, kProductNumber, m_services.paths().executablePath());
}

// Called by event() for the first activation alone, so this loading is not repeated when the focus
// returns.
void TfrmAlearo::FormActivate()
{
    dicePage->showStartPictures();
    cardPage->showStartPictures();
    coinPage->showHead();
    wallpaperPage->loadCategories();
    cataloguePage->loadCatalogue(title->Caption());
}

void TfrmAlearo::btnAboutClick()
{
    // A new box for each showing, freed when it has closed.
    maker::TfrmAlearoAbout frmAlearoAbout(m_services, this);
    m_services.dialogs().showModal(frmAlearoAbout);
}

// Resetting an empty pointer does nothing, so a second close does no harm.
void TfrmAlearo::FormClose()
{
    // Freeing cannot fail here, so nothing is left for the end of the process.
    m_values.Quotes.reset();
    m_values.RockStream.reset();
    m_values.ScissorStream.reset();
    m_values.PaperStream.reset();
}

QString TfrmAlearo::GetTempDir()
{
    return m_services.paths().tempDir();
}

// Clears the whole group before checking the sender, which leaves exactly one button checked. A
// tag without a page leaves the current page in place.
void TfrmAlearo::MenuSelect(vcl::TBitBtn *Sender)
{
    for (vcl::TBitBtn *button : menuButtons())
        button->setChecked(false);
    Sender->setChecked(true);
    if (vcl::TTabSheet *page = pageOf(Sender->Tag))
        PC1->setActivePage(page);
    // The page is on screen before the archive is read.
    if (Sender->Tag == 100)
        quotePage->loadQuotesAndFonts();
}

// The numbers are the tags given in buildSideMenu. Number 4 is not in use and, like other unknown
// numbers, gives null, which MenuSelect tests for.
vcl::TTabSheet *TfrmAlearo::pageOf(int number) const
{
    switch (number) {
    case 1: return shtCard;
    case 2: return shtCoin;
    case 3: return shtDice;
    case 5: return shtNumber;
    case 6: return shtWord;
    case 7: return shtList;
    case 8: return shtDT;
    case 9: return shtColor;
    case 10: return shtSU;
    case 11: return shtMore;
    case 100: return MoreRandom;
    default: return nullptr;
    }
}

QList<vcl::TBitBtn *> TfrmAlearo::menuButtons() const
{
    return {spdSupport, spdCard, spdCoin, spdDice, spdNumber, spdWord, spdList, spdColor, spdDT, spdMore, sbMore};
}

void TfrmAlearo::centreOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move() also places the frame, so the window is centred
    // with its borders. Without a screen it stays where it is.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool TfrmAlearo::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Without a window manager nothing gives a new window the focus, so
        // the window asks for it once; the first activation follows.
        if (!m_shown) {
            m_shown = true;
            // The delay of 0 lets the show event finish first; by then the window may already be
            // active or hidden again, hence the second check.
            QTimer::singleShot(0, this, [this] {
                if (!m_activated && isVisible())
                    activateWindow();
            });
        }
        break;
    case QEvent::WindowActivate:
        // Only the first focus counts: dialogs, minimizing and hiding hand
        // the focus back without a new activation.
        if (!m_activated) {
            // Set before FormActivate runs, so an activation arriving during that call cannot
            // start it again.
            m_activated = true;
            vcl::Application::run([this] { FormActivate(); });
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TfrmAlearo::closeEvent(QCloseEvent *event)
{
    vcl::Application::run([this] { FormClose(); });
    event->accept();
}

} // namespace alearo
