/*
 * Builds the wallpaper rotation controls and turns button clicks, timer ticks and double clicks
 * into calls of SetWallpaper. RANDOMIZE and the timer share pick(), which draws a position among
 * the named pictures, while a double click takes the selected one. Both routes record the position
 * in LastWallpaper, so a random pick also avoids a picture just chosen by hand. The picture list
 * is reached only through the RotationPictures callbacks.
 */
#include "wallpaper/WallRotation.h"

#include "pageparts/PageUi.h"
#include "platform/vcl/Application.h"
#include "wallpaper/RotationLogic.h"
#include "wallpaper/WallpaperPage.h"

#include <QGridLayout>

namespace alearo {

namespace {

// A Windows colour number (blue, green, red from the high byte down).
QColor fromColorNumber(int number)
{
    // The low byte is red, the reverse of the usual RRGGBB order: 0xFF0000 gives QColor(0, 0,
    // 255), which is blue.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

} // namespace

WallRotation::WallRotation(PageContext context, QGridLayout *panel, RotationPictures pictures)
    : QObject(panel->parentWidget())
    , m_context(context)
    , m_pictures(std::move(pictures))
    , m_setter(context.services)
{
    // Must come before the connects, as it creates the controls they use.
    build(panel);
    connect(BitBtn21, &QAbstractButton::clicked, this, vcl::guarded([this] { RandomWall(); }));
    connect(SpeedButton1, &QAbstractButton::clicked, this, vcl::guarded([this] { SpeedButton1Click(); }));
    connect(spInterval, &vcl::TSpinEdit::OnChange, this, vcl::guarded([this] { spIntervalChange(); }));
    connect(BitBtn14, &QAbstractButton::clicked, this, &WallRotation::sendToTray);
    WCTimer->setOnTimer([this] { WCTimerTimer(); });
}

// The callbacks keep the view's pointer, not the page, so the view must outlive every pick. Only
// this constructor wires the double click; the other one knows no view.
WallRotation::WallRotation(PageContext context, WallpaperPage &page)
    : WallRotation(context, page.rotationLayout,
                   {[view = page.WPList] { return view->ImageCount(); },
                    [view = page.WPList](int k) { return view->ImageFileName(k); },
                    [view = page.WPList] { return view->SelectedImage(); }})
{
    connect(page.WPList, &platform::imaging::TImageEnMView::OnDblClick, this,
            vcl::guarded([this] { WPListDblClick(); }));
}

void WallRotation::build(QGridLayout *panel)
{
    Label60 = ui::label("Label60", QStringLiteral("Style : "), 12);
    cmbStyle = ui::named(new vcl::TComboBox({QStringLiteral("Center"), QStringLiteral("Tile"),
                                             QStringLiteral("Stretch"), QStringLiteral("(Auto Select)")}),
                         "cmbStyle");
    // The index goes to SetWallpaper as the style number, so the items must stay in the order of
    // wallpaper::Style; 3 is AutoSelect.
    cmbStyle->setCurrentIndex(3);
    BitBtn21 = ui::randomizeButton("BitBtn21", "header");
    BitBtn21->setMinimumSize(160, 36);
    SpeedButton1 = ui::plainButton("SpeedButton1", QString());
    SpeedButton1->setCheckable(true);
    SpeedButton1->setMinimumWidth(170);
    SpeedButton1->setFont(ui::tahoma(12, true));
    showToggleState();
    Label57 = ui::label("Label57", QStringLiteral("Interval : "), 12);
    spInterval = ui::named(new vcl::TSpinEdit(0, 3600, 15), "spInterval");
    spInterval->setMinimumWidth(70);
    Label58 = ui::label("Label58", QStringLiteral("Second(s)"), 12);
    // Matches the 15 seconds given to spInterval: spIntervalChange is not connected until build()
    // has returned, so the two values have to be kept equal by hand.
    WCTimer = ui::named(new vcl::TTimer(15000, this), "WCTimer");
    BitBtn14 = ui::plainButton("BitBtn14", QStringLiteral("Send to Tray"));
    BitBtn14->setMinimumWidth(110);

    auto *interval = new QHBoxLayout;
    interval->setSpacing(6);
    interval->addWidget(Label57);
    interval->addWidget(spInterval);
    interval->addWidget(Label58);
    interval->addStretch(1);
    auto *style = new QHBoxLayout;
    style->setSpacing(6);
    style->addWidget(Label60);
    style->addWidget(cmbStyle, 1);

    panel->addLayout(style, 0, 0);
    panel->addWidget(SpeedButton1, 0, 1);
    panel->addWidget(BitBtn21, 0, 2, 2, 1);
    panel->addWidget(BitBtn14, 1, 0, Qt::AlignLeft);
    panel->addLayout(interval, 1, 1);
    panel->setColumnStretch(0, 1);
    panel->setColumnStretch(1, 1);
}

int WallRotation::namedPictures() const
{
    // A load names each picture right after appending it; one appended but
    // not named yet is left out, and so is everything after it.
    const int count = m_pictures.count();
    // With names "a", "b", "" and "d" the result is 2, so only positions 0 and 1 can be drawn.
    int n = 0;
    while (n < count && !m_pictures.fileName(n).isEmpty())
        ++n;
    return n;
}

void WallRotation::pick()
{
    int &last = m_context.values.LastWallpaper;
    const std::optional<int> k = wallpaper::pickPosition(namedPictures(), last, m_context.random);
    if (!k)
        return;
    m_setter.SetWallpaper(m_pictures.fileName(*k), cmbStyle->currentIndex());
    // Recorded only after SetWallpaper returns: if it throws, the next pick still steers clear of
    // the earlier position.
    last = *k;
}

void WallRotation::RandomWall()
{
    pick();
}

void WallRotation::WCTimerTimer()
{
    pick();
}

void WallRotation::WPListDblClick()
{
    int &last = m_context.values.LastWallpaper;
    // Stored before the check and before the picture is set, unlike in pick(): with nothing
    // selected LastWallpaper becomes -1, and the next pick excludes no picture.
    last = m_pictures.selected();
    if (last == -1)
        return;
    m_setter.SetWallpaper(m_pictures.fileName(last), cmbStyle->currentIndex());
}

void WallRotation::SpeedButton1Click()
{
    // Qt flips a checkable button before it emits clicked, so isChecked() is already the new
    // state.
    WCTimer->setEnabled(SpeedButton1->isChecked());
    showToggleState();
}

void WallRotation::showToggleState()
{
    const bool down = SpeedButton1->isChecked();
    SpeedButton1->setText(wallpaper::rotationCaption(down));
    SpeedButton1->setStyleSheet(QStringLiteral("color: %1;").arg(fromColorNumber(wallpaper::rotationFontColor(down)).name()));
}

void WallRotation::spIntervalChange()
{
    WCTimer->setInterval(wallpaper::rotationInterval(spInterval->Value()));
}

} // namespace alearo
