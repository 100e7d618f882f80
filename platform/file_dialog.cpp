#include "platform/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QStyle>

#include "platform/paths.h"

namespace morva {

namespace {

QString g_lastFolder;

bool SameFolder(const QString& a, const QString& b) {
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Icons and type names from the name alone. Qt's own provider asks the MIME database, which opens
// every file whose name it doesn't know to look at its first bytes.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType type) const override {
    QStyle* style = QApplication::style();
    switch (type) {
      case Computer: return style->standardIcon(QStyle::SP_ComputerIcon);
      case Desktop: return style->standardIcon(QStyle::SP_DesktopIcon);
      case Trashcan: return style->standardIcon(QStyle::SP_TrashIcon);
      case Drive: return style->standardIcon(QStyle::SP_DriveHDIcon);
      case Folder: return style->standardIcon(QStyle::SP_DirIcon);
      case Network: return style->standardIcon(QStyle::SP_DriveNetIcon);
      case File: break;
    }
    return style->standardIcon(QStyle::SP_FileIcon);
  }
  QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("文件夹");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
  }
};

NameOnlyIconProvider& IconProvider() {
  static NameOnlyIconProvider provider;
  return provider;
}

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir() && !SameFolder(documents, DataDir())) return documents;
  return QDir::homePath();
}

}  // namespace

QString FileDialogFolder() {
  if (!g_lastFolder.isEmpty() && QFileInfo(g_lastFolder).isDir() && !SameFolder(g_lastFolder, DataDir())) return g_lastFolder;
  return DocumentsFolder();
}

std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& r) {
  // "EPP格式|*.epp" -> "EPP格式 (*.epp)"
  QStringList filters;
  const QStringList parts = r.filter.split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
  // Made in its start folder: made without one, it would list the working folder first, which is
  // often the data folder.
  auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), r.title, FileDialogFolder());
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setIconProvider(&IconProvider());
  dialog->setWindowTitle(r.title);
  dialog->setNameFilters(filters);
  // Files outside the filter are not listed at all (not even greyed out).
  if (auto* model = dialog->findChild<QFileSystemModel*>()) model->setNameFilterDisables(false);
  dialog->setDefaultSuffix(r.defaultExt);
  dialog->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Again, now that the dialog lists files itself: a folder it remembers of its own must not win.
  dialog->setDirectory(FileDialogFolder());
  if (!r.fileName.contains(QLatin1Char('*'))) dialog->selectFile(r.fileName);
  return dialog;
}

QString RunFileDialog(const FileRequest& request) {
  const auto dialog = MakeFileDialog(request);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  const QString chosen = dialog->selectedFiles().front();
  const QString folder = QFileInfo(chosen).absolutePath();
  if (!SameFolder(folder, DataDir())) g_lastFolder = folder;
  return chosen;
}

}  // namespace morva
