#include "exercises/intro_page.h"

#include <QPointer>

#include "exercises/image_pictures.h"
#include "services/window_pictures.h"

namespace morva {

TForm7::TForm7(QWidget* owner) : TForm(owner, QStringLiteral("Form7")) {
  SetCaption(QStringLiteral("训练说明"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);

  Image1 = new TImage(this, "Image1");
  Image1->Stretch = true;
  Image1->SetPicture(WindowPicture("TForm7.Image1", QSize(1280, 800)));
  Image1->SetAlign(TAlign::alClient);

  lbl1 = new TLabel(this, "lbl1");
  lbl1->AutoSize = false;
  lbl1->WordWrap = true;
  lbl1->Alignment = TAlignment::taCenter;
  lbl1->Layout = TTextLayout::tlCenter;
  lbl1->SetFont(WindowFont("田氏颜体大字库", 35, clNavy));

  Label2 = new TLabel(this, "Label2");
  Label2->AutoSize = false;
  Label2->WordWrap = true;
  Label2->SetFont(WindowFont("微软雅黑", 24, clNavy));

  Panel8 = BuildCountdownBox(this, Image4, Image3);
  other_ico.LoadFolder("TForm7.other_ico");

  Timer1.Name = "Form7.Timer1";
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  OnResize = [this] { FormResize(); };
  OnClose = [this](TCloseAction&) { Timer1.SetEnabled(false); };
  FormResize();
}

void TForm7::FormResize() {
  const int w = Width();
  const int h = Height();
  Panel8->SetBounds(w - 89 - 10, 20, 89, 41);
  // The description starts below the title; the title's box is as high as its two lines.
  Label2->SetBounds(70, 160, w - 140, h - 50);
  Label2->SetFontColor(clNavy);
  lbl1->SetBounds(0, 50, w, 100);
  lbl1->SetFontColor(clNavy);
}

void TForm7::ShowCountdownDigits(int n) {
  ShowTwoDigits(other_ico, n, *Image4, *Image3);
}

void TForm7::Timer1Timer() {
  Timer1.SetTag(Timer1.Tag() - 1);
  if (Timer1.Tag() >= 0) ShowCountdownDigits(int(Timer1.Tag()));
  if (Timer1.Tag() < 1) {
    Timer1.SetEnabled(false);
    Hide();
  }
}

bool ShowIntroPage(TForm7* page, const QString& title, const QString& description, int seconds) {
  if (!page) return false;
  if (page->Visible()) return true;
  page->Timer1.SetTag(seconds);
  page->Timer1.SetEnabled(true);
  page->Show();
  page->Label2->SetCaption(description);
  page->lbl1->SetCaption(title);
  QPointer<TForm7> alive(page);
  Scheduler::Instance().RunUntil([alive] { return !alive || !alive->Visible(); });
  // The program ended while the page was up: leave nothing running behind it.
  if (alive && alive->Visible()) {
    alive->Timer1.SetEnabled(false);
    alive->Hide();
  }
  return false;
}

}  // namespace morva
