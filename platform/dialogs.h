// Message boxes go through one dialog service: the real one shows a QMessageBox, the test one answers
// from a script and records what was asked. Flags and results keep the classic values the window code
// was written with (MB_YESNO | MB_ICONWARNING, IDYES ...).
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

#include "platform/file_dialog.h"

namespace morva {

enum MessageFlags : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_SYSTEMMODAL = 0x1000,
};

enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

struct MessageRequest {
  QString text;
  QString caption;
  int flags = 0;
  int ButtonSet() const { return flags & 0xF; }
  int Icon() const { return flags & 0xF0; }
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Returns the button pressed (mrOk, mrYes, mrNo, mrCancel).
  virtual int Show(const MessageRequest& request) = 0;
  // Returns the chosen file's path, or an empty text when the learner cancelled.
  virtual QString ChooseFile(const FileRequest& request) { return {}; }
  // A font dialog that starts with font; true (and font changed) when the learner accepted.
  virtual bool ChooseFont(QFont& font) { return false; }
};

// The service in use; the program's default shows a QMessageBox.
DialogService& Dialogs();
// Replaces the service (tests); nullptr restores the default. The caller keeps ownership.
void SetDialogService(DialogService* service);

// The one way the program shows a message box.
int MessageBox(const QString& text, const QString& caption, int flags = MB_OK | MB_ICONINFORMATION);
// The one way the program asks for a file; empty when cancelled, and when the answer was one of the
// program's own files (refused with a message: see IsOwnFile).
QString ChooseFile(const FileRequest& request);
bool ChooseFont(QFont& font);

// The standard dialogs (file, font, colour) speak Chinese: Qt's own Chinese translations, from the
// system's Qt translation folder, are loaded once. Without them the dialogs stay as Qt ships them.
void InstallDialogTranslations();

}  // namespace morva
