/*
 * Wraps a QPlainTextEdit that fills the control and takes its focus; lines are appended to it, and
 * its size and font follow the control through resizeEvent and FontChanged.
 */
#include "platform/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace morva {

TMemo::TMemo(QWidget* parent, const QString& name) : TControl(parent, name), edit_(new QPlainTextEdit(this)) {
  edit_->setGeometry(rect());
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setAccessibleName(name);
  setFocusProxy(edit_);
}

void TMemo::AddLine(const QString& line) { edit_->appendPlainText(line); }

// An empty list returns at once, so no blank line is added; otherwise all lines go in with one
// append, and the view then scrolls to the last of them.
void TMemo::AddLines(const QStringList& lines) {
  if (lines.isEmpty()) return;
  edit_->appendPlainText(lines.join('\n'));
  edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

void TMemo::Clear() { edit_->clear(); }
QString TMemo::Text() const { return edit_->toPlainText(); }
bool TMemo::ReadOnly() const { return edit_->isReadOnly(); }
void TMemo::SetReadOnly(bool on) { edit_->setReadOnly(on); }

void TMemo::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  edit_->setGeometry(rect());
}

void TMemo::FontChanged() { edit_->setFont(font()); }

}  // namespace morva
