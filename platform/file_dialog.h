// The file dialog: the one way the program asks for a file to read or write.
//
// Nothing in the process but SQLite may open the database files: a second descriptor of a file, once
// closed, drops every lock the process holds on it, and another program could then checkpoint and
// delete the write-ahead log under the running one. So the dialog is Qt's own (not the desktop's),
// lists only the files of its filter, and takes icons and types from names alone (no look into a
// file's content), and it starts in the folder last used or the documents folder, never the data
// folder.
#pragma once

#include <QString>
#include <memory>

class QFileDialog;

namespace morva {

// Title, filter ("EPP格式|*.epp"), default extension, the preset file name, and whether it names a file
// to write (a new name is allowed) or one to read.
struct FileRequest {
  QString title;
  QString filter;
  QString defaultExt;
  QString fileName;
  bool save = false;
};

// The dialog, set up but not shown.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request);
// Shows the dialog; the chosen file's path, or empty when the learner cancelled. The chosen file's
// folder is where the next dialog starts (unless it is the data folder).
QString RunFileDialog(const FileRequest& request);
// Where the next dialog starts.
QString FileDialogFolder();

}  // namespace morva
