// Choosing controls: a drop-down list (TComboBox), a list of colours (TColorBox) and a slider with
// marks (TTrackBar). Setting ItemIndex or Selected from code fires no change event, as a list set by the
// program does not count as the learner's choice; setting a track bar's Position does fire OnChange.
#pragma once

#include <QStringList>

#include "platform/controls.h"

class QComboBox;
class QSlider;

namespace morva {

class TComboBox : public TControl {
  Q_OBJECT
 public:
  explicit TComboBox(QWidget* parent = nullptr, const QString& name = {});
  void SetItems(const QStringList& items);
  int ItemCount() const;
  int ItemIndex() const;
  // -1 clears the choice; an index outside the list clears it too.
  void SetItemIndex(int index);
  QString Text() const;
  // The learner picked an item (not fired for SetItemIndex).
  TNotifyEvent OnChange;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;
  QComboBox* box_;
};

// A list of named colours, each shown with a swatch.
class TColorBox : public TComboBox {
  Q_OBJECT
 public:
  explicit TColorBox(QWidget* parent = nullptr, const QString& name = {});
  TColor Selected() const;
  // Selects the colour, adding it to the list as a custom entry when it is not there (no event).
  void SetSelected(TColor color);

 private:
  int IndexOf(TColor color) const;
};

class TTrackBar : public TControl {
  Q_OBJECT
 public:
  explicit TTrackBar(QWidget* parent = nullptr, const QString& name = {});
  int Min() const;
  int Max() const;
  void SetRange(int min, int max);
  int Position() const;
  // Clamped to the range; fires OnChange when the value changes.
  void SetPosition(int value);
  int PageSize = 1;
  TNotifyEvent OnChange;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QSlider* slider_;
};

}  // namespace morva
