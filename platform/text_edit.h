// Text boxes of many lines: TMemo, plain text the learner edits (an article), and TRichEdit, a box of
// lines that the program fills and colours range by range (the reader's columns). A rich edit never
// wraps: each line given is one line shown, so line numbers are the program's own.
#pragma once

#include <QStringList>

#include "platform/controls.h"

class QPlainTextEdit;
class QTextEdit;

namespace morva {

class TMemo : public TControl {
  Q_OBJECT
 public:
  explicit TMemo(QWidget* parent = nullptr, const QString& name = {});
  // The text with CR LF between lines, as it is stored.
  QString Text() const;
  void SetText(const QString& text);
  // Runs on every change of the text, typed or set from code.
  TNotifyEvent OnChange;
  // A log: adds each entry as a new line (an entry may hold line feeds of its own) and shows the end.
  void AddLines(const QStringList& lines);
  void Clear();
  void SetReadOnly(bool on);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  QPlainTextEdit* edit_;
};

class TRichEdit : public TControl {
  Q_OBJECT
 public:
  explicit TRichEdit(QWidget* parent = nullptr, const QString& name = {});
  void Clear();
  // Appends one line in the font colour.
  void AddLine(const QString& line);
  void SetLines(const QStringList& lines);
  // The lines with every character drawn in `color` (the font colour stays).
  void SetLines(const QStringList& lines, TColor color);
  const QStringList& Lines() const { return lines_; }
  int LineCount() const { return int(lines_.size()); }
  QString LineText(int line) const;
  // Gives len characters of the line from start the colour (nothing for a line that is not there).
  void ColorRange(int line, int start, int len, TColor color);
  void ColorAll(TColor color);
  // Colours the characters from (row, column) up to, not including, (endRow, endColumn); rows in
  // between whole. Out-of-range positions are clamped.
  void SetRangeColor(int row, int column, int endRow, int endColumn, TColor color);
  // Every character in `color`; unlike ColorAll the font colour stays.
  void SetAllColor(TColor color);
  // The colour drawn at (row, column); clNone outside the text.
  TColor ColorAt(int row, int column) const;
  // Height in pixels of the laid-out text, as the box draws it, and the width one line may take.
  int LaidOutHeight() const;
  int LineWidth() const { return width(); }
  // The colour of one character (tests and pictures).
  TColor CharColor(int line, int pos) const;
  // Background of the box (Color).
  void SetBackground(TColor color);
  // Pixel height of one line in the box's font.
  int LineHeight() const;
  // Blank space before the text of every line, in pixels.
  void SetLeftMargin(int pixels);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  void ApplyMargin();
  QTextEdit* edit_;
  QStringList lines_;
  int leftMargin_ = 0;
};

}  // namespace morva
