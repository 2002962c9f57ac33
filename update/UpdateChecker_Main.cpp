/*
 * Runs a modal dialog that fetches a small INI reply from the chosen server and compares the
 * version in it with the one shown as current. The constructor builds the widgets and FormCreate
 * sets the first URL; after that ServerSelect changes the URL and BitBtn1Click runs a check from
 * start to end. The download waits inside that click while the window still takes input, so
 * m_downloading and m_closedWhileDownloading carry state between the waiting call, a second click
 * and done(). The outcome lands in lblLatest and lblRes, whose HelpKeyword holds the link that
 * lblResClick opens.
 */
#include "update/UpdateChecker_Main.h"

#include "pageparts/PageUi.h"
#include "maker/MakerSettings.h"
#include "platform/IniFile.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"
#include "update/UpdateLogic.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStackedLayout>

namespace alearo {

namespace {

// The numbers beside red, blue and green are the same colours packed with red in the lowest byte:
// blue is 255 * 65536 = 16711680 and green 128 * 256 = 32768.
const QColor kRed(255, 0, 0);          // 255
const QColor kBlue(0, 0, 255);         // 16711680
const QColor kGreen(0, 128, 0);        // 32768
const QColor kDesignColour(0x7D, 0x8A, 0xC4);   // 12880765
const QColor kLine(0xD4, 0xD4, 0xD4);
const QColor kSilver(0xC0, 0xC0, 0xC0);

QString failedText()
{
    return QStringLiteral("Update Check failed!\r\rPlease check your Internet Connection or Choose another Server!");
}

vcl::TShape *frame(const char *name, const QColor &pen)
{
    auto *shape = ui::named(new vcl::TShape, name);
    shape->setPenColor(pen);
    return shape;
}

// The key a key press stands for, as a character; 0 when it has none.
char keyChar(const QKeyEvent &event)
{
    // Escape gets its code from the key itself, whatever text the event carries. Other keys count
    // only when they yield exactly one Latin-1 character: "a" gives 97, while an arrow key, with
    // no text, gives 0.
    if (event.key() == Qt::Key_Escape)
        return 27;
    const QString text = event.text();
    return text.size() == 1 ? text.at(0).toLatin1() : 0;
}

// For as long as a download is under way: the flag the form keeps of it is
// up and the cursor shows that the program is busy; both go back on every
// way out.
class PendingDownload
{
public:
    explicit PendingDownload(bool &downloading)
        : m_downloading(downloading)
    {
        m_downloading = true;
        // Qt keeps override cursors on a stack, so this call needs exactly one
        // restoreOverrideCursor, which the destructor makes.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~PendingDownload()
    {
        QApplication::restoreOverrideCursor();
        m_downloading = false;
    }
    // A copy would restore the cursor a second time and drop the flag while the download still
    // runs.
    PendingDownload(const PendingDownload &) = delete;
    PendingDownload &operator=(const PendingDownload &) = delete;

private:
    // Refers to the form's own member, so the form must outlive this object.
    bool &m_downloading;
};

} // namespace

// The third configured server goes into srv4, the button whose caption is "3"; there is no srv3.
TfrmUCheck::Servers TfrmUCheck::settingsServers()
{
    return {maker::updateServer1(), maker::updateServer2(), maker::updateServer3()};
}

// CustomizeWindowHint switches off the default title bar buttons, so only the hints listed here
// apply. The order in the body matters: buildServers and buildResult create the buttons and lblRes
// that the connections and FormCreate then use.
TfrmUCheck::TfrmUCheck(platform::Services &services, QWidget *parent, const Servers &servers)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmUCheck"));
    setWindowTitle(QStringLiteral("Update Checker"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    Panel1 = ui::named(new vcl::TPanel, "Panel1");
    Shape1 = ui::named(new vcl::TsPanel, "Shape1");
    Label1 = ui::label(QStringLiteral("Label1"), QStringLiteral("CURRENT VERSION"), 12, true);
    Shape3 = frame("Shape3", kLine);
    lblCurrent = ui::label(QStringLiteral("lblCurrent"), QStringLiteral("-"), 16);
    Panel2 = ui::named(new vcl::TPanel, "Panel2");
    Shape2 = ui::named(new vcl::TsPanel, "Shape2");
    Label2 = ui::label(QStringLiteral("Label2"), QStringLiteral("LATEST VERSION"), 12, true);
    Shape4 = frame("Shape4", kLine);
    lblLatest = ui::label(QStringLiteral("lblLatest"), QStringLiteral("-"), 16);

    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    boxes->addWidget(versionBox(Panel1, Shape1, Label1, Shape3, lblCurrent));
    boxes->addWidget(versionBox(Panel2, Shape2, Label2, Shape4, lblLatest));

    BitBtn1 = ui::plainButton("BitBtn1", QStringLiteral("Check for Update"));
    BitBtn1->setFont(ui::tahoma(13, true));
    BitBtn1->setStyleSheet(QStringLiteral("color: #008000;"));
    BitBtn1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The button stands as high as the group's frame, below its title.
    auto *button = new QVBoxLayout;
    button->setContentsMargins(0, 9, 0, 0);
    button->addWidget(BitBtn1);
    auto *check = new QHBoxLayout;
    check->setSpacing(10);
    check->addWidget(buildServers(servers));
    check->addLayout(button, 1);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(10);
    form->addLayout(boxes);
    form->addLayout(check);
    form->addWidget(buildResult());
    // Keeps the window at the size its layout asks for, so the user cannot resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn1Click(); }));
    connect(lblRes, &vcl::TLabel::clicked, this, vcl::guarded([this] { lblResClick(lblRes); }));
    // The filter sits on the application, not on this form, because key events go straight to the
    // focused control. eventFilter then has to sort out the keys that belong to this window.
    QCoreApplication::instance()->installEventFilter(this);
    FormCreate();
}

QWidget *TfrmUCheck::versionBox(vcl::TPanel *panel, vcl::TsPanel *header, vcl::TLabel *title,
                                vcl::TShape *ground, vcl::TLabel *value)
{
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    header->setColor(kDesignColour);
    header->setFixedHeight(26);
    title->setFontColor(Qt::white);
    title->setAlignment(Qt::AlignCenter);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(title);

    value->setAlignment(Qt::AlignCenter);
    value->setMinimumHeight(40);
    auto *valueLayers = new QStackedLayout;
    valueLayers->setStackingMode(QStackedLayout::StackAll);
    valueLayers->addWidget(value);
    valueLayers->addWidget(ground);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(header);
    column->addLayout(valueLayers);
    // Raised only now, because value and ground become siblings when the column layout gives both
    // of them the panel as parent. Without it the frame could cover the version text.
    value->raise();
    panel->setMinimumWidth(200);
    return panel;
}

QWidget *TfrmUCheck::buildServers(const Servers &servers)
{
    GroupBox1 = ui::named(new vcl::TGroupBox(QStringLiteral(" Server ")), "GroupBox1");
    GroupBox1->setFont(ui::tahoma(12, true));
    Shape6 = frame("Shape6", kSilver);
    Shape6->setFilled(false);

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    auto speedButton = [this, group](const char *name, const QString &caption, const QString &base,
                                     const QString &hint) {
        auto *button = ui::plainButton(name, caption);
        button->setFont(ui::tahoma(12, true));
        button->setFixedSize(30, 28);
        button->setStyleSheet(QStringLiteral("padding: 0px;"));
        button->setCheckable(true);
        // The button carries its server's base address, from which ServerSelect and FormCreate
        // make the URL.
        button->HelpKeyword = base;
        button->setHint(hint);
        group->addButton(button);
        connect(button, &QAbstractButton::clicked, this, vcl::guarded([this, button] { ServerSelect(button); }));
        return button;
    };
    srv1 = speedButton("srv1", QStringLiteral("1"), servers.srv1, update::serverHint(1, servers.srv1, true));
    srv2 = speedButton("srv2", QStringLiteral("2"), servers.srv2, update::serverHint(2, servers.srv2, false));
    srv4 = speedButton("srv4", QStringLiteral("3"), servers.srv4, update::serverHint(3, servers.srv4, true));
    // Servers 1 and 3 are the ones given a "(DEAD)" hint above. Change the hint argument and the
    // enabled state together.
    srv1->setEnabled(false);
    srv4->setEnabled(false);
    // setChecked does not emit clicked, so ServerSelect does not run here; FormCreate sets the
    // matching URL.
    srv2->setChecked(true);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(6, 5, 6, 5);
    row->setSpacing(4);
    for (vcl::TBitBtn *button : {srv1, srv2, srv4})
        row->addWidget(button);
    auto *buttons = new QWidget;
    buttons->setLayout(row);
    auto *framed = new QStackedLayout;
    framed->setStackingMode(QStackedLayout::StackAll);
    framed->addWidget(buttons);
    framed->addWidget(Shape6);
    auto *inner = new QVBoxLayout(GroupBox1);
    inner->setContentsMargins(8, 14, 8, 8);
    inner->addLayout(framed);
    // The buttons lie over their frame, so they take the mouse and show their
    // hints. Stacking is among siblings: it holds only once the layout has
    // made both children of the group box.
    buttons->raise();
    return GroupBox1;
}

QWidget *TfrmUCheck::buildResult()
{
    Shape5 = frame("Shape5", kLine);
    // The frame keeps the row's height while lblRes is hidden, so the window does not jump when a
    // result appears.
    Shape5->setMinimumHeight(44);
    lblRes = ui::label(QStringLiteral("lblRes"), QStringLiteral("-"), 16);
    lblRes->setAlignment(Qt::AlignCenter);
    lblRes->setFontColor(kBlue);
    auto *holder = new QWidget;
    auto *layers = new QStackedLayout(holder);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->addWidget(lblRes);
    layers->addWidget(Shape5);
    lblRes->raise();
    lblRes->setVisible(false);
    return holder;
}

void TfrmUCheck::FormCreate()
{
    // Must run after buildServers, which fills HelpKeyword. The script name is appended with its
    // own "/", hence base addresses without a trailing one.
    UpdateURL = update::scriptUrl(srv2->HelpKeyword);
}

void TfrmUCheck::ServerSelect(vcl::TBitBtn *Sender)
{
    UpdateURL = update::scriptUrl(Sender->HelpKeyword);
}

void TfrmUCheck::FormKeyPress(QObject *, char &Key)
{
    if (Key == 27) {
        // close() reaches done() by way of QDialog's reject, so Escape also ends a running
        // download. Clearing Key tells eventFilter that the key is used up.
        close();
        Key = 0;
    }
}

void TfrmUCheck::lblResClick(vcl::TLabel *Sender)
{
    // The link is empty before the first check, after a failed one, when nothing newer exists, and
    // when safeLink turned the address down; a click then does nothing.
    if (!Sender->HelpKeyword.isEmpty())
        m_services.shell().openUrl(Sender->HelpKeyword, 5);
}

void TfrmUCheck::showFailure()
{
    lblRes->setCaption(QStringLiteral("Update Check failed!"));
    // Drops the link of an earlier successful check, so that clicking the failure text cannot open
    // it.
    lblRes->HelpKeyword.clear();
    lblLatest->setCaption(QStringLiteral("-"));
    lblRes->setFontColor(kRed);
    lblRes->setVisible(true);
}

void TfrmUCheck::BitBtn1Click()
{
    // The window takes clicks while the reply is awaited; a second check is
    // not started on top of the first.
    if (m_downloading)
        return;
    // Cleared for each check; left set from an earlier closing, it would make this check discard
    // its reply.
    m_closedWhileDownloading = false;
    if (!m_services.internet().connected()) {
        showFailure();
        m_services.dialogs().error(QStringLiteral("You're not Connected to Internet!"));
        return;
    }
    QString file;
    try {
        const QString folder = GetTempDirWithBackslash();
        // The private temporary folder is the only place the reply may go.
        if (folder.isEmpty())
            throw vcl::Exception(QStringLiteral("No temporary folder"));
        file = folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + QStringLiteral("update.ini");
        // A reply left by an earlier check must go first, or a failed download would be read as a
        // fresh answer.
        QFile::remove(file);
        // A failed download leaves no file, which the reading below reports.
        DownloadFile(UpdateURL, file);
    } catch (...) {
        showFailure();
        m_services.dialogs().plain(failedText());
    }
    // Closed while the reply was awaited: nobody is left to read a result.
    if (m_closedWhileDownloading)
        return;

    const platform::TIniFile ini(file);
    // Only the low byte of Tag counts, and it names the INI section to read: a Tag of 300 gives
    // 300 - 256 = 44, so section "44".
    ProductNumber = std::uint8_t(Tag & 0xFF);
    // Versions compare by their first three parts, weighted 8, 4 and 2. From 3.9.1 to 4.0.0 the
    // latest scores 8 and the current 4 + 2 = 6, so it is newer. A missing part counts as 0, which
    // makes "4.2" equal to "4.2.0".
    const update::CheckResult result = update::readReply(
        [&ini](const QString &section, const QString &key, const QString &defaultValue) {
            return ini.ReadString(section, key, defaultValue);
        },
        ProductNumber, lblCurrent->Caption());
    lblLatest->setCaption(result.latest);
    if (!result.newer) {
        lblRes->setCaption(QStringLiteral("NO Updates Available"));
        lblRes->HelpKeyword.clear();
        lblRes->setFontColor(kBlue);
        lblRes->setCursor(Qt::ArrowCursor);
    } else {
        lblRes->setCaption(QStringLiteral("NEW Updates Available, Click here to Download!"));
        lblRes->HelpKeyword = result.link;
        lblRes->setFontColor(kGreen);
        lblRes->setCursor(Qt::PointingHandCursor);
    }
    lblRes->setVisible(true);
    // A reply without a version leaves latest at "-", which has by now been shown as no update.
    // This step must therefore come last, to overwrite that text and colour.
    if (result.failed) {
        showFailure();
        m_services.dialogs().error(failedText());
    }
}

QString TfrmUCheck::GetTempDirWithBackslash()
{
    QString folder = m_services.paths().tempDir();
    // An empty path stays empty: a lone "/" would mean the root folder and slip past the caller's
    // test for no folder.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool TfrmUCheck::DownloadFile(const QString &URL, const QString &FileName)
{
    // Declared outside the try block so that both returns end the busy state. By the time the
    // caller goes on to show a message, the cursor and the flag are back.
    const PendingDownload pending(m_downloading);
    try {
        return m_services.internet().download(URL, FileName);
    } catch (...) {
        // An exception counts as a plain failure. BitBtn1Click does not look at the returned
        // value; it judges by what the file holds.
        return false;
    }
}

void TfrmUCheck::done(int result)
{
    if (m_downloading) {
        // A separate flag is needed because m_downloading is already false again when BitBtn1Click
        // resumes. It is set before abort(), so it stands however soon the waiting call returns.
        m_closedWhileDownloading = true;
        m_services.internet().abort();
    }
    QDialog::done(result);
}

bool TfrmUCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // isAncestorOf looks only within the same window, so keys typed in a message box opened
        // over the form are left alone.
        if (widget && (widget == this || isAncestorOf(widget))) {
            char Key = keyChar(*static_cast<QKeyEvent *>(event));
            if (Key != 0) {
                vcl::Application::run([&] { FormKeyPress(watched, Key); });
                // Key was not 0 before the call, so 0 here means the handler took it, and the
                // control never sees the key.
                if (Key == 0)
                    return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace alearo
