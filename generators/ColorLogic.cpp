/*
 * Packs, unpacks and formats colour values and draws random ones channel by channel. Values are
 * masked to one byte per channel on the way in and out, so stray higher bits never reach a
 * neighbouring channel or the text.
 */
#include "generators/ColorLogic.h"

#include "pageparts/Random.h"

#include <algorithm>
#include <utility>

namespace alearo {

namespace {

QString hexByte(quint32 value)
{
    // The mask lets callers pass a shifted colour as it is, and the padding keeps two digits: 5
    // gives "05".
    return QString::number(value & 0xFFu, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int drawChannel(Random &rng, ChannelRange range)
{
    // Ordering comes before clamping, so low cannot exceed high. The generator's upper bound is
    // exclusive, hence high + 1: 0 to 255 becomes range(0, 256).
    range = fixChannelRange(range);
    const int low = std::clamp(range.min, 0, 255);
    const int high = std::clamp(range.max, 0, 255);
    return rng.range(low, high + 1);
}

} // namespace

quint32 colorValue(int red, int green, int blue)
{
    return (static_cast<quint32>(red) & 0xFFu) | ((static_cast<quint32>(green) & 0xFFu) << 8)
        | ((static_cast<quint32>(blue) & 0xFFu) << 16);
}

RgbChannels channelsOf(quint32 color)
{
    return {static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
            static_cast<int>((color >> 16) & 0xFFu)};
}

QString ColorToHexRGB(quint32 color)
{
    return hexByte(color) + hexByte(color >> 8) + hexByte(color >> 16);
}

QString ColorToHexBGR(quint32 color)
{
    return hexByte(color >> 16) + hexByte(color >> 8) + hexByte(color);
}

ColorNotations colorNotations(quint32 color)
{
    // Pure red, value 255, gives 0x0000FF, $000000FF, #FF0000 and &H0000FF&.
    const QString bgr = ColorToHexBGR(color);
    return {QStringLiteral("0x") + bgr, QStringLiteral("$00") + bgr,
            QStringLiteral("#") + ColorToHexRGB(color), QStringLiteral("&H") + bgr + QLatin1Char('&')};
}

ChannelRange fixChannelRange(ChannelRange range)
{
    if (range.max < range.min)
        std::swap(range.min, range.max);
    return range;
}

RgbChannels drawColor(Random &rng, ChannelRange red, ChannelRange green, ChannelRange blue)
{
    // One reseed for the three channels, as for the dice: neighbouring seeds
    // would link the channels.
    rng.randomize();
    RgbChannels drawn;
    drawn.red = drawChannel(rng, red);
    drawn.green = drawChannel(rng, green);
    drawn.blue = drawChannel(rng, blue);
    return drawn;
}

} // namespace alearo
