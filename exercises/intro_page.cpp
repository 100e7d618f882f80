/*
 * A borderless form that fills the work area and shows a title and a description over a background
 * picture, with seconds counting down on a two-digit box. ShowIntroPage sets the seconds, arms the
 * one-second timer, shows the page and runs the scheduler until the page is gone or hidden. Each
 * tick lowers secondsLeft_ and redraws the digits, and the page hides itself once the count falls
 * below one.
 */
#include "exercises/intro_page.h"

#include <QPointer>

#include "views/image_pictures.h"
#include "services/window_pictures.h"

namespace morva {

IntroPage::IntroPage(QWidget* owner) : TForm(owner, QStringLiteral("introPage")) {
  SetCaption(QStringLiteral("训练说明"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);

  backgroundImage_ = new TImage(this, "backgroundImage");
  backgroundImage_->Stretch = true;
  backgroundImage_->SetPicture(WindowPicture("intro_background", QSize(1280, 800)));
  backgroundImage_->SetAlign(TAlign::alClient);

  titleLabel_ = new TLabel(this, "titleLabel");
  titleLabel_->AutoSize = false;
  titleLabel_->WordWrap = true;
  titleLabel_->Alignment = TAlignment::taCenter;
  titleLabel_->Layout = TTextLayout::tlCenter;
  titleLabel_->SetFont(WindowFont("田氏颜体大字库", 35, clNavy));

  descriptionLabel_ = new TLabel(this, "descriptionLabel");
  descriptionLabel_->AutoSize = false;
  descriptionLabel_->WordWrap = true;
  descriptionLabel_->SetFont(WindowFont("微软雅黑", 24, clNavy));

  countdown_ = BuildCountdownBox(this);
  digitPictures_.LoadFolder("intro_digits");

  countdownTimer_.Name = "introPage.countdownTimer";
  countdownTimer_.SetInterval(1000);
  countdownTimer_.OnTimer = [this] { TickCountdown(); };
  OnResize = [this] { FormResize(); };
  OnClose = [this](TCloseAction&) { countdownTimer_.SetEnabled(false); };
  // Run once here so the controls have bounds before any resize event arrives.
  FormResize();
}

void IntroPage::FormResize() {
  const int w = Width();
  const int h = Height();
  // Keeps the 89 x 41 countdown box 10 px from the right edge at every width.
  countdown_.box->SetBounds(w - 89 - 10, 20, 89, 41);
  // The description starts below the title; the title's box is as high as its two lines.
  descriptionLabel_->SetBounds(70, 160, w - 140, h - 50);
  descriptionLabel_->SetFontColor(clNavy);
  titleLabel_->SetBounds(0, 50, w, 100);
  titleLabel_->SetFontColor(clNavy);
}

void IntroPage::ShowCountdownDigits(int n) { countdown_.Show(digitPictures_, n); }

bool IntroPage::CountingDown() const { return Scheduler::Instance().IsArmed(&countdownTimer_); }

void IntroPage::TickCountdown() {
  --secondsLeft_;
  if (secondsLeft_ >= 0) ShowCountdownDigits(secondsLeft_);
  // Starting from 3 seconds, the ticks show 2, 1 and 0. On the tick that shows 0 the timer stops
  // and the page hides.
  if (secondsLeft_ < 1) {
    countdownTimer_.SetEnabled(false);
    Hide();
  }
}

bool ShowIntroPage(IntroPage* page, const QString& title, const QString& description, int seconds) {
  if (!page) return false;
  if (page->Visible()) return true;
  page->secondsLeft_ = seconds;
  page->countdownTimer_.SetEnabled(true);
  page->Show();
  page->descriptionLabel_->SetCaption(description);
  page->titleLabel_->SetCaption(title);
  // A guarded pointer: if the page is deleted while the scheduler runs, the loop condition sees
  // null instead of a dangling page.
  QPointer<IntroPage> alive(page);
  Scheduler::Instance().RunUntil([alive] { return !alive || !alive->Visible(); });
  // The program ended while the page was up: leave nothing running behind it.
  if (alive && alive->Visible()) {
    alive->countdownTimer_.SetEnabled(false);
    alive->Hide();
  }
  return false;
}

}  // namespace morva
