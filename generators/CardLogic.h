#pragma once

#include "pageparts/Random.h"

#include <QStringList>
#include <QVector>

namespace alearo {

constexpr int kDeckSize = 52;

// "1" to "52" in ascending order.
QStringList freshDeck();

// One tick of a deal of `count` cards. A single card is drawn from all 52 and
// leaves the deck alone; two or more are drawn from the deck after one reseed,
// and on the last tick each dealt line leaves the deck before the next draw,
// so the cards that stand all differ.
QVector<int> dealTick(QStringList &deck, int count, bool lastTick, Random &random);

} // namespace alearo
