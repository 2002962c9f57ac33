// Drives the running program on an X display as a person would: waits for
// its window, clicks, takes a screenshot, closes the window from its frame.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "tests/e2e/XSession.h"

#include <cstdlib>
#include <cstdio>

using namespace xsession;

namespace {

// The results panel of a count page, in window coordinates.
const QRect kPanel(209, 131, 601, 373);

QImage grabWindow(Window w, int x, int y)
{
    (void)w;
    Window root = DefaultRootWindow(display);
    XImage *image = XGetImage(display, root, x, y, 835, 608, AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(835, 608, QImage::Format_RGB32);
    for (int row = 0; row < 608; ++row)
        for (int column = 0; column < 835; ++column)
            out.setPixel(column, row, 0xFF000000u | XGetPixel(image, column, row));
    XDestroyImage(image);
    return out;
}

// How many pixels of the panel are near `colour`.
int pixelsNear(const QImage &shot, QColor colour, int tolerance = 40)
{
    int count = 0;
    for (int y = kPanel.top(); y <= kPanel.bottom(); ++y)
        for (int x = kPanel.left(); x <= kPanel.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

QImage panelOf(const QImage &shot)
{
    return shot.copy(kPanel);
}

} // namespace

// e2e_driver <folder for screenshots>
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_driver <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");
    const Window window = openProgramWindow();
    if (!window)
        return 1;

    const auto [x, y] = originOf(window);
    std::printf("window at %d,%d\n", x, y);
    auto shot = [&](const char *name) {
        const QImage image = grabWindow(window, x, y);
        image.save(folder + QLatin1String(name));
        return image;
    };
    const QColor numberBlue(0x28, 0x55, 0x9C);
    const QColor pip(0x1E, 0x1E, 0x1E);

    // No window manager runs here: the window has to take the focus itself
    // for its first activation to paint the cards.
    const QImage start = shot("start.png");
    const int panelPixels = kPanel.width() * kPanel.height();
    check(panelPixels - pixelsNear(start, Qt::white, 30) > 3000, "the Card page opens with its cards painted");

    click(x + 50, y + 350); // the side-menu button "Dice"
    sleepMs(400);
    const QImage dice = shot("dice.png");
    check(panelOf(dice) != panelOf(start), "Dice leaves the Card page");
    check(pixelsNear(dice, pip) > 200 && pixelsNear(dice, numberBlue, 10) == 0, "Dice shows dice");

    // Two dice may land on the faces they showed; three throws cannot all.
    QImage thrown;
    for (int i = 0; i < 3; ++i) {
        click(x + 509, y + 545); // RANDOMIZE
        sleepMs(1200);           // the roll lasts half a second
        thrown = shot("dice-thrown.png");
        if (panelOf(thrown) != panelOf(dice))
            break;
    }
    check(panelOf(thrown) != panelOf(dice), "RANDOMIZE throws the dice anew");
    check(pixelsNear(thrown, pip) > 200, "the thrown dice are dice");

    click(x + 134, y + 350); // the side-menu button "Number"
    sleepMs(400);
    const QImage number = shot("number.png");
    check(pixelsNear(number, numberBlue, 10) > 500, "Number shows a number");
    click(x + 509, y + 545);
    sleepMs(1200);
    const QImage drawn = shot("number-drawn.png");
    check(pixelsNear(drawn, numberBlue, 10) > 500, "RANDOMIZE draws a number");

    // "MORE " reads the quote archive that the build put beside the program;
    // the Quote tab stays blank until ">" shows the next quote.
    click(x + 89, y + 486);
    sleepMs(400);
    const QImage more = shot("more.png");
    check(panelOf(more) != panelOf(drawn), "MORE shows the More Random page");
    check(pixelsNear(more, Qt::black, 150) < 50, "the Quote tab starts blank");
    click(x + 657, y + 503); // ">"
    sleepMs(400);
    const QImage quote = shot("quote.png");
    check(pixelsNear(quote, Qt::black, 150) > 300, "> shows a quote from the shipped archive");

    // The header's update button opens the checker; its close box ends it
    // without a check, so nothing is asked of any server.
    click(x + 806, y + 35);
    const Window checker = waitForWindow("Update Checker");
    check(checker != 0, "the header's update button opens the update checker");
    if (checker) {
        sleepMs(400);
        check(panelOf(shot("update.png")) != panelOf(drawn), "the update checker shows over the window");
        requestClose(checker);
        check(waitUntilGone("Update Checker"), "its close box closes the update checker");
    }

    // The maker pages: the catalogue with its rating stars, the support page
    // with its green title, and the contributor list it leads to.
    const QColor starGold(0xFF, 0xC1, 0x2E), supportGreen(0x36, 0x9E, 0x3C);
    click(x + 90, y + 537); // the side-menu button "MORE Software"
    sleepMs(400);
    const QImage software = shot("more-software.png");
    check(pixelsNear(software, starGold, 30) > 300, "MORE Software lists programs with their ratings");
    click(x + 90, y + 112); // the side-menu button "Support Us!"
    sleepMs(400);
    const QImage support = shot("support.png");
    check(pixelsNear(support, supportGreen, 30) > 300 && pixelsNear(support, starGold, 30) == 0,
          "Support Us! shows the support page");
    click(x + 744, y + 557); // "Contributor List"
    sleepMs(400);
    const QImage contributors = shot("contributors.png");
    check(panelOf(contributors) != panelOf(support), "Contributor List opens the contributor page");
    click(x + 737, y + 562); // "How to Support Us?"
    sleepMs(400);
    check(panelOf(shot("support-again.png")) == panelOf(support), "How to Support Us? leads back");

    // A picture of every page, for the README: each side-menu button in turn,
    // and the tabs of "More Random".
    struct Page { const char *file; int x, y; };
    const Page pages[] = {
        {"page-card.png", 49, 198},     {"page-coin.png", 134, 198},     {"page-color.png", 49, 274},
        {"page-datetime.png", 134, 274}, {"page-dice.png", 49, 350},      {"page-number.png", 134, 350},
        {"page-word.png", 49, 426},      {"page-list.png", 134, 426},     {"page-more-quote.png", 90, 486},
        {"page-more-password.png", 233, 89}, {"page-more-rps.png", 419, 89}, {"page-support.png", 90, 113},
        {"page-more-software.png", 90, 537},
    };
    QImage previous = drawn;
    for (const Page &page : pages) {
        click(x + page.x, y + page.y);
        sleepMs(400);
        const QImage image = shot(page.file);
        check(image != previous, page.file);
        previous = image;
    }

    requestClose(window);
    XCloseDisplay(display);
    return failures == 0 ? 0 : 1;
}
