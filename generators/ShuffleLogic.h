#pragma once

#include <QStringList>

namespace alearo {

class Random;

// Puts the lines into a random order in place (Fisher-Yates): from the last
// position down to 1, each line swaps with one drawn from the positions up to
// and including its own, all drawn after one reseed. Lines move whole; blank and repeated
// lines are shuffled like any other.
void shuffleLines(QStringList &lines, Random &rng);

} // namespace alearo
