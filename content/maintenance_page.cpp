/*
 * Builds the maintenance panel by hand, placing each control at fixed pixel bounds, and wires its
 * buttons, grid clicks and the lesson grid's menu to the private handlers. An import goes through
 * ImportFromFile, which reads at most the size cap, and then ImportCourseFile. ImportCourseFile
 * runs ImportCourseText while driving the progress bar and turning the event loop, then writes the
 * log in chunks. The lesson number box and formalSetBox_ choose the lession_no and types that
 * every import, listing and clearing works on. Deleting and clearing each run in a transaction on
 * the application database.
 */
#include "content/maintenance_page.h"

#include <QFile>
#include <QProgressBar>
#include <QTableView>
#include <algorithm>

#include "content/lesson_import.h"
#include "course/course_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/scheduler.h"

namespace morva {

namespace {
// All buttons share one row: top 6, 72 by 26 pixels, with the callers placing them 80 pixels
// apart.
TButton* PageButton(QWidget* parent, const char* name, const char* caption, int left) {
  auto* b = new TButton(parent, QLatin1String(name));
  b->SetCaption(QString::fromUtf8(caption));
  b->SetFont(PixelFont("微软雅黑", 13, clWindowText));
  b->SetBounds(left, 6, 72, 26);
  return b;
}
}  // namespace

MaintenancePage::MaintenancePage(TTabSheet* sheet) : TPanel(sheet, QStringLiteral("maintenancePanel")) {
  SetColor(RGB(247, 247, 247));
  SetAlign(TAlign::alClient);

  lessonNumberLabel_ = new TLabel(this, "lessonNumberLabel");
  lessonNumberLabel_->SetFont(PixelFont("微软雅黑", 13, clWindowText));
  lessonNumberLabel_->SetCaption(QStringLiteral("导入到课程号："));
  lessonNumberLabel_->SetBounds(12, 10, lessonNumberLabel_->Width(), lessonNumberLabel_->Height());
  lessonNumberBox_ = new TComboBox(this, "lessonNumberBox");
  QStringList numbers;
  // Items 1 to 20, so LessonNumber (the index plus one) always gives a lesson number from 1 to 20.
  for (int i = 1; i <= 20; ++i) numbers.append(QString::number(i));
  lessonNumberBox_->SetItems(numbers);
  lessonNumberBox_->SetItemIndex(0);
  lessonNumberBox_->SetBounds(112, 7, 60, 24);
  formalSetBox_ = new TCheckBox(this, "formalSetBox");
  formalSetBox_->SetFont(PixelFont("微软雅黑", 13, clWindowText));
  formalSetBox_->SetCaption(QStringLiteral("正式"));
  // Checked by default, so Types starts at 1.
  formalSetBox_->SetChecked(true);
  formalSetBox_->SetBounds(186, 8, 56, 22);
  importButton_ = PageButton(this, "importButton", "导入", 250);
  refreshButton_ = PageButton(this, "refreshButton", "刷新", 330);
  clearButton_ = PageButton(this, "clearButton", "清空", 410);

  importProgress_ = new TProgressBar(this, "importProgress");
  // Placed 16 pixels right of the clear button: 410 + 72 + 16 = 498.
  importProgress_->SetBounds(clearButton_->Left() + clearButton_->Width() + 16, 9, 190, 20);
  importProgress_->Bar()->setTextVisible(true);
  importProgress_->SetVisible(false);

  importLog_ = new TMemo(this, "importLog");
  importLog_->SetFont(PixelFont("微软雅黑", 12, clWindowText));
  importLog_->SetReadOnly(true);
  importLog_->SetBounds(8, 38, 300, 200);

  lessonGrid_ = new TDBGrid(this, "lessonGrid");
  lessonGrid_->SetReadOnly(true);
  lessonGrid_->SetFont(PixelFont("微软雅黑", 12, clWindowText));
  lessonGrid_->SetColumns({{"lession_no", "课程号", 52}, {"title", "标题", 250}, {"words", "字数", 60},
                       {"types", "类别", 44}, {"idx", "顺序", 44}});
  lessonGrid_->SetBounds(316, 38, 540, 200);
  lessonMenu_ = std::make_unique<TPopupMenu>(lessonGrid_->View());
  TMenuItem* deleteLessonItem = lessonMenu_->AddItem(QStringLiteral("deleteLessonItem"), QStringLiteral("删除"));

  questionGrid_ = new TDBGrid(this, "questionGrid");
  questionGrid_->SetFont(PixelFont("微软雅黑", 12, clWindowText));
  questionGrid_->SetColumns({{"lession", "序号", 52}, {"question", "问题", 330}, {"answer", "答案", 300}, {"isok", "正确答案", 140}});
  questionGrid_->SetBounds(8, 246, 848, 151);
  questionGrid_->SetAlign(TAlign::alNone);

  importButton_->OnClick = [this] { ImportFromFile(); };
  refreshButton_->OnClick = [this] { ListLessons(); };
  clearButton_->OnClick = [this] { ClearLesson(); };
  lessonGrid_->OnCellClick = [this] { ListQuestionsOfLesson(); };
  deleteLessonItem->OnClick = [this] { DeleteLesson(); };
  // Only the question grid is editable. A refused edit is undone and the database's reason is
  // shown.
  questionGrid_->OnPostError = [](const QString& why) {
    MessageBox(QStringLiteral("修改没有保存，已恢复原来的内容：") + why, "温馨提示", MB_OK | MB_ICONWARNING);
  };
}

void MaintenancePage::ImportFromFile() {
  const QString path = ChooseFile({QStringLiteral("导入文章"), QStringLiteral("文本文件|*.txt"), QStringLiteral("txt"), QStringLiteral("*.txt")});
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    MessageBox(QStringLiteral("文件打不开：") + path, "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Never more than the cap is read: a device or a pipe announces no size and may never end.
  const bool tooLarge = file.size() > kLargestCourseFile;
  // Reading one byte past the cap separates a file of exactly 1 048 576 bytes (accepted) from a
  // stream that yields 1 048 577 or more (refused), whatever size it announced.
  const QByteArray bytes = tooLarge ? QByteArray() : file.read(kLargestCourseFile + 1);
  if (tooLarge || bytes.size() > kLargestCourseFile) {
    MessageBox(QString::fromUtf16(kCourseFileTooLargeMessage), "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  ImportCourseFile(bytes);
}

namespace {
// A turn of the event loop in a long import: the window is painted, the learner's input dropped.
void LetTheWindowGoOn() { Scheduler::Instance().ProcessMessages(false); }
constexpr int kArticlesATurn = 10;  // articles stored between two turns
constexpr int kLogLinesATurn = 1000;  // log lines written to the box between two turns
}  // namespace

void MaintenancePage::ImportCourseFile(const QByteArray& bytes) {
  // Reading the file, then storing its articles and writing the log: the bar moves from the start.
  QProgressBar* bar = importProgress_->Bar();
  // While the file is read, the bar counts per mille: SetMax(1000), with the format showing the
  // percentage.
  bar->setFormat(QStringLiteral("正在读取文件 %p%"));
  importProgress_->SetMax(1000);
  importProgress_->SetPosition(0);
  importProgress_->SetVisible(true);
  LetTheWindowGoOn();
  ImportProgress progress;
  // Turns the event loop only when the per-mille value changes. For example, 512 of 1 024
  // characters gives 500, and 513 also gives 500 and returns early. So reading a file costs at
  // most 1 001 turns.
  progress.reading = [&, shown = qint64(0)](qsizetype done, qsizetype total) mutable {
    const qint64 permille = 1000 * qint64(done) / std::max<qint64>(total, 1);
    if (permille == shown) return;
    shown = permille;
    importProgress_->SetPosition(permille);
    LetTheWindowGoOn();
  };
  // Called with done 0 before the first article, which switches the bar to counting articles.
  // After that only every tenth article and the last one move the bar: for 25 articles it is set
  // at 0, 10, 20 and 25.
  progress.storing = [&](int done, int total) {
    if (done == 0) {
      bar->setFormat(QStringLiteral("正在导入 %v/%m 篇"));
      importProgress_->SetMax(total);
    } else if (done % kArticlesATurn != 0 && done != total) {
      return;
    }
    importProgress_->SetPosition(done);
    LetTheWindowGoOn();
  };
  // The lambdas capture by reference and are called only inside this call.
  const ImportResult result = ImportCourseText(AppDb(), bytes, LessonNumber(), Types(), progress);
  if (result.refused) {
    importProgress_->SetVisible(false);
    LetTheWindowGoOn();
    MessageBox(result.failure, "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  importLog_->Clear();
  // A thousand lines per turn: a log of 2 500 lines goes in as 1 000, 1 000 and 500, with the
  // window repainted between them.
  for (qsizetype from = 0; from < result.log.size(); from += kLogLinesATurn) {
    importLog_->AddLines(result.log.mid(from, kLogLinesATurn));
    LetTheWindowGoOn();
  }
  importProgress_->SetVisible(false);
  LetTheWindowGoOn();  // also drops what the learner pressed last, so that it can't answer the message
  // A database error is added to the log and takes precedence over a parse failure. A parse
  // failure alone is shown without touching the log.
  if (!result.databaseError.isEmpty()) {
    const QString message = QStringLiteral("导入中断，数据库出错：") + result.databaseError;
    importLog_->AddLines({message});
    MessageBox(message, "温馨提示", MB_OK | MB_ICONWARNING);
  } else if (!result.failure.isEmpty()) {
    MessageBox(result.failure, "温馨提示", MB_OK | MB_ICONINFORMATION);
  }
}

void MaintenancePage::ListLessons() {
  lessonGrid_->Open(AppDb(), QStringLiteral("lession"),
                QStringLiteral("select * from lession where lession_no=?1 and types=?2"), {LessonNumber(), Types()});
}

void MaintenancePage::ListQuestionsOfLesson() {
  // A RecNo below 0 means there is no current lesson row, so there is no id to list questions for.
  if (lessonGrid_->RecNo() < 0) return;
  questionGrid_->Open(AppDb(), QStringLiteral("answer"), QStringLiteral("select * from answer where lession=?1"),
                {lessonGrid_->Field(QStringLiteral("id"))});
}

void MaintenancePage::DeleteLesson() {
  // The grid stays inactive until 刷新 has opened it.
  if (!lessonGrid_->Active() || lessonGrid_->RecNo() < 0) {
    MessageBox("还没有选中课程，请先点“刷新”列出课程，再选择要删除的课程！", "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox("此操作会删除所选记录,且不能恢复,确定删除吗?", "温馨提示", MB_YESNO | MB_ICONWARNING) != mrYes) return;
  // The id is read before DeleteCurrent removes the row it comes from.
  const QVariant id = lessonGrid_->Field(QStringLiteral("id"));
  Database& db = AppDb();
  // The lesson row and its questions are deleted together: if either step fails, the transaction
  // is not committed.
  Transaction tx(db);
  lessonGrid_->DeleteCurrent();
  db.Exec(QStringLiteral("delete from answer where lession=?1"), {id});
  tx.Commit();
  // The question list must not offer rows that are gone for correction.
  if (questionGrid_->Active() && questionGrid_->RecordCount() > 0 && questionGrid_->Cell(0, QStringLiteral("lession")) == id) questionGrid_->Close();
}

void MaintenancePage::ClearLesson() {
  const int n = LessonNumber();
  const QString question = QStringLiteral("此操作会清空<课程%1>的所有记录,且不能恢复,确定清空数据吗?").arg(n);
  if (MessageBox(question, "温馨提示", MB_YESNO | MB_ICONWARNING) != mrYes) return;
  Database& db = AppDb();
  Transaction tx(db);
  // Questions are deleted first because their subquery finds the lesson ids through the lesson
  // rows, which the next statement removes.
  db.Exec(QStringLiteral("delete from answer where lession in (select id from lession where lession_no=?1 and types=?2)"),
          {n, Types()});
  db.Exec(QStringLiteral("delete from lession where lession_no=?1 and types=?2"), {n, Types()});
  tx.Commit();
}

}  // namespace morva
