/*
 * Holds the program's single set of course hooks, which is created on the first call to Events().
 */
#include "course/course_events.h"

namespace morva {

CourseEvents& Events() {
  static CourseEvents events;
  return events;
}

}  // namespace morva
