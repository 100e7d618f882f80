/*
 * Shows a 128-pixel answer-mark picture that is transparent and lets clicks through. It floats as
 * its own frameless, always-on-top window or sits inside a host widget. ShowOver moves it into a
 * host only when the host changes, then places it. HideMark and the destructor call Detach, which
 * turns it back into a top-level window.
 */
#include "exercises/answer_mark.h"

#include <QEvent>


namespace morva {

namespace {
constexpr Qt::WindowFlags kOwnWindow = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

AnswerMark::AnswerMark(QWidget* owner) : TForm(owner, QStringLiteral("Form4")) {
  SetBorderStyle(TBorderStyle::bsNone);
  setWindowFlags(kOwnWindow);
  setAttribute(Qt::WA_TranslucentBackground);
  SetColor(clNone);  // the face colour is drawn transparent: only the picture shows
  SetClientSize(128, 128);
  markImage = new TImage(this, "Image1");
  markImage->Center = true;
  markImage->SetAlign(TAlign::alClient);
  markImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  markPictures.LoadFolder("answer_marks");
}

AnswerMark::~AnswerMark() {
  Detach();
}

void AnswerMark::ShowOver(QWidget* host, int x, int y) {
  if (host && host_ != host) {
    setParent(host, Qt::Widget);
    host_ = host;
  }
  SetBounds(x, y, 128, 128);
  // setParent hides a widget, so the mark is shown again after every reparent; raise lifts it over
  // the host's other children.
  show();
  raise();
}

void AnswerMark::HideMark() {
  Hide();
  Detach();
}

void AnswerMark::Detach() {
  if (!host_) return;
  host_ = nullptr;
  setParent(nullptr, kOwnWindow);
}

}  // namespace morva
