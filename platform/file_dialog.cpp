#include "platform/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/dialogs.h"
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

// The file a path leads to, by device and inode (links followed); none when there is no such file.
// Asked of the file system, without opening the file.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const QString& path) {
  struct stat st = {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

// Where a path leads, for a file that may not exist yet: symbolic links followed as far as they go
// (a link may lead to a name not made yet), the folder made real by the system (links and ".." in it
// as the system resolves them, not as the text reads), the name kept.
QString RealSpelling(const QString& path) {
  QByteArray p = QFile::encodeName(path);
  if (!p.startsWith('/')) p = QFile::encodeName(QDir::currentPath()) + '/' + p;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st = {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(p.constData(), target, sizeof target);
    if (length <= 0 || length == sizeof target) break;
    const QByteArray to(target, int(length));
    p = to.startsWith('/') ? to : p.left(p.lastIndexOf('/') + 1) + to;
  }
  const qsizetype slash = p.lastIndexOf('/');
  QByteArray folder = p.left(std::max<qsizetype>(slash, 1));
  char real[PATH_MAX];
  if (::realpath(folder.constData(), real)) folder = real;
  return QFile::decodeName(folder + '/' + p.mid(slash + 1));
}

// Qt's dialog, refusing the program's own files; it stays open for another choice.
class FileDialog : public QFileDialog {
  Q_OBJECT
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    for (const QString& file : selectedFiles()) {
      if (IsOwnFile(file)) return RefuseOwnFile();
    }
    QFileDialog::accept();
  }
};

}  // namespace

bool IsOwnFile(const QString& path) {
  if (path.isEmpty()) return false;
  const auto identity = FileIdentity(path);
  const QString spelling = RealSpelling(path);
  for (const QString& own : OwnFiles()) {
    if (identity && identity == FileIdentity(own)) return true;
    if (spelling == RealSpelling(own)) return true;
  }
  return false;
}

void RefuseOwnFile() {
  MessageBox(QStringLiteral("不能选择培训系统自己的文件，请另选一个文件！"), QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
}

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
  auto dialog = std::make_unique<FileDialog>(QApplication::activeWindow(), r.title, FileDialogFolder());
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

#include "file_dialog.moc"
