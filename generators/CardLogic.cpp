/*
 * Draws the numbers for a card roll. The deck is a list of card numbers as text, owned by the
 * caller, and dealTick shortens it on the last tick.
 */
#include "generators/CardLogic.h"

namespace alearo {

QStringList freshDeck()
{
    QStringList deck;
    deck.reserve(kDeckSize);
    for (int card = 1; card <= kDeckSize; ++card)
        deck << QString::number(card);
    return deck;
}

QVector<int> dealTick(QStringList &deck, int count, bool lastTick, Random &random)
{
    random.randomize();
    if (count == 1)
        return {random.range(1, kDeckSize + 1)};
    QVector<int> cards;
    cards.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int line = random.below(int(deck.size()));
        // Five cards on the last tick draw from 52, 51, 50, 49 and 48 lines; earlier ticks may
        // repeat a card.
        cards << deck[line].toInt();
        if (lastTick)
            deck.removeAt(line);
    }
    return cards;
}

} // namespace alearo
