#pragma once

#include "pageparts/Random.h"

#include <QString>

#include <optional>

namespace alearo::wallpaper {

// One pick of RANDOMIZE or a rotation tick over n pictures, with `last` the
// position set last (-1 for none). Never the last position again where
// there is another; two pictures alternate strictly after the first pick;
// one picture is picked again; none gives nothing. Never loops.
std::optional<int> pickPosition(int n, int last, Random &random);

// The timer's interval in milliseconds for the value of spInterval. A
// negative value gives 0 (no ticks); a large one is held to what the timer
// can wait.
int rotationInterval(int seconds);

// SpeedButton1's caption and font colour (a Windows colour number: blue,
// green, red from the high byte down) for its state.
QString rotationCaption(bool down);
int rotationFontColor(bool down);

} // namespace alearo::wallpaper
