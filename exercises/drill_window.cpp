// The drill window: its layout, clock, waits and the learner's buttons.
#include "exercises/drill_window.h"

namespace morva {

TForm8::TForm8(QWidget* owner) : TForm(owner, QStringLiteral("Form8")) {
  SetCaption(QStringLiteral("Form8"));
  BuildControls();
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

TForm8::~TForm8() = default;

void TForm8::BuildControls() {
  Image1 = new TImage(this, "Image1");
  Bevel1 = new TPanel(this, "Bevel1");
  Label1 = new TLabel(this, "Label1");
  Image2 = new TImage(this, "Image2");
  Image3 = new TImage(this, "Image3");
  Panel13 = new TPanel(this, "Panel13");
  Bevel2 = new TPanel(Panel13, "Bevel2");
  Image7 = new TImage(Panel13, "Image7");
  Image6 = new TImage(Panel13, "Image6");
  img1 = new TImage(Panel13, "img1");
  Panel1 = new TPanel(this, "Panel1");
  Panel19 = new TPanel(this, "Panel19");
  SpeedButton1 = new TSpeedButton(Panel19, "SpeedButton1");
  Button1 = new TSpeedButton(Panel19, "Button1");
  Button2 = new TSpeedButton(Panel19, "Button2");
}

void TForm8::ShowWordGroups(int, int, bool) {}
void TForm8::ShowAfterImage(int, int) {}
void TForm8::ShowColourCard(int) {}
void TForm8::ShowExpandingFigure(int) {}
void TForm8::ShowSpanExpansion(int) {}
void TForm8::WaitMs(int ms) { Scheduler::Instance().Wait(uint32_t(ms), &FStopRequested); }
void TForm8::ShowCountdown(int) {}
void TForm8::RunUpDownPhase(int) {}
void TForm8::RunLeftRightPhase(int) {}
void TForm8::RunCornerPhase(int) {}
void TForm8::RunHighlightPhase(int) {}
void TForm8::DrawVerticalText(int, const QString&, bool) {}
void TForm8::DrawHorizontalText(int, const QString&, bool) {}
void TForm8::DrawCornerText(int, int, const QString&, bool) {}
void TForm8::DrawHighlightPair(const QString&, int, bool) {}
void TForm8::DrawCircleFigure(int) {}
void TForm8::DrawSquareFigure(int) {}
void TForm8::DrawDiamondFigure(int) {}
void TForm8::Timer1Timer() {}
void TForm8::tmr1Timer() {}
void TForm8::FormClose(TCloseAction&) {
  FStopRequested = true;
  Timer1.SetEnabled(false);
}
void TForm8::Button2Click() { Close(); }
void TForm8::Button1Click() {}
void TForm8::SpeedButton1Click() {}
void TForm8::Image3DblClick() {}
void TForm8::PlaceBars() {}
void TForm8::ShowProjectionFrame() {}
void TForm8::StartClock(int) {}
void TForm8::HideSurfaces() {}
void TForm8::WaitWhile(const std::function<bool()>&) {}

}  // namespace morva
