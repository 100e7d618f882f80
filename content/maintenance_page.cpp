#include "content/maintenance_page.h"

#include <QFile>
#include <QTableView>

#include "content/lesson_import.h"
#include "course/course_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"

namespace morva {

namespace {
TButton* PageButton(QWidget* parent, const char* name, const char* caption, int left) {
  auto* b = new TButton(parent, QLatin1String(name));
  b->SetCaption(QString::fromUtf8(caption));
  b->SetFont(PixelFont("微软雅黑", 13, clWindowText));
  b->SetBounds(left, 6, 72, 26);
  return b;
}
}  // namespace

MaintenancePage::MaintenancePage(TTabSheet* sheet) : TPanel(sheet, QStringLiteral("MaintenancePage")) {
  SetColor(RGB(247, 247, 247));
  SetAlign(TAlign::alClient);

  lbl4 = new TLabel(this, "lbl4");
  lbl4->SetFont(PixelFont("微软雅黑", 13, clWindowText));
  lbl4->SetCaption(QStringLiteral("导入到课程号："));
  lbl4->SetBounds(12, 10, lbl4->Width(), lbl4->Height());
  cbb1 = new TComboBox(this, "cbb1");
  QStringList numbers;
  for (int i = 1; i <= 20; ++i) numbers.append(QString::number(i));
  cbb1->SetItems(numbers);
  cbb1->SetItemIndex(0);
  cbb1->SetBounds(112, 7, 60, 24);
  CheckBox2 = new TCheckBox(this, "CheckBox2");
  CheckBox2->SetFont(PixelFont("微软雅黑", 13, clWindowText));
  CheckBox2->SetCaption(QStringLiteral("正式"));
  CheckBox2->SetChecked(true);
  CheckBox2->SetBounds(186, 8, 56, 22);
  Button18 = PageButton(this, "Button18", "导入", 250);
  Button19 = PageButton(this, "Button19", "刷新", 330);
  Button20 = PageButton(this, "Button20", "清空", 410);

  Memo2 = new TMemo(this, "Memo2");
  Memo2->SetFont(PixelFont("微软雅黑", 12, clWindowText));
  Memo2->SetReadOnly(true);
  Memo2->SetBounds(8, 38, 300, 200);

  DBGrid1 = new TDBGrid(this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetFont(PixelFont("微软雅黑", 12, clWindowText));
  DBGrid1->SetColumns({{"lession_no", "课程号", 52}, {"title", "标题", 250}, {"words", "字数", 60},
                       {"types", "类别", 44}, {"idx", "顺序", 44}});
  DBGrid1->SetBounds(316, 38, 540, 200);
  PopupMenu2 = std::make_unique<TPopupMenu>(DBGrid1->View());
  N7 = PopupMenu2->AddItem(QStringLiteral("N7"), QStringLiteral("删除"));

  DBGrid2 = new TDBGrid(this, "DBGrid2");
  DBGrid2->SetFont(PixelFont("微软雅黑", 12, clWindowText));
  DBGrid2->SetColumns({{"lession", "序号", 52}, {"question", "问题", 330}, {"answer", "答案", 300}, {"isok", "正确答案", 140}});
  DBGrid2->SetBounds(8, 246, 848, 151);
  DBGrid2->SetAlign(TAlign::alNone);

  Button18->OnClick = [this] { Button18Click(); };
  Button19->OnClick = [this] { Button19Click(); };
  Button20->OnClick = [this] { Button20Click(); };
  DBGrid1->OnCellClick = [this] { DBGrid1CellClick(); };
  N7->OnClick = [this] { N7Click(); };
  DBGrid2->OnPostError = [](const QString& why) {
    MessageBox(QStringLiteral("修改没有保存，已恢复原来的内容：") + why, "温馨提示", MB_OK | MB_ICONWARNING);
  };
}

void MaintenancePage::Button18Click() {
  const QString path = ChooseFile({QStringLiteral("导入文章"), QStringLiteral("文本文件|*.txt"), QStringLiteral("txt"), QStringLiteral("*.txt")});
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    MessageBox(QStringLiteral("文件打不开：") + path, "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  ImportCourseFile(file.readAll());
}

void MaintenancePage::ImportCourseFile(const QByteArray& bytes) {
  const ImportResult result = ImportCourseText(AppDb(), bytes, LessonNumber(), Types());
  if (result.emptyFile) {
    MessageBox(result.failure, "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Memo2->Clear();
  Memo2->AddLines(result.log);
  if (!result.databaseError.isEmpty()) {
    const QString message = QStringLiteral("导入中断，数据库出错：") + result.databaseError;
    Memo2->AddLines({message});
    MessageBox(message, "温馨提示", MB_OK | MB_ICONWARNING);
  } else if (!result.failure.isEmpty()) {
    MessageBox(result.failure, "温馨提示", MB_OK | MB_ICONINFORMATION);
  }
}

void MaintenancePage::Button19Click() {
  DBGrid1->Open(AppDb(), QStringLiteral("lession"),
                QStringLiteral("select * from lession where lession_no=?1 and types=?2"), {LessonNumber(), Types()});
}

void MaintenancePage::DBGrid1CellClick() {
  if (DBGrid1->RecNo() < 0) return;
  DBGrid2->Open(AppDb(), QStringLiteral("answer"), QStringLiteral("select * from answer where lession=?1"),
                {DBGrid1->Field(QStringLiteral("id"))});
}

void MaintenancePage::N7Click() {
  if (!DBGrid1->Active() || DBGrid1->RecNo() < 0) {
    MessageBox("还没有选中课程，请先点“刷新”列出课程，再选择要删除的课程！", "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox("此操作会删除所选记录,且不能恢复,确定删除吗?", "温馨提示", MB_YESNO | MB_ICONWARNING) != mrYes) return;
  const QVariant id = DBGrid1->Field(QStringLiteral("id"));
  Database& db = AppDb();
  Transaction tx(db);
  DBGrid1->DeleteCurrent();
  db.Exec(QStringLiteral("delete from answer where lession=?1"), {id});
  tx.Commit();
  // The question list must not offer rows that are gone for correction.
  if (DBGrid2->Active() && DBGrid2->RecordCount() > 0 && DBGrid2->Cell(0, QStringLiteral("lession")) == id) DBGrid2->Close();
}

void MaintenancePage::Button20Click() {
  const int n = LessonNumber();
  const QString question = QStringLiteral("此操作会清空<课程%1>的所有记录,且不能恢复,确定清空数据吗?").arg(n);
  if (MessageBox(question, "温馨提示", MB_YESNO | MB_ICONWARNING) != mrYes) return;
  Database& db = AppDb();
  Transaction tx(db);
  db.Exec(QStringLiteral("delete from answer where lession in (select id from lession where lession_no=?1 and types=?2)"),
          {n, Types()});
  db.Exec(QStringLiteral("delete from lession where lession_no=?1 and types=?2"), {n, Types()});
  tx.Commit();
}

}  // namespace morva
