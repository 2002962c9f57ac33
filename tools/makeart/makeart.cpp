// Draws the picture files under resources/: the three hands of the rock-scissor-
// paper game as baseline JPEG files of 161 x 161 pixels (rcdata/), and the small
// arrows of the style sheet's combo and spin boxes as PNG files (style/). They are
// committed, so this only runs again when the pictures change, from the top of
// the repository:
//
//   cmake -S tools/makeart -B /tmp/makeart -G Ninja && cmake --build /tmp/makeart
//   QT_QPA_PLATFORM=offscreen /tmp/makeart/makeart resources

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <functional>

namespace {

const QColor outlineColour(0x8C, 0x52, 0x30);
const QColor creaseColour(0xC2, 0x84, 0x5C);
const QColor skinLight(0xFD, 0xDD, 0xBE);
const QColor skinMid(0xF6, 0xC9, 0x9E);
const QColor skinDark(0xE2, 0xA5, 0x78);
const qreal outlineWidth = 2.4;

// A finger, or the thumb: a capsule that grows from its base at an angle from
// straight up (positive leans right).
struct Digit
{
    QPointF base;
    qreal angle;
    qreal length;
    qreal width;

    QPointF along() const
    {
        const qreal a = qDegreesToRadians(angle);
        return {qSin(a), -qCos(a)};
    }
    QPointF across() const { return {-along().y(), along().x()}; }

    // t runs from the base (0) to the tip (1), s from one side (-1) to the other (1).
    QPointF at(qreal t, qreal s) const
    {
        return base + along() * (t * length) + across() * (s * width / 2);
    }

    QTransform frame() const
    {
        QTransform t;
        t.translate(base.x(), base.y());
        t.rotate(angle);
        return t;
    }

    QPainterPath shape() const
    {
        QPainterPath p;
        p.addRoundedRect(QRectF(-width / 2, -length, width, length + width / 2), width / 2,
                         width / 2);
        return frame().map(p);
    }

    // Lighter along the middle, darker at the sides: reads as a rounded finger.
    QBrush shading() const
    {
        QLinearGradient g(at(0.5, -1), at(0.5, 1));
        g.setColorAt(0.0, skinDark);
        g.setColorAt(0.35, skinLight);
        g.setColorAt(1.0, skinDark);
        return g;
    }
};

struct Part
{
    QPainterPath shape;
    QBrush brush;
};

QPainterPath roundedRect(const QRectF &r, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QBrush bodyShading(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, skinDark);
    g.setColorAt(0.3, skinMid);
    g.setColorAt(0.55, skinLight);
    g.setColorAt(1.0, skinDark);
    return g;
}

class Hand
{
public:
    explicit Hand(QPainter &p) : m_p(p) {}

    void add(const QPainterPath &shape, const QBrush &brush) { m_parts.append({shape, brush}); }
    void add(const Digit &d) { add(d.shape(), d.shading()); }

    // The outline goes all round the union of the parts: each part is stroked
    // twice as wide as the outline, then all parts are filled over the strokes,
    // which hides every line inside the hand.
    void paint()
    {
        QPen pen(outlineColour, outlineWidth * 2);
        pen.setJoinStyle(Qt::RoundJoin);
        m_p.setBrush(Qt::NoBrush);
        m_p.setPen(pen);
        for (const Part &part : m_parts)
            m_p.drawPath(part.shape);
        m_p.setPen(Qt::NoPen);
        for (const Part &part : m_parts) {
            m_p.setBrush(part.brush);
            m_p.drawPath(part.shape);
        }
    }

