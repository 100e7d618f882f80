// Scores of the course items: the full score and points per question of every item, the result titles
// of the exercise kinds, and the result request to the web service.
#pragma once

#include <QString>

namespace morva {

// Item 1-18: exercise kinds; 19: unused; 20-22: reading modes 1-3; 23: free reading. -1: the kind the
// exercise window is running. Returns the full score and writes the points per question; any other
// number returns 0 and leaves pointsText unchanged.
int GetExerciseQuota(QString& pointsText, int kind);
// The short title of a kind on the score card and in the upload ("舒尔特表"); empty outside 1-18.
QString ResultTitle(int kind);
// Sends a lesson's three totals with the item's title to the web service ("lession_info.asp"); every
// value is percent-encoded here and numbers use "." whatever the locale. True when the service answered
// without "error".
bool UploadLessonResult(int lessonIndex, float eyeScore, float methodScore, float selfUseScore, const QString& title);

}  // namespace morva
