/*
 * Picks the next picture's position and turns the rotation settings into a timer interval, a
 * caption and a colour.
 */
#include "wallpaper/RotationLogic.h"

#include <algorithm>
#include <limits>

namespace alearo::wallpaper {

std::optional<int> pickPosition(int n, int last, Random &random)
{
    if (n <= 0)
        return std::nullopt;
    if (last == -1) {
        random.randomize();
        return random.range(0, n);
    }
    // A lone picture must return here, as the loop below could never find a different position.
    if (n == 1)
        return 0;
    if (n == 2)
        return last != 0 ? 0 : 1;
    random.randomize();
    int k;
    do {
        k = random.range(0, n);
    } while (k == last);
    return k;
}

int rotationInterval(int seconds)
{
    // Held to 2147483 seconds before multiplying, so the product, 2147483000 at most, fits an int.
    constexpr int kMaxSeconds = std::numeric_limits<int>::max() / 1000;
    return std::clamp(seconds, 0, kMaxSeconds) * 1000;
}

QString rotationCaption(bool down)
{
    return down ? QStringLiteral("Auto Randomize : ON") : QStringLiteral("Auto Randomize : OFF");
}

int rotationFontColor(bool down)
{
    return down ? 32768 : 255; // green 128; red 255
}

} // namespace alearo::wallpaper
