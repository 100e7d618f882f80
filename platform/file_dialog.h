// The open dialog for files. Tests put a scripted answer in place of the window.
#pragma once

#include <QString>
#include <functional>

namespace morva {

struct OpenFileRequest {
  QString title;   // "导入文章"
  QString filter;  // "文本文件|*.txt"
  QString fileName;  // the name shown first, e.g. "*.txt"
};

// Shows the dialog; returns the chosen file's path, empty when cancelled.
QString ExecuteOpenDialog(const OpenFileRequest& request);
// Replaces the dialog (tests); an empty function restores the real one.
void SetOpenDialogAnswer(std::function<QString(const OpenFileRequest&)> answer);

}  // namespace morva
