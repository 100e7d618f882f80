/*
 * Picks the mandala card of each question: practice walks the counter through cards 1-10 in turn,
 * lessons draw from a range set by the lesson, and a card equal to the one in `used` is drawn
 * again.
 */
#include "exercises/kinds/logic/mandala_pick.h"

#include "platform/random.h"

namespace morva {

int MandalaCounterCard(intptr_t counter) { return counter >= 1 && counter <= 10 ? int(counter) : 1; }

int ChooseMandalaCard(bool practice, intptr_t* counter, int lesson, QString* used) {
  // "10," gives 10; without a trailing comma `last` is 0, which no card equals.
  const int last = used->endsWith(QLatin1Char(',')) ? used->chopped(1).toInt() : 0;
  int n = 0;
  do {
    // In practice a repeat also moves the counter: counter 3 with last 3 takes 3, sets 4, then
    // takes 4 and sets 5.
    if (practice) {
      n = MandalaCounterCard(*counter);
      *counter = n % 10 + 1;
    } else if (lesson >= 0 && lesson <= 14) {
      n = Random(4) + 1;
    } else {
      n = Random(6) + 5;
    }
  } while (n == last);
  *used = QString::number(n) + QLatin1Char(',');
  return n;
}

}  // namespace morva
