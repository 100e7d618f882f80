// The paced reading modes without widgets: which routine a mode runs for a lesson, its unit, step time
// and beat, the steps of an article (what each shows and lights), and the clock that gives every step
// an absolute due time from the start of the article.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace morva {

enum class Routine { None, LineByHalves, LineOneInMiddle, LineTwoInMiddle, VerticalOneLine, VerticalTwoLines, Area, Free };

// The routine of mode 1-4 for a lesson index (-1, no lesson, counts as below 2).
Routine RoutineFor(int mode, int lesson);

enum class Beat { None, Effect, MediaPlayer };

struct RoutineSettings {
  int mode = 0;            // the mode whose loops it runs
  int unitNumerator = 1;   // unit = numerator / denominator lines a step
  int unitDenominator = 1;
  int stepOffsetMs = 40;   // taken off each step
  bool joinParagraphs = false;  // the article read as one paragraph
  bool middleRows = false;      // the unit alone in the middle of the box, else whole pages
  int beatBelowLesson = 0;      // beat on every step while the lesson index is below this
  Beat beat = Beat::None;
};
RoutineSettings SettingsOf(Routine routine);

// The characters the time budget counts: `words` when it is a whole number above 0, else the text's
// own length (each line break counting two).
int ArticleChars(const QString& words, const QString& text);
// Milliseconds the article may take: chars / speed * 60 * 1000. A speed of 0 or less counts as one
// character a minute.
double TimeBudgetMs(int chars, double speedPerMinute);
// Milliseconds a unit stays lit: trunc(unit * T / N) - offset, never below 0 (0 when N is 0).
int StepTimeMs(const RoutineSettings& settings, double budgetMs, int lineCount);

// One step of a paced article: the rows the box shows, and the characters lit from (row, column) up to
// (endRow, endColumn). An unlit step (an empty line, the empty half of a short line) has row = -1.
struct PacedStep {
  int page = 0;  // index into PacedArticle::pages
  int row = -1, column = 0, endRow = -1, endColumn = 0;
  bool turnsPage = false;  // the first step of a new page
};
struct PacedArticle {
  std::vector<QStringList> pages;
  std::vector<PacedStep> steps;
};
// The steps of an article already broken into display lines, for a box of linesPerPage rows.
PacedArticle PacedSteps(Routine routine, const QStringList& lines, int linesPerPage);

// Due times of a paced article on one clock: step i is due at start + (i + 1) * step + the time spent
// paused so far, so drawing costs never add up into drift.
class PaceClock {
 public:
  PaceClock(uint64_t startMs, int stepMs) : start_(startMs), step_(stepMs < 0 ? 0 : stepMs) {}
  uint64_t DueOf(int stepIndex) const { return start_ + uint64_t(stepIndex + 1) * step_ + paused_; }
  void Paused(uint64_t fromMs, uint64_t toMs) { paused_ += toMs > fromMs ? toMs - fromMs : 0; }

 private:
  uint64_t start_;
  uint64_t step_;
  uint64_t paused_ = 0;
};

}  // namespace morva
