#pragma once

#include "pageparts/Random.h"

#include <QString>

namespace alearo {

enum CoinFace { Head = 1, Tail = 2 };

// Reseeds, then draws 1 (head) or 2 (tail).
int tossCoin(Random &random);
QString coinWord(int face);

} // namespace alearo
