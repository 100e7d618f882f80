// Which mandala card a question shows, without widgets.
#pragma once

#include <QString>
#include <cstdint>

namespace morva {

// The practice counter as a card number: 1..10 as it is, anything else (0 in a new window) card 1.
int MandalaCounterCard(intptr_t counter);
// The card of the next question. Practice takes the counter's card and moves the counter on to the
// next card in turn (10 → 1); a lesson draws cards 1-4 in lessons 1-15 (index 0-14) and 5-10 otherwise.
// The card held in `used` ("n,") is never taken twice running. `used` then holds the card taken.
int ChooseMandalaCard(bool practice, intptr_t* counter, int lesson, QString* used);

}  // namespace morva
