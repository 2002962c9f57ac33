#include "maker/Alearo_About.h"

#include "pageparts/PageUi.h"
#include "maker/MakerSettings.h"
#include "maker/MakerUi.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QStackedLayout>

namespace maker {

using alearo::ui::named;

namespace {

// "Homepage" and eight blanks before the colon, and so on: the captions line
// their colons up in the form's font.
QString padded(const char *caption, int blanks)
{
    // The counts are fitted to the width of the letters, not to their number: "Forum" has three
    // letters fewer than "Homepage" but gets eight blanks more, 16 against 8. A changed caption or
    // font needs new counts.
    return QString::fromLatin1(caption) + QString(blanks, u' ') + u':';
}

vcl::TLabel *plain(const char *name, const QString &caption)
{
    return named(new vcl::TLabel(caption), name);
}

vcl::TImage *sharePicture(const char *name, art::Mark mark, const QColor &colour, const QString &link)
{
    auto *image = named(new vcl::TImage, name);
    image->setStretch(true);
    // The tile is drawn at 22, the same as the fixed size below; change the two together.
    image->setPicture(art::markTile(mark, colour, 22));
    image->setFixedSize(22, 22);
    image->setCursor(Qt::PointingHandCursor);
    // The constructor's click handler reads the address back from here.
    image->HelpKeyword = link;
    return image;
}

} // namespace

TfrmAlearoAbout::TfrmAlearoAbout(platform::Services &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAlearoAbout"));
    setWindowTitle(QStringLiteral("Alearo"));
    // setWindowFlags replaces the whole set, so the title, system menu and close button have to be
    // named again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    // Set on the dialog, so child widgets without a font of their own inherit it.
    setFont(font);

    // Both areas must be built before the connections below, which use the widgets they create.
    QWidget *ground = buildGround();
    QWidget *bar = buildBar();
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    // The ground takes the height the bar leaves: 300 - 36 = 264, as the layout has no margins or
    // spacing.
    form->addWidget(ground, 1);
    form->addWidget(bar);
    // Comes before the centring, which needs the final size. Over a parent of 1000 by 700 at 0, 0,
    // whose centre is 499, 349, the dialog's top left corner goes to 190, 200. Without a parent no
    // position is set here.
    setFixedSize(620, 300);
    if (parent) {
        QRect frame = geometry();
        frame.moveCenter(parent->geometry().center());
        move(frame.topLeft());
    }

    // The label is captured by value, so each handler keeps its own pointer after the loop has
    // moved on.
    for (vcl::TLabel *label : linkLabels())
        connect(label, &vcl::TLabel::clicked, this, vcl::guarded([this, label] { Label5Click22(label); }));
    // The share pictures carry their links; a click opens them as well.
    for (vcl::TImage *picture : {FB28, Image3, Image4})
        connect(picture, &vcl::TImage::clicked, this,
                vcl::guarded([this, picture] { m_services.shell().openUrl(picture->HelpKeyword, 5); }));
    connect(Image2, &vcl::TImage::clicked, this, vcl::guarded([this] { Image2Click22(); }));
    connect(Button1, &QPushButton::clicked, this, vcl::guarded([this] { Button1Click22(); }));
}

QWidget *TfrmAlearoAbout::buildGround()
{
    // Created without a parent; the form's layout takes it into the dialog later.
    auto *ground = new QWidget;
    Shape2 = named(new vcl::TShape, "Shape2");
    Shape2->setPenColor(Qt::white);

    Image1 = named(new vcl::TImage, "Image1");
    Image1->setPicture(art::questionCube(110));
    Image1->setFixedSize(130, 120);
    Label1 = plain("Label1", QStringLiteral("Alearo"));
    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPixelSize(21);
    comic.setBold(true);
    Label1->setFont(comic);
    Label2 = plain("Label2", QStringLiteral("Last Updated : June 2016"));
    for (vcl::TLabel *label : {Label1, Label2})
        label->setAlignment(Qt::AlignCenter);

    PageControl1 = named(new vcl::TPageControl, "PageControl1");
    // The sheets must exist before the two build calls below, which install a layout on each.
    TabSheet1 = PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("About Us"));
    TabSheet2 = PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("Credits"));
    buildAboutTab();
    buildCreditsTab();
    PageControl1->setActivePage(TabSheet1);

    auto *logo = new QVBoxLayout;
    logo->addStretch(1);
    logo->addWidget(Image1, 0, Qt::AlignHCenter);
    logo->addWidget(Label1);
    logo->addWidget(Label2);
    logo->addStretch(1);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addLayout(logo);
    row->addWidget(PageControl1, 1);
    auto *layers = new QStackedLayout(ground);
    // Shows both layers at once, where a stacked layout normally shows just the current one;
    // Shape2 becomes the background.
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->addWidget(content);
    layers->addWidget(Shape2);
    // The content has to lie above the shape, or the shape would cover it and take its mouse
    // clicks.
    content->raise();
    return ground;
}

