/*
 * Shows a 128 × 128 tick or cross picture with its key colour transparent, in a frameless window
 * kept on top. ShowMark picks the picture and calls ShowOver, which reparents the mark into a host
 * only when the host changes. HideMark and the destructor call Detach, which makes the mark its
 * own window again, so it is not deleted along with the host.
 */
#include "views/answer_mark.h"

#include "views/image_pictures.h"

namespace morva {

namespace {
constexpr Qt::WindowFlags kOwnWindow = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

AnswerMark::AnswerMark(QWidget* owner) : TForm(owner, QStringLiteral("answerMark")) {
  SetBorderStyle(TBorderStyle::bsNone);
  setWindowFlags(kOwnWindow);
  setAttribute(Qt::WA_TranslucentBackground);
  SetColor(clNone);  // the face colour is drawn transparent: only the picture shows
  SetClientSize(128, 128);
  markImage_ = new TImage(this, "markImage");
  markImage_->Center = true;
  markImage_->SetAlign(TAlign::alClient);
  markImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  markPictures_.LoadFolder("answer_marks");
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
  show();
  raise();
}

void AnswerMark::ShowMark(QWidget* host, int x, int y, int mark) {
  if (mark == 1 || mark == 2) {
    DrawImageListPicture(markPictures_, mark - 1, *markImage_);
    ShowOver(host, x, y);
  } else {
    markImage_->SetPicture(QImage());
    HideMark();
  }
}

void AnswerMark::HideMark() {
  Hide();
  Detach();
}

// The QPointer host_ is already null once the host is gone, so the mark is not reparented a second
// time.
void AnswerMark::Detach() {
  if (!host_) return;
  host_ = nullptr;
  // Passing kOwnWindow again restores the frameless, on-top top-level flags that showing it as a
  // child replaced.
  setParent(nullptr, kOwnWindow);
}

}  // namespace morva
