#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace morva {

namespace {
std::function<QString(const OpenFileRequest&)>& Answer() {
  static std::function<QString(const OpenFileRequest&)> answer;
  return answer;
}
}  // namespace

QString ExecuteOpenDialog(const OpenFileRequest& request) {
  if (Answer()) return Answer()(request);
  // "EPP格式|*.epp" becomes "EPP格式 (*.epp)".
  QString filter = request.filter;
  const int bar = filter.indexOf('|');
  if (bar >= 0) filter = filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + ')';
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, {}, filter);
}

void SetOpenDialogAnswer(std::function<QString(const OpenFileRequest&)> answer) { Answer() = std::move(answer); }

}  // namespace morva
