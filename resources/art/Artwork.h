#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The program's own artwork, drawn in code so that every face looks the same on
// every machine. Every function gives a fresh image; a request outside the range
// of faces gives a null image, which paints as nothing.
namespace art {

inline constexpr QSize cardSize{73, 98};
inline constexpr QSize dieSize{98, 102};
inline constexpr QSize coinSize{120, 118};

// The colour around a die that the die pictures treat as transparent.
inline constexpr QRgb dieKey = 0xFFFF00FF;

// Card 1 to 52: clubs, spades, hearts, diamonds, each ace to king.
// Transparent outside the rounded corners.
QImage cardFace(int card);

// 1 to 6 pips on a key-coloured ground; every pixel is either exactly dieKey or
// part of the die, so keying out the ground leaves no fringe.
QImage dieFace(int pips);

// The head or the tail side of the coin, on white.
QImage coinFace(bool head);

// The program's picture, size x size, transparent around it.
QImage programIcon(int size);

enum class Glyph {
    About,
    Home,
    Update,
    Support,
    Card,
    Coin,
    Color,
    DateTime,
    Dice,
    Number,
    Word,
    List,
    LoadFile,
    Paste,
    Copy,
    Add,          // a plus
    Remove,       // a minus
    Rename,       // a pencil
    AddPicture,   // a picture with a plus
    RemovePicture,// a picture with a minus
};

// A flat line icon in one colour on a transparent ground.
QImage glyph(Glyph g, int size, const QColor &colour);

// The ground of the catalogue icons.
inline constexpr QRgb kFuchsia = 0xFFFF00FF;
inline constexpr int softwareIconCount = 22;

// Catalogue icon 0 to 21, 48 x 48: every pixel is either exactly kFuchsia or
// opaque, so keying out the ground leaves no fringe. Icon 0 is the program's own.
QImage softwareIcon(int index);

// One star of a rating, size x size, transparent around it.
QImage ratingStar(int size);

// A rounded rectangle in `fill` with white bold text: the service pictures.
QImage badge(const QString &text, const QColor &fill, QSize size, int pixels);

// A rounded square in `fill` with a white mark, size x size.
enum class Mark { Web, People, Bubble, Plus, Share, Coin, Info, Download };
QImage markTile(Mark mark, const QColor &fill, int size);

// The about box's logo: a yellow cube marked with question marks.
QImage questionCube(int size);

// Registers the compiled-in resources (":/rcdata/ROCK", ":/style/alearo.qss", ...);
// the library is static, so main() has to call this once before using them.
void initResources();

} // namespace art
