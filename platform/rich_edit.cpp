/*
 * Wraps a read-only, non-interactive QTextEdit whose document holds one block per line of lines_.
 * Colours are applied as character formats through cursors placed by row and column, and lines_
 * serves for the bounds checks. LaidOutHeight lays the document out at the control's width before
 * measuring it.
 */
#include "platform/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace morva {

TRichEdit::TRichEdit(QWidget* parent, const QString& name) : TControl(parent, name), edit_(new QTextEdit(this)) {
  edit_->setReadOnly(true);
  edit_->setFrameShape(QFrame::NoFrame);
  edit_->setLineWrapMode(QTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setTextInteractionFlags(Qt::NoTextInteraction);
  edit_->setFocusPolicy(Qt::NoFocus);
  edit_->viewport()->setCursor(Qt::ArrowCursor);
  edit_->document()->setDocumentMargin(0);
  edit_->setGeometry(rect());
  edit_->setFont(font());
  edit_->setAccessibleName(name);
  // The box shows text only; clicks reach the window beneath as for any panel.
  edit_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette p = edit_->palette();
  p.setColor(QPalette::Base, Qt::white);
  edit_->setPalette(p);
}

void TRichEdit::SetLines(const QStringList& lines, TColor color) {
  lines_ = lines;
  // The paragraph separator makes each line a block of its own, so a block's number equals its
  // row.
  edit_->setPlainText(lines.join(QChar::ParagraphSeparator));
  SetAllColor(color);
  QTextCursor top(edit_->document());
  edit_->setTextCursor(top);
}

void TRichEdit::SetRangeColor(int row, int column, int endRow, int endColumn, TColor color) {
  QTextDocument* doc = edit_->document();
  // With no lines, the row clamp below would have no valid range, so nothing is coloured.
  if (lines_.isEmpty()) return;
  auto position = [&](int r, int c) {
    r = std::clamp(r, 0, int(lines_.size()) - 1);
    const QTextBlock block = doc->findBlockByNumber(r);
    // A column is clamped to the block's last position, its separator: column 10 on a line of 4
    // characters stops at offset 4, so a range can run to the end of a line.
    return block.position() + std::clamp(c, 0, block.length() - 1);
  };
  const int from = position(row, column);
  const int to = position(endRow, endColumn);
  // An empty or reversed range colours nothing.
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
  if (row < 0 || row >= lines_.size() || column < 0 || column >= lines_[row].size()) return clNone;
  const QTextBlock block = edit_->document()->findBlockByNumber(row);
  QTextCursor cursor(block);
  // The cursor is placed just after the character, since charFormat reports the format of the
  // character before the cursor.
  cursor.setPosition(block.position() + column + 1);
  return FromQColor(cursor.charFormat().foreground().color());
}

int TRichEdit::LaidOutHeight() const {
  QTextDocument* doc = edit_->document();
  // The width is set to LineWidth before reading the size, so the layout matches the box even
  // though the method is const.
  doc->setTextWidth(LineWidth());
  return int(std::ceil(doc->documentLayout()->documentSize().height()));
}

// No frame, margin or scroll bar: a line may take the box's whole width, shown or not yet.
int TRichEdit::LineWidth() const { return width(); }

void TRichEdit::resizeEvent(QResizeEvent* event) {
  TControl::resizeEvent(event);
  edit_->setGeometry(rect());
}

void TRichEdit::FontChanged() {
  edit_->setFont(font());
  edit_->document()->setDefaultFont(font());
}

}  // namespace morva
