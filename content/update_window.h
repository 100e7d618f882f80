// The update and download window: a borderless window whose centred panel shows the courseware
// download page or the software update page. The update check lives in
// content/update_check.h, the installation in content/courseware.h and content/self_update.h.
#pragma once

#include <array>

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/forms.h"
#include "platform/http_client.h"
#include "platform/progress_bar.h"
#include "platform/scheduler.h"

namespace morva {

class UpdateWindow : public TForm {
  Q_OBJECT
 public:
  explicit UpdateWindow(QWidget* owner = nullptr);

  // The edition choice in its initial state.
  void ShowEdition();
  // Shows one of the two pages.
  void ShowCoursewarePage();
  void ShowSoftwarePage();
  // The chosen edition: 0 小学生版, 1 中学生版, 2 成人版, -1 none.
  int SelectedEdition() const;
  // What both pages have: the page, its logo and title at the top, its close button at the right and
  // the transfer's bar at the bottom.
  struct Page {
    TPanel* panel = nullptr;
    TImage* logo = nullptr;
    TLabel* title = nullptr;
    TSpeedButton* closeButton = nullptr;
    TProgressBar* progress = nullptr;
  };
  // The program the self-update replaces and the process its swap script waits for (this program
  // unless a test runs the swap on a stand-in).
  void SetProgramToReplace(const QString& executableName, qint64 processToWaitFor) {
    executableName_ = executableName;
    processToWaitFor_ = processToWaitFor;
  }
  // The client of the window's downloads (a test shortens its waits).
  HttpClient& Http() { return http_; }
  // The bar that follows the running transfer; none between transfers.
  const TProgressBar* TransferBar() const { return transferBar_; }

 protected:
  // Escape closes the window, cancelling a download under way.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FinishFadeIn();
  void FormResize();
  void CancelAndClose();
  void DownloadCourseware();
  void DownloadSoftwareUpdate();
  // Progress of the HTTP client: every transfer starts both bars at 0; the running transfer's bar follows.
  void BeginTransferProgress(qint64 countMax);
  void ShowTransferProgress(qint64 count);
  // Stops the running download at once; what it had written is removed and the page can start again.
  void CancelTransfer();
  HttpClient::Progress TransferProgress();

  TImage* backdrop_;
  TPanel* centrePanel_;
  TImage* panelPicture_;
  Page coursewarePage_;
  TLabel* editionPrompt_;
  TPanel* editionPanel_;
  // By edition: 小学生版, 中学生版, 成人版.
  std::array<TRadioButton*, 3> editionChoices_{};
  TButton* downloadButton_;
  TLabel* installingLabel_;
  Page softwarePage_;
  TLabel* softwareStatus_;
  TButton* updateSoftwareButton_;
  // Shown while a download runs, beside the bar of either page.
  TButton* cancelButton_;
  TProgressBar* transferBar_ = nullptr;

  HttpClient http_;
  TTimer fadeInTimer_;
  TImageList buttonImages_;
  // The executable the self-update replaces (the running program's file name).
  QString executableName_;
  // The process the swap script waits for before it moves anything: this program.
  qint64 processToWaitFor_ = 0;
};

// The learner's message for a download that failed (a cancelled one needs none); `what` names the
// file ("课件", "程序"), `largest` is the download's cap.
QString DownloadFailureMessage(HttpFailure failure, const QString& what, qint64 largest);

}  // namespace morva