void TfrmAlearoAbout::buildAboutTab()
{
    GroupBox2 = named(new vcl::TGroupBox, "GroupBox2");
    Label6 = plain("Label6", padded("Homepage", 8));
    Label7 = ui::linkLabel("Label7", homePage());
    Label9 = plain("Label9", padded("Fanpage", 12));
    Label10 = ui::linkLabel("Label10", facebookPage());
    Label8 = plain("Label8", padded("Forum", 16));
    Label5 = ui::linkLabel("Label5", forumPage());
    Image2 = named(new vcl::TImage, "Image2");
    const QImage donate = art::badge(QStringLiteral("Donate Bitcoin"), QColor(0xF7, 0x93, 0x1A), {130, 30}, 13);
    Image2->setPicture(donate);
    // Follows the badge's own size, so the clickable area matches the picture if the badge is
    // resized.
    Image2->setFixedSize(donate.size());
    Image2->setCursor(Qt::PointingHandCursor);
    Button1 = named(new QPushButton(QStringLiteral("Close")), "Button1");

    auto *rows = new QGridLayout;
    rows->setVerticalSpacing(8);
    // Gives the order on screen, which differs from the numbering of the labels: the forum row,
    // with Label8 and Label5, comes last.
    const std::pair<vcl::TLabel *, vcl::TLabel *> pairs[] = {{Label6, Label7}, {Label9, Label10}, {Label8, Label5}};
    int row = 0;
    for (const auto &[caption, link] : pairs) {
        rows->addWidget(caption, row, 0);
        // The row moves on here, after the caption has used it, so a caption and its link share
        // one row.
        rows->addWidget(link, row++, 1);
    }
    // The links take the spare width, which keeps the captions in a narrow column.
    rows->setColumnStretch(1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Image2);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto *group = new QVBoxLayout(GroupBox2);
    group->addLayout(rows);
    group->addStretch(1);
    group->addLayout(bottom);
    auto *tab = new QVBoxLayout(TabSheet1);
    tab->setContentsMargins(8, 8, 8, 8);
    tab->addWidget(GroupBox2);
}

void TfrmAlearoAbout::buildCreditsTab()
{
    GroupBox1 = named(new vcl::TGroupBox, "GroupBox1");
    Label3 = plain("Label3", padded("Quotery", 11));
    Label11 = ui::linkLabel("Label11", quoterySite());
    Label12 = plain("Label12", padded("BrainyQuote", 4));
    Label13 = ui::linkLabel("Label13", brainyQuoteSite());
    auto *rows = new QGridLayout(GroupBox1);
    rows->setVerticalSpacing(8);
    rows->addWidget(Label3, 0, 0);
    rows->addWidget(Label11, 0, 1);
    rows->addWidget(Label12, 1, 0);
    rows->addWidget(Label13, 1, 1);
    rows->setColumnStretch(1, 1);
    // Row 2 is empty and takes the spare height, pushing the two credits to the top.
    rows->setRowStretch(2, 1);
    auto *tab = new QVBoxLayout(TabSheet2);
    tab->setContentsMargins(8, 8, 8, 8);
    tab->addWidget(GroupBox1);
}

QWidget *TfrmAlearoAbout::buildBar()
{
    auto *bar = new QWidget;
    bar->setFixedHeight(36);
    Shape1 = named(new vcl::TShape, "Shape1");
    Shape1->setBrushColor(alearo::ui::kHeaderColour);
    Shape1->setPenColor(QColor(0x5D, 0x5D, 0x5D));
    FB28 = sharePicture("FB28", art::Mark::People, QColor(0x3B, 0x59, 0x98), facebookPage());
    Image3 = sharePicture("Image3", art::Mark::Share, QColor(0x3B, 0x59, 0x98), aboutFacebookShare());
    Image4 = sharePicture("Image4", art::Mark::Bubble, QColor(0x1D, 0x9B, 0xD1), aboutTwitterStatus());
    Label4 = plain("Label4", notice());
    Label4->setFontColor(Qt::white);
    Label4->setAlignment(Qt::AlignCenter);
    QFont small = Label4->font();
    small.setPixelSize(11);
    Label4->setFont(small);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    for (vcl::TImage *picture : {FB28, Image3, Image4})
        row->addWidget(picture);
    // The notice takes the width left between the pictures and the blank space at the right end.
    row->addWidget(Label4, 1);
    // Balances the three pictures on the left, each 22 wide plus a spacing of 4, or 78 in all, so
    // the notice is centred in the whole bar.
    row->addSpacing(3 * 26);
    auto *layers = new QStackedLayout(bar);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->addWidget(content);
    layers->addWidget(Shape1);
    // As in buildGround, the pictures and the notice must stay above the coloured shape.
    content->raise();
    return bar;
}

void TfrmAlearoAbout::Label5Click22(vcl::TLabel *Sender)
{
    // The caption doubles as the address, so a label connected here must show the complete address
    // and not a friendly title.
    m_services.shell().openUrl(Sender->Caption(), 5);
}

void TfrmAlearoAbout::Image2Click22()
{
    // Nothing is taken back from the box; it serves to show the address under the message.
    m_services.dialogs().inputBox(QStringLiteral("Support Us"),
                                  QStringLiteral("If you want to support our Software Development, you can send a "
                                                 "Donation to Our BitCoin Address\r\rThanks!"),
                                  bitcoinAddress());
}

void TfrmAlearoAbout::Button1Click22()
{
    // Takes the same path as the title bar's close button.
    close();
}

} // namespace maker
