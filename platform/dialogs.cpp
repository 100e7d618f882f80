#include "platform/dialogs.h"

#include <QApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace morva {

namespace {

// Keeps the automatic repeats of a key held down from reaching a box: a key pressed on one box and
// held (or left down by the window system) would otherwise answer every box that comes after it the
// moment it shows, so that the learner never sees them and buttons seem dead to the mouse. A repeat is
// a press marked so, or a press that follows a release of the same key at the same instant (the window
// system's repeats come as such pairs, and are not always marked).
class HeldKeysIgnored : public QObject {
  Q_OBJECT
 public:
  explicit HeldKeysIgnored(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
      lastReleased_ = {key->key(), key->timestamp()};
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || (widget != box_ && !box_->isAncestorOf(widget))) return false;
    return key->isAutoRepeat() || lastReleased_ == std::pair{key->key(), key->timestamp()};
  }

 private:
  QWidget* box_;
  std::pair<int, quint64> lastReleased_{Qt::Key_unknown, 0};
};

class QtDialogs : public DialogService {
 public:
  int Show(const MessageRequest& r) override {
    QMessageBox box;
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    box.setTextFormat(Qt::PlainText);
    switch (r.Icon()) {
      case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon);
    }
    struct Choice {
      QString text;
      QMessageBox::ButtonRole role;
      int result;
    };
    std::vector<Choice> choices;
    switch (r.ButtonSet()) {
      case MB_OKCANCEL: choices = {{"确定", QMessageBox::AcceptRole, mrOk}, {"取消", QMessageBox::RejectRole, mrCancel}}; break;
      case MB_YESNO: choices = {{"是", QMessageBox::YesRole, mrYes}, {"否", QMessageBox::NoRole, mrNo}}; break;
      case MB_YESNOCANCEL:
        choices = {{"是", QMessageBox::YesRole, mrYes}, {"否", QMessageBox::NoRole, mrNo}, {"取消", QMessageBox::RejectRole, mrCancel}};
        break;
      default: choices = {{"确定", QMessageBox::AcceptRole, mrOk}};
    }
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const auto& c : choices) buttons.push_back({box.addButton(c.text, c.role), c.result});
    if (r.flags & MB_SYSTEMMODAL) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const HeldKeysIgnored heldKeys(&box);
    box.exec();
    for (const auto& [button, result] : buttons) {
      if (box.clickedButton() == button) return result;
    }
    return r.ButtonSet() == MB_YESNO ? mrNo : (r.ButtonSet() == MB_OK ? mrOk : mrCancel);
  }

  QString ChooseFile(const FileRequest& r) override { return RunFileDialog(r); }

  bool ChooseFont(QFont& font) override {
    bool ok = false;
    // The dialog offers sizes in points: a font set in pixels opens at its size in points (96 dpi).
    QFont start = font;
    if (start.pixelSize() > 0) start.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    const QFont chosen = QFontDialog::getFont(&ok, start);
    if (ok) font = chosen;
    return ok;
  }
};

DialogService* g_service = nullptr;

}  // namespace

DialogService& Dialogs() {
  static QtDialogs real;
  return g_service ? *g_service : real;
}

void SetDialogService(DialogService* service) { g_service = service; }

int MessageBox(const QString& text, const QString& caption, int flags) {
  return Dialogs().Show({text, caption, flags});
}

QString ChooseFile(const FileRequest& request) {
  const QString chosen = Dialogs().ChooseFile(request);
  // The real dialog refuses the program's own files and stays open; whatever answered, none passes.
  if (IsOwnFile(chosen)) {
    RefuseOwnFile();
    return {};
  }
  return chosen;
}

bool ChooseFont(QFont& font) { return Dialogs().ChooseFont(font); }

void InstallDialogTranslations() {
  static QTranslator* translator = nullptr;
  if (translator) return;
  auto* t = new QTranslator(qApp);
  if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
}

}  // namespace morva

#include "dialogs.moc"
