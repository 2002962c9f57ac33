/*
 * Draws random lines for one tick of the word roll and tells whether the list can fill the labels.
 */
#include "generators/WordLogic.h"

#include "pageparts/Random.h"

#include <cstdint>
#include <limits>

namespace alearo {

bool enoughLinesForWords(qsizetype lineCount, int wordCount)
{
    return lineCount >= wordCount;
}

QStringList drawWords(Random &rng, QStringList &working, int wordCount, bool finalTick,
                      QStringList *userList)
{
    QStringList words;
    rng.randomize();
    for (int label = 0; label < wordCount; ++label) {
        if (working.isEmpty()
            || working.size() > std::numeric_limits<std::int32_t>::max())
            break;
        const qsizetype i = rng.range(0, static_cast<std::int32_t>(working.size()));
        words.append(working.at(i));
        if (finalTick) {
            // With A, B, C, D left, drawing position 1 twice gives B, then C: a removal moves the
            // later lines down in both lists.
            working.removeAt(i);
            if (userList && i < userList->size())
                userList->removeAt(i);
        }
    }
    return words;
}

} // namespace alearo
