// A read-only text box of display lines (a QTextEdit without wrapping, frame or scroll bars): the
// window code gives it lines that already fit its width and colours characters by row and column.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/controls.h"

class QTextEdit;

namespace morva {

class TRichEdit : public TControl {
 public:
  explicit TRichEdit(QWidget* parent = nullptr, const QString& name = {});

  // One display line per row; every character drawn in `color`.
  void SetLines(const QStringList& lines, TColor color);
  const QStringList& Lines() const { return lines_; }
  int LineCount() const { return int(lines_.size()); }
  QString Text() const { return lines_.join(QLatin1Char('\n')); }
  void Clear() { SetLines({}, Font().Color); }
  // Colours the characters from (row, column) up to, not including, (endRow, endColumn); rows in between
  // whole. Out-of-range positions are clamped.
  void SetRangeColor(int row, int column, int endRow, int endColumn, TColor color);
  void SetAllColor(TColor color);
  // The colour drawn at (row, column); clNone outside the text.
  TColor ColorAt(int row, int column) const;
  // Height in pixels of the laid-out text, as the box draws it.
  int LaidOutHeight() const;
  // Width available to one line.
  int LineWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  QTextEdit* edit_;
  QStringList lines_;
};

}  // namespace morva
