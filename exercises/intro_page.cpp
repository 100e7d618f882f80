#include "exercises/intro_page.h"

#include <QPointer>

#include "exercises/image_pictures.h"
#include "services/window_pictures.h"

namespace morva {

IntroPage::IntroPage(QWidget* owner) : TForm(owner, QStringLiteral("Form7")) {
  SetCaption(QStringLiteral("训练说明"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);

  backgroundImage = new TImage(this, "Image1");
  backgroundImage->Stretch = true;
  backgroundImage->SetPicture(WindowPicture("intro_background", QSize(1280, 800)));
  backgroundImage->SetAlign(TAlign::alClient);

  titleLabel = new TLabel(this, "lbl1");
  titleLabel->AutoSize = false;
  titleLabel->WordWrap = true;
  titleLabel->Alignment = TAlignment::taCenter;
  titleLabel->Layout = TTextLayout::tlCenter;
  titleLabel->SetFont(WindowFont("田氏颜体大字库", 35, clNavy));

  descriptionLabel = new TLabel(this, "Label2");
  descriptionLabel->AutoSize = false;
  descriptionLabel->WordWrap = true;
  descriptionLabel->SetFont(WindowFont("微软雅黑", 24, clNavy));

  countdown = BuildCountdownBox(this);
  digitPictures.LoadFolder("intro_digits");

  countdownTimer.Name = "Form7.Timer1";
  countdownTimer.SetInterval(1000);
  countdownTimer.OnTimer = [this] { TickCountdown(); };
  OnResize = [this] { FormResize(); };
  OnClose = [this](TCloseAction&) { countdownTimer.SetEnabled(false); };
  FormResize();
}

void IntroPage::FormResize() {
  const int w = Width();
  const int h = Height();
  countdown.box->SetBounds(w - 89 - 10, 20, 89, 41);
  // The description starts below the title; the title's box is as high as its two lines.
  descriptionLabel->SetBounds(70, 160, w - 140, h - 50);
  descriptionLabel->SetFontColor(clNavy);
  titleLabel->SetBounds(0, 50, w, 100);
  titleLabel->SetFontColor(clNavy);
}

void IntroPage::TickCountdown() {
  countdownTimer.SetTag(countdownTimer.Tag() - 1);
  if (countdownTimer.Tag() >= 0) countdown.Show(digitPictures, int(countdownTimer.Tag()));
  if (countdownTimer.Tag() < 1) {
    countdownTimer.SetEnabled(false);
    Hide();
  }
}

bool ShowIntroPage(IntroPage* page, const QString& title, const QString& description, int seconds) {
  if (!page) return false;
  if (page->Visible()) return true;
  page->countdownTimer.SetTag(seconds);
  page->countdownTimer.SetEnabled(true);
  page->Show();
  page->descriptionLabel->SetCaption(description);
  page->titleLabel->SetCaption(title);
  QPointer<IntroPage> alive(page);
  Scheduler::Instance().RunUntil([alive] { return !alive || !alive->Visible(); });
  // The program ended while the page was up: leave nothing running behind it.
  if (alive && alive->Visible()) {
    alive->countdownTimer.SetEnabled(false);
    alive->Hide();
  }
  return false;
}

}  // namespace morva
