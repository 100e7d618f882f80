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

  // Shows the mark over `host` with its top-left corner at (x, y) of the host's client area.
  void ShowOver(QWidget* host, int x, int y);
  // Hides the mark and gives it back its own top-level window.
  void HideMark();
  QWidget* Host() const { return host_; }

  TImage* markImage;
  TImageList markPictures;  // 0: green tick, 1: red cross (128 x 128)

 private:
  void Detach();
  QPointer<QWidget> host_;
};

}  // namespace morva
