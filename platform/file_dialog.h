// The file dialog: the one way the program asks for a file to read or write.
//
// Nothing in the process but SQLite may open the database files: a second descriptor of a file, once
// closed, drops every lock the process holds on it, and another program could then checkpoint and
// delete the write-ahead log under the running one. So the dialog is Qt's own (not the desktop's),
// lists only the files of its filter, and takes icons and types from names alone (no look into a
// file's content), and it starts in the folder last used or the documents folder, never the data
// folder.
//
// Nor may a chosen file be any other of the program's own files (the database with its log, the
// settings, the lock, the executable and its modules): a reader would drop the database's locks, a
// writer would destroy what it writes over. The dialog refuses such a choice with a message and stays
// open, before anything opens the file.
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

// True when path is one of the program's own files (OwnFiles()) however it is spelt: a symbolic or
// hard link to one, "..", "//" or a relative name, or a new name where one of them will be made.
bool IsOwnFile(const QString& path);
// Tells the learner that such a choice is refused.
void RefuseOwnFile();

}  // namespace morva
