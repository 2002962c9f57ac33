#pragma once

#include <QStringList>

namespace alearo {

class Random;

// The roll stops at its first tick, silently, while the user's list holds
// fewer lines than the words asked for.
bool enoughLinesForWords(qsizetype lineCount, int wordCount);

// One tick of the word roll: one reseed, then for each of `wordCount` labels
// a range draw over the working copy as it stands. On the final tick each
// pick leaves the working copy before the next label draws, so the words are
// different lines; with `userList` given, the same position leaves it too
// (the copy was taken from it, so both shrink in step). Returns the drawn
// words in label order; fewer than `wordCount` when the working copy runs
// out, which only happens if the user's list changed after the copy was
// taken.
QStringList drawWords(Random &rng, QStringList &working, int wordCount, bool finalTick,
                      QStringList *userList = nullptr);

} // namespace alearo
