#pragma once

#include <QString>
#include <QtGlobal>

namespace alearo {

class Random;

// A colour value keeps red in the lowest byte, green in the second and blue
// in the third: R + 256 * G + 65536 * B.
quint32 colorValue(int red, int green, int blue);

struct RgbChannels
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

RgbChannels channelsOf(quint32 color);

// Two upper-case hex digits per channel, the top byte ignored.
QString ColorToHexRGB(quint32 color); // RRGGBB
QString ColorToHexBGR(quint32 color); // BBGGRR

struct ColorNotations
{
    QString cpp;    // "0x" + BBGGRR
    QString delphi; // "$00" + BBGGRR
    QString html;   // "#" + RRGGBB
    QString vb;     // "&H" + BBGGRR + "&"
};

ColorNotations colorNotations(quint32 color);

struct ChannelRange
{
    int min = 0;
    int max = 255;
};

// A range whose maximum lies below its minimum, with the two swapped, so the
// page can show the user the range put right. Equal values stay.
ChannelRange fixChannelRange(ChannelRange range);

// One reseed, then red, green and blue: each a range draw from the channel's
// minimum to its maximum, both included. The ranges are fixed as
// fixChannelRange does and kept within 0 to 255 first.
RgbChannels drawColor(Random &rng, ChannelRange red, ChannelRange green, ChannelRange blue);

} // namespace alearo
