/*
 * Two controls wrap Qt editors that fill the control's rect and follow its font and size. TMemo is
 * an editable plain-text box whose text goes out with CR LF breaks. TRichEdit is a display-only
 * box of coloured lines that keeps lines_ beside its document, one entry per text block. Its row
 * and column arguments are checked against lines_ and then mapped to document positions through
 * the block of that number. Colouring merges only a foreground colour into a range, so each
 * character keeps its font.
 */
#include "platform/text_edit.h"

#include <QFontMetrics>
#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <QTextEdit>
#include <QTextFrame>

#include "platform/dispatch.h"

namespace morva {

TMemo::TMemo(QWidget* parent, const QString& name) : TControl(parent, name), edit_(new QPlainTextEdit(this)) {
  edit_->setGeometry(rect());
  edit_->setFont(font());
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setAccessibleName(name);
  setFocusProxy(edit_);
  // Edits reach OnChange through GuardedCall. SetText blocks this signal and calls OnChange
  // itself, so one replacement reports once.
  QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
    if (OnChange) GuardedCall(OnChange);
  });
}

QString TMemo::Text() const {
  QString text = edit_->toPlainText();
  // The editor holds LF only, because SetText folds CR LF and lone CR into LF. Each break
  // therefore goes out as CR LF: "a\nb" gives "a\r\nb".
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void TMemo::AddLines(const QStringList& lines) {
  if (lines.isEmpty()) return;
  // All lines go in as one append. The scroll bar is then set to its maximum so the last line
  // shows.
  edit_->appendPlainText(lines.join(QLatin1Char('\n')));
  edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

void TMemo::Clear() { SetText(QString()); }

void TMemo::SetText(const QString& text) {
  QString plain = text;
  // CR LF is folded before lone CR. In the other order "\r\n" would become two breaks.
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  {
    const QSignalBlocker quiet(edit_);
    edit_->setPlainText(plain);
  }
  if (OnChange) OnChange();
}

void TMemo::SetReadOnly(bool on) { edit_->setReadOnly(on); }

void TMemo::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  edit_->setGeometry(rect());
}

void TMemo::FontChanged() { edit_->setFont(font()); }

TRichEdit::TRichEdit(QWidget* parent, const QString& name) : TControl(parent, name), edit_(new QTextEdit(this)) {
  edit_->setGeometry(rect());
  edit_->setReadOnly(true);
  edit_->setFrameShape(QFrame::NoFrame);
  edit_->setLineWrapMode(QTextEdit::NoWrap);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setTextInteractionFlags(Qt::NoTextInteraction);
  edit_->setAttribute(Qt::WA_TransparentForMouseEvents);
  edit_->document()->setDocumentMargin(0);
  edit_->setAccessibleName(name);
  edit_->setFont(font());
}

void TRichEdit::Clear() {
  lines_.clear();
  edit_->clear();
  // Puts leftMargin_ back on the root frame of the cleared document.
  ApplyMargin();
}

void TRichEdit::SetLeftMargin(int pixels) {
  leftMargin_ = pixels;
  ApplyMargin();
}

void TRichEdit::ApplyMargin() {
  QTextFrameFormat f = edit_->document()->rootFrame()->frameFormat();
  // Nothing is set when the frame already has this margin.
  if (f.leftMargin() == leftMargin_) return;
  f.setLeftMargin(leftMargin_);
  edit_->document()->rootFrame()->setFrameFormat(f);
}

void TRichEdit::AddLine(const QString& line) {
  QTextCursor c(edit_->document());
  c.movePosition(QTextCursor::End);
  // The first line fills the empty block a document starts with, and each later line opens a block
  // of its own. Block numbers thus stay equal to indices in lines_.
  if (!lines_.isEmpty()) c.insertBlock();
  QTextCharFormat f;
  f.setForeground(ToQColor(Font().Color));
  f.setFont(font());
  c.setBlockCharFormat(f);
  c.insertText(line, f);
  lines_.append(line);
}

void TRichEdit::SetLines(const QStringList& lines) {
  Clear();
  // One piece of text in one colour, then the lines are known one by one.
  QTextCursor c(edit_->document());
  QTextCharFormat f;
  f.setForeground(ToQColor(Font().Color));
  f.setFont(font());
  c.setCharFormat(f);
  // insertText turns each paragraph separator into a new block, so n lines give n blocks, matching
  // lines_.
  c.insertText(lines.join(QChar::ParagraphSeparator), f);
  lines_ = lines;
}

void TRichEdit::SetLines(const QStringList& lines, TColor color) {
  SetLines(lines);
  SetAllColor(color);
  edit_->setTextCursor(QTextCursor(edit_->document()));
}

void TRichEdit::SetRangeColor(int row, int column, int endRow, int endColumn, TColor color) {
  QTextDocument* doc = edit_->document();
  if (lines_.isEmpty()) return;
  auto position = [&](int r, int c) {
    // Rows are clamped into lines_, and columns up to block length minus one, the position just
    // past the last character. On "abcd", column 99 becomes 4, so (0,2)-(0,99) colours "cd".
    r = std::clamp(r, 0, int(lines_.size()) - 1);
    const QTextBlock block = doc->findBlockByNumber(r);
    return block.position() + std::clamp(c, 0, block.length() - 1);
  };
  const int from = position(row, column);
  const int to = position(endRow, endColumn);
  // An empty or reversed range changes nothing.
  if (to <= from) return;
  QTextCursor cursor(doc);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(ToQColor(color));
  cursor.mergeCharFormat(format);
}

void TRichEdit::SetAllColor(TColor color) {
  QTextCursor cursor(edit_->document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setForeground(ToQColor(color));
  cursor.mergeCharFormat(format);
}

TColor TRichEdit::ColorAt(int row, int column) const {
  // A row or column outside the text gives clNone; this includes every column of an empty line.
  if (row < 0 || row >= lines_.size() || column < 0 || column >= lines_[row].size()) return clNone;
  return CharColor(row, column);
}

int TRichEdit::LaidOutHeight() const {
  QTextDocument* doc = edit_->document();
  // The document is laid out at LineWidth() before its height is read, and the height is rounded
  // up to whole pixels.
  doc->setTextWidth(LineWidth());
  return int(std::ceil(doc->documentLayout()->documentSize().height()));
}

QString TRichEdit::LineText(int line) const { return line >= 0 && line < lines_.size() ? lines_[line] : QString(); }

void TRichEdit::ColorRange(int line, int start, int len, TColor color) {
  // The end is held to the line's length, so a len running past it colours up to the line's end.
  if (line < 0 || line >= lines_.size() || len <= 0) return;
  const QTextBlock block = edit_->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  QTextCursor c(block);
  c.setPosition(block.position() + start);
  c.setPosition(block.position() + std::min(start + len, int(lines_[line].size())), QTextCursor::KeepAnchor);
  QTextCharFormat f;
  f.setForeground(ToQColor(color));
  c.mergeCharFormat(f);
}

void TRichEdit::ColorAll(TColor color) {
  SetAllColor(color);
  SetFontColor(color);
}

TColor TRichEdit::CharColor(int line, int pos) const {
  const QTextBlock block = edit_->document()->findBlockByNumber(line);
  if (!block.isValid()) return clNone;
  QTextCursor c(block);
  // A cursor reports the format of the character before it, so position pos + 1 reads the
  // character at pos.
  c.setPosition(block.position() + pos + 1);
  return FromQColor(c.charFormat().foreground().color());
}

void TRichEdit::SetBackground(TColor color) {
  SetColor(color);
  QPalette p = edit_->palette();
  p.setColor(QPalette::Base, ToQColor(color));
  edit_->setPalette(p);
}

int TRichEdit::LineHeight() const {
  // Measured as the box lays text out: the height that a second line adds.
  QTextDocument doc;
  doc.setDefaultFont(font());
  doc.setDocumentMargin(0);
  doc.setPlainText(QStringLiteral("1"));
  const qreal h1 = doc.size().height();
  doc.setPlainText(QStringLiteral("1\n2"));
  // The height one extra line adds, rounded and never below 1.
  return std::max(1, int(std::lround(doc.size().height() - h1)));
}

void TRichEdit::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  edit_->setGeometry(rect());
}

void TRichEdit::FontChanged() {
  // Runs only on a real change. Merging the font into every character keeps each one's colour.
  if (edit_->font() != font()) {
    edit_->setFont(font());
    QTextCursor c(edit_->document());
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFont(font());
    c.mergeCharFormat(f);
  }
}

}  // namespace morva
