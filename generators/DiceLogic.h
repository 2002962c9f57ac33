#pragma once

#include "generators/Random.h"

#include <QVector>

namespace alearo {

// One throw of `count` dice (1..4), faces 1..6. The generator is reseeded
// before the first die and again before the second (one or two dice) or the
// third (three or four dice).
QVector<int> throwDice(int count, Random &random);

} // namespace alearo
