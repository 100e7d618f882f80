#include "exercises/answer_mark.h"

#include <QEvent>


namespace morva {

namespace {
constexpr Qt::WindowFlags kOwnWindow = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

TForm4::TForm4(QWidget* owner) : TForm(owner, QStringLiteral("Form4")) {
  SetBorderStyle(TBorderStyle::bsNone);
  setWindowFlags(kOwnWindow);
  setAttribute(Qt::WA_TranslucentBackground);
  SetColor(clNone);  // the face colour is drawn transparent: only the picture shows
  SetClientSize(128, 128);
  Image1 = new TImage(this, "Image1");
  Image1->Center = true;
  Image1->SetAlign(TAlign::alClient);
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  ImageList1.LoadFolder("TForm4.ImageList1");
}

TForm4::~TForm4() {
  Detach();
}

void TForm4::ShowOver(QWidget* host, int x, int y) {
  if (host && host_ != host) {
    setParent(host, Qt::Widget);
    host_ = host;
  }
  SetBounds(x, y, 128, 128);
  show();
  raise();
}

void TForm4::HideMark() {
  Hide();
  Detach();
}

void TForm4::Detach() {
  if (!host_) return;
  host_ = nullptr;
  setParent(nullptr, kOwnWindow);
}

}  // namespace morva
