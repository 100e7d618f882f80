// The update and download window: a borderless window whose centred panel shows the courseware
// download page (pl2) or the software update page (pl4). The update check lives in
// content/update_check.h, the installation in content/courseware.h and content/self_update.h.
#pragma once

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/forms.h"
#include "platform/http_client.h"
#include "platform/progress_bar.h"
#include "platform/scheduler.h"

namespace morva {

class TForm9 : public TForm {
  Q_OBJECT
 public:
  explicit TForm9(QWidget* owner = nullptr);

  void FormCreate();
  void Timer1Timer();
  void FormResize();
  void btn1Click();
  // Asks the web service; both texts are empty when there is no usable answer.
  void GetUpdateInfo(int edition, QString& countText, QString& versionText);
  // The edition choice in its initial state.
  void ShowEdition();
  // Shows one of the two pages.
  void ShowCoursewarePage();
  void ShowSoftwarePage();
  // The chosen edition: 0 小学生版, 1 中学生版, 2 成人版, -1 none.
  int SelectedEdition() const;
  void btn4Click();
  void btn6Click();
  void DownloadSoftwareUpdate();
  // Progress of the HTTP client: every transfer starts both bars at 0; the bars whose Tag is set follow.
  void IdHTTP1WorkBegin(qint64 countMax);
  void IdHTTP1Work(qint64 count);

  TImage* Image6;
  TPanel* Panel2;
  TImage* Image4;
  // Courseware page.
  TPanel* pl2;
  TImage* img2;
  TLabel* Label6;
  TSpeedButton* SpeedButton4;
  TLabel* Label5;
  TPanel* Panel1;
  TRadioButton* rb1;
  TRadioButton* rb2;
  TRadioButton* rb3;
  TButton* btn4;
  TLabel* Label1;
  TProgressBar* pb1;
  // Software update page.
  TPanel* pl4;
  TImage* Image2;
  TLabel* Label4;
  TSpeedButton* SpeedButton2;
  TLabel* lbl7;
  TButton* btn6;
  TProgressBar* pb2;

  HttpClient IdHTTP1;
  TTimer Timer1;
  TImageList ImageList1;
  // The executable the self-update replaces (the running program's file name).
  QString ExecutableName;
  // The process the swap script waits for before it moves anything: this program.
  qint64 ProcessToWaitFor = 0;

 private:
  HttpClient::Progress TransferProgress();
};

}  // namespace morva
