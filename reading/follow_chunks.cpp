/*
 * Widget-free helpers for the follow run: the run's text, the split of a chunk into rows, its
 * display time, and FollowPlacer's placement. The placer's corner, side and offset carry each
 * box's position on to the next one.
 */
#include "reading/follow_chunks.h"

#include <algorithm>

namespace morva {

QString FollowText(const QString& article) {
  QString text = article;
  text.remove(QStringLiteral("\r\n"));
  return text;
}

int CharsPerRow(int chars, int rows) { return rows > 0 ? std::max(1, chars / rows) : std::max(1, chars); }

QStringList TakeChunk(const QString& text, int& pos, int chars, int rows) {
  const int perRow = CharsPerRow(chars, rows);
  QStringList out;
  for (int r = 0; r < std::max(1, rows); ++r) {
    // With chars 5 and rows 3, perRow is 1, so the chunk takes only 3 characters. Near the end,
    // rows get what remains and the rest are empty.
    const int take = std::clamp(int(text.size()) - pos, 0, perRow);
    out << text.mid(pos, take);
    pos += take;
  }
  return out;
}

int ChunkMs(int speed, int perRow, int rows) {
  if (speed <= 0) return 0;
  return int(60000.0 / speed * (perRow * rows));
}

QPoint FollowPlacer::Place(int w, int h) {
  constexpr int margin = 50;
  const int P = stageWidth;
  const int Q = stageHeight;
  QPoint at;
  switch (mode) {
    case FollowMode::Flash:
      at = QPoint(std::max(0, (P - w) / 2), std::max(0, (Q - h) / 2));
      break;
    case FollowMode::Zigzag:
      at = QPoint(corner % 2 == 0 ? margin : P - w - margin, corner < 2 ? margin : Q - h - margin);
      corner = (corner + 1) % 4;
      break;
    case FollowMode::Trapezoid:
      at = QPoint(side == 0 ? margin : P - w - margin, margin + offset);
      // The offset grows only after the right box, so each pair shares a height. It wraps to the
      // top once the next box would pass the bottom margin.
      if (side == 1) offset += h + margin;
      if (offset + h + margin > Q) offset = 0;
      side = 1 - side;
      break;
    case FollowMode::Vertical:
      at = QPoint((P - w) / 2, margin + offset);
      offset += h + margin;
      if (offset + h + margin > Q) offset = 0;
      break;
  }
  return at;
}

}  // namespace morva
