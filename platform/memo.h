// A multi-line text box with a vertical scroll bar (QPlainTextEdit): the window code adds lines to it
// and clears it.
#pragma once

#include <QStringList>

#include "platform/controls.h"

class QPlainTextEdit;

namespace morva {

class TMemo : public TControl {
 public:
  explicit TMemo(QWidget* parent = nullptr, const QString& name = {});
  // Adds one entry as a new line (an entry may hold line feeds of its own).
  void AddLine(const QString& line);
  void AddLines(const QStringList& lines);
  void Clear();
  QString Text() const;
  bool ReadOnly() const;
  void SetReadOnly(bool on);
  QPlainTextEdit* Editor() const { return edit_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  QPlainTextEdit* edit_;
};

}  // namespace morva
