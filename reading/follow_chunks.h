// The follow reader's arithmetic without widgets: the run's text, the rows of each chunk, its time and
// where each of the four placements puts it.
#pragma once

#include <QPoint>
#include <QStringList>

namespace morva {

// The article without its CR LF pairs (lone CR or LF stay): paragraphs run on.
QString FollowText(const QString& article);

// Characters per row: chars div rows, but at least 1 so that a run always advances.
int CharsPerRow(int chars, int rows);

// The rows of the chunk that starts at pos (0-based); pos moves past what was taken. Rows beyond the
// end of the text are empty.
QStringList TakeChunk(const QString& text, int& pos, int chars, int rows);

// Time of a chunk in ms: 60000 / speed × (perRow × rows), truncated; 0 for a speed that is not positive.
int ChunkMs(int speed, int perRow, int rows);

enum class FollowMode { Flash = 0, Zigzag = 1, Trapezoid = 2, Vertical = 3 };

// Where the chunks go: the state of one run and the stage's size.
struct FollowPlacer {
  FollowMode mode = FollowMode::Flash;
  int stageWidth = 0;
  int stageHeight = 0;
  int corner = 0;
  int side = 0;
  int offset = 0;
  // The top-left of the next box of size w × h; moves the state on to the following one.
  QPoint Place(int w, int h);
};

}  // namespace morva
