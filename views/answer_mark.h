// The answer mark: a tick or a cross shown over the exercise for a moment. It is laid over the window
// that asks for it, as a child without a background, so it shows on any X server, with or without a
// compositor, and moves with that window.
#pragma once

#include <QPointer>

#include "platform/controls.h"
#include "platform/forms.h"

namespace morva {

class AnswerMark : public TForm {
  Q_OBJECT
 public:
  explicit AnswerMark(QWidget* owner = nullptr);
  ~AnswerMark() override;

  // Hides the mark and gives it back its own top-level window.
  void HideMark();
  // Hides the mark when it is over `host`; a mark another window shows stays.
  void HideOver(const QWidget* host) {
    if (host_ == host) HideMark();
  }
  // Mark 1 tick, 2 cross over `host` with its top-left corner at (x, y); 0 empties and hides the mark.
  void ShowMark(QWidget* host, int x, int y, int mark);
  // The picture shown now, and the tick (0) and cross (1) it is drawn from.
  const QImage& Picture() const { return markImage_->Picture(); }
  const TImageList& MarkPictures() const { return markPictures_; }

 private:
  // Shows the mark over `host` with its top-left corner at (x, y) of the host's client area.
  void ShowOver(QWidget* host, int x, int y);
  void Detach();
  TImage* markImage_;
  TImageList markPictures_;  // 0: green tick, 1: red cross (128 x 128)
  QPointer<QWidget> host_;
};

}  // namespace morva