    // A part laid over the hand with its own outline, like a thumb across a fist.
    void over(const QPainterPath &shape, const QBrush &brush)
    {
        m_p.setPen(QPen(outlineColour, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.setBrush(brush);
        m_p.drawPath(shape);
    }

    void crease(const QPointF &a, const QPointF &control, const QPointF &b, qreal width = 1.3)
    {
        QPainterPath p(a);
        p.quadTo(control, b);
        m_p.setPen(QPen(creaseColour, width, Qt::SolidLine, Qt::RoundCap));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPath(p);
    }

    // The nail near the tip, seen from the back of the finger.
    void nail(const Digit &d, qreal fromTip = 0.0)
    {
        const qreal w = d.width * 0.62;
        const qreal h = d.width * 0.62;
        QPainterPath n;
        n.addRoundedRect(QRectF(-w / 2, -d.length + d.width * 0.12 + fromTip, w, h), w * 0.45, w * 0.45);
        m_p.setPen(QPen(creaseColour, 1.1));
        QLinearGradient g(d.at(0.9, -0.6), d.at(0.9, 0.6));
        g.setColorAt(0.0, QColor(0xF4, 0xC8, 0xB8));
        g.setColorAt(0.4, QColor(0xFF, 0xEE, 0xE6));
        g.setColorAt(1.0, QColor(0xEE, 0xBC, 0xAA));
        m_p.setBrush(g);
        m_p.drawPath(d.frame().map(n));
    }

    // Knuckle creases across a finger, at a fraction of its length.
    void knuckle(const Digit &d, qreal t, qreal bow = 0.08)
    {
        crease(d.at(t, -0.5), d.at(t - bow, 0.0), d.at(t, 0.5));
    }

private:
    QPainter &m_p;
    QList<Part> m_parts;
};

// The blue cuff of a sleeve finishes the hand at the bottom of the picture.
void drawCuff(QPainter &p, qreal left, qreal right, qreal top)
{
    const QRectF cuff(left, top, right - left, 161 - top + 4);
    QLinearGradient g(cuff.topLeft(), cuff.topRight());
    g.setColorAt(0.0, QColor(0x1D, 0x40, 0x78));
    g.setColorAt(0.45, QColor(0x3A, 0x6C, 0xB8));
    g.setColorAt(1.0, QColor(0x1D, 0x40, 0x78));
    p.setPen(QPen(QColor(0x16, 0x30, 0x5C), outlineWidth));
    p.setBrush(g);
    p.drawRoundedRect(cuff, 4, 4);
    p.setPen(QPen(QColor(0xA9, 0xC2, 0xE8), 2.0));
    p.drawLine(QPointF(left + 3, top + 6), QPointF(right - 3, top + 6));
}

void drawPaper(QPainter &p)
{
    Hand hand(p);
    const Digit thumb{{58, 118}, -52, 40, 18};
    const Digit index{{62, 86}, -9, 56, 15.5};
    const Digit middle{{78, 82}, -1, 63, 16};
    const Digit ring{{93, 84}, 8, 58, 15.5};
    const Digit little{{106, 93}, 18, 44, 13.5};
    const QRectF palm(50, 74, 64, 74);
    hand.add(thumb);
    for (const Digit &d : {index, middle, ring, little})
        hand.add(d);
    hand.add(roundedRect(palm, 22), bodyShading(palm));
    hand.add(roundedRect(QRectF(62, 120, 40, 38), 6), bodyShading(palm));
    hand.paint();
    for (const Digit &d : {index, middle, ring, little}) {
        hand.knuckle(d, 0.42);
        hand.knuckle(d, 0.7, 0.05);
        hand.nail(d);
    }
    hand.knuckle(thumb, 0.55);
    hand.nail(thumb);
    // Knuckles on the back of the hand.
    hand.crease({66, 96}, {71, 93}, {74, 96}, 1.1);
    hand.crease({81, 94}, {86, 91}, {89, 94}, 1.1);
    hand.crease({96, 96}, {100, 93}, {103, 97}, 1.1);
    drawCuff(p, 56, 108, 142);
}

void drawScissor(QPainter &p)
{
    Hand hand(p);
    const Digit index{{68, 78}, -15, 62, 16};
    const Digit middle{{86, 76}, 13, 66, 16.5};
    const QRectF palm(46, 66, 76, 76);
    hand.add(index);
    hand.add(middle);
    hand.add(roundedRect(palm, 24), bodyShading(palm));
    hand.add(roundedRect(QRectF(60, 118, 44, 40), 6), bodyShading(palm));
    hand.paint();
    for (const Digit &d : {index, middle}) {
        hand.knuckle(d, 0.4);
        hand.knuckle(d, 0.68, 0.05);
        hand.nail(d);
    }
    // The ring and little fingers folded into the palm.
    for (int i = 0; i < 2; ++i) {
        const QRectF bent(86 + i * 17.5, 70 + i * 4, 17.5, 34 - i * 3);
        hand.over(roundedRect(bent, 8.5), bodyShading(bent));
        hand.crease(bent.topLeft() + QPointF(4, bent.height() * 0.55),
                    bent.topLeft() + QPointF(bent.width() / 2, bent.height() * 0.62),
                    bent.topRight() + QPointF(-4, bent.height() * 0.55));
    }
    // The thumb lies across them.
    const Digit thumb{{44, 106}, 78, 58, 18};
    hand.over(thumb.shape(), thumb.shading());
    hand.knuckle(thumb, 0.52);
    hand.nail(thumb);
    hand.crease({72, 86}, {75, 83}, {79, 86}, 1.1);
    drawCuff(p, 54, 110, 142);
}

void drawRock(QPainter &p)
{
    Hand hand(p);
    const QRectF fist(36, 44, 90, 90);
    hand.add(roundedRect(fist, 26), bodyShading(fist));
    hand.add(roundedRect(QRectF(58, 118, 46, 40), 6), bodyShading(fist));
    hand.paint();
    // Four fingers curled towards the viewer: the upper row shows the knuckles,
    // the lower row the folded middle joints.
    const qreal left = 40, width = 20.5;
    for (int i = 0; i < 4; ++i) {
        const qreal x = left + i * width;
        const qreal top = 46 + (i == 0 || i == 3 ? 5 : 0);
        const QRectF finger(x, top, width, 64 - (top - 46));
        hand.over(roundedRect(finger, 9.5), bodyShading(finger));
        hand.crease({x + 4, top + 26}, {x + width / 2, top + 30}, {x + width - 4, top + 26});
        hand.crease({x + 6, top + 9}, {x + width / 2, top + 6}, {x + width - 6, top + 9}, 1.1);
    }
    const Digit thumb{{40, 113}, 80, 60, 21};
    hand.over(thumb.shape(), thumb.shading());
    hand.knuckle(thumb, 0.5);
    hand.nail(thumb);
    drawCuff(p, 54, 108, 142);
}

// A small solid triangle pointing up or down, at 1x and 2x for high-DPI screens.
bool writeArrow(const QString &folder, const QString &name, bool up, const QColor &colour)
{
    for (int scale : {1, 2}) {
        QImage image(9 * scale, 6 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const QPolygonF down({QPointF(0.5, 1), QPointF(8.5, 1), QPointF(4.5, 5.5)});
        const QPolygonF upward({QPointF(0.5, 5), QPointF(8.5, 5), QPointF(4.5, 0.5)});
        p.drawPolygon(up ? upward : down);
        p.end();
        const QString file = name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        QImageWriter writer(QDir(folder).filePath(file), "png");
        if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
            QTextStream(stderr) << writer.fileName() << ": " << writer.errorString() << '\n';
            return false;
        }
    }
    return true;
}

bool writePicture(const QString &folder, const QString &name, const std::function<void(QPainter &)> &draw)
{
    QImage image(161, 161, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    QImageWriter writer(QDir(folder).filePath(name + QStringLiteral(".jpg")), "jpg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (writer.write(image))
        return true;
    QTextStream(stderr) << writer.fileName() << ": " << writer.errorString() << '\n';
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir resources(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources"));
    const QString rcdata = resources.filePath(QStringLiteral("rcdata"));
    const QString style = resources.filePath(QStringLiteral("style"));
    const QColor arrow(0x55, 0x55, 0x55);
    const QColor arrowOff(0xB5, 0xB5, 0xB5);
    const bool ok = writePicture(rcdata, QStringLiteral("ROCK"), drawRock)
                    && writePicture(rcdata, QStringLiteral("PAPER"), drawPaper)
                    && writePicture(rcdata, QStringLiteral("SCISSOR"), drawScissor)
                    && writeArrow(style, QStringLiteral("arrow-down"), false, arrow)
                    && writeArrow(style, QStringLiteral("arrow-up"), true, arrow)
                    && writeArrow(style, QStringLiteral("arrow-down-off"), false, arrowOff)
                    && writeArrow(style, QStringLiteral("arrow-up-off"), true, arrowOff);
    return ok ? 0 : 1;
}
