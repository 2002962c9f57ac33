#pragma once

#include "pageparts/Random.h"

#include <QVector>

namespace alearo {

// One throw of `count` dice (1..4), faces 1..6: one reseed, then one draw a
// die. Reseeds from a clock read in a tight loop give seeds a few tens of
// nanoseconds apart, whose first draws are linked, so the dice of one throw
// take the steps of one seed's sequence instead.
QVector<int> throwDice(int count, Random &random);

} // namespace alearo
