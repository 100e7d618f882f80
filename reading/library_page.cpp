#include "reading/library_page.h"

#include <QDir>
#include <QLinearGradient>
#include <functional>
#include <QPainter>
#include <QProgressBar>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/dispatch.h"
#include "platform/image_codec.h"
#include "reading/library_store.h"
#include "reading/reader_window.h"
#include "services/sounds.h"

namespace morva {

namespace {
const QString kCaption = QStringLiteral("温馨提示");
constexpr int kRootImage = 0;
constexpr int kArticleImage = 2;
constexpr int kCategoryImage = 3;

void Tell(const QString& text) { MessageBox(text, kCaption, MB_OK | MB_ICONINFORMATION); }
bool Ask(const QString& text) { return MessageBox(text, kCaption, MB_YESNO | MB_ICONINFORMATION) == mrYes; }

// Runs a change of the library. When the database refuses it (the file can only be read, the disk is
// full, another program holds it), the learner is told so in the program's words and false comes back.
bool StoreChange(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const DbError& e) {
    qWarning("library: a change could not be stored: %s", e.what());
    Tell(QStringLiteral("学习记录文件“%1”不能写入，文章库的这次更改没有保存。").arg(QDir::toNativeSeparators(DbFilePath)));
    return false;
  }
}

TLabel* EditorLabel(TControl* parent, const QString& caption, int left, int top, TColor color, bool bold) {
  auto* label = new TLabel(parent);
  label->SetFont(PixelFont("微软雅黑", 14, color, bold));
  label->SetBounds(left, top, 80, 20);
  label->SetCaption(caption);
  return label;
}

// A button face like the tool bar's pictures, for the buttons that have no picture of their own.
QImage CaptionPicture(const QString& caption, bool hot) {
  QImage image(100, 30, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient face(0, 0, 0, 30);
  face.setColorAt(0, hot ? QColor(255, 244, 214) : QColor(250, 252, 255));
  face.setColorAt(1, hot ? QColor(255, 214, 140) : QColor(214, 228, 246));
  p.setBrush(face);
  p.setPen(QColor(140, 170, 210));
  p.drawRoundedRect(QRectF(0.5, 0.5, 99, 29), 4, 4);
  p.setFont(PixelFont("微软雅黑", 14, clNavy).ToQFont());
  p.setPen(QColor(20, 40, 90));
  p.drawText(QRect(0, 0, 100, 30), Qt::AlignCenter, caption);
  return image;
}

TSpeedButton* PictureButton(TControl* parent, const char* name, const QString& caption, int left, int top, int width) {
  auto* b = new TSpeedButton(parent, QLatin1String(name));
  b->Flat = true;
  b->SetBounds(left, top, width, 30);
  b->Glyph = LoadPicture(QStringLiteral(":/pic/TForm1.%1.png").arg(QLatin1String(name)));
  b->HotGlyph = LoadPicture(QStringLiteral(":/pic/TForm1.%1.hot.png").arg(QLatin1String(name)));
  b->SetFont(PixelFont("微软雅黑", 14, clNavy, true));
  if (b->Glyph.isNull()) b->SetCaption(caption);
  b->setAccessibleName(caption);
  return b;
}
}  // namespace

LibraryPage::LibraryPage(QWidget* parent) : TControl(parent, QStringLiteral("LibraryPage")) {
  SetColor(RGB(247, 247, 247));
  Build();
  Bind();
  SetAlign(TAlign::alClient);
}

void LibraryPage::Build() {
  ToolBar3 = new TToolBar(this, "ToolBar3");
  ToolBar3->ButtonWidth = 104;
  ToolBar3->ButtonHeight = 32;
  ToolBar3->SetBounds(8, 4, 6 * 104 + 12, 32);
  const std::pair<const char*, const char*> buttons[] = {{"ToolButton10", "新建项目"}, {"ToolButton11", "修改名字"},
                                                         {"ToolButton12", "删除项目"}, {"ToolButton21", "新建文章"},
                                                         {"ToolButton13", "导出文章"}, {"ToolButton15", "导入文章"}};
  for (const auto& [name, caption] : buttons) {
    TToolButton* b = ToolBar3->AddButton(QLatin1String(name), QString::fromUtf8(caption));
    b->SetFont(PixelFont("微软雅黑", 14, clNavy, true));
    b->Picture = LoadPicture(QStringLiteral(":/pic/TForm1.%1.png").arg(QLatin1String(name)));
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/TForm1.%1.hot.png").arg(QLatin1String(name)));
    b->setAccessibleName(QString::fromUtf8(caption));
  }
  ToolButton10 = ToolBar3->Buttons[0];
  ToolButton11 = ToolBar3->Buttons[1];
  ToolButton12 = ToolBar3->Buttons[2];
  ToolButton21 = ToolBar3->Buttons[3];
  ToolButton13 = ToolBar3->Buttons[4];
  ToolButton15 = ToolBar3->Buttons[5];
  // A gap before the exchange buttons (the separator).
  ToolButton13->SetLeft(ToolButton13->Left() + 12);
  ToolButton15->SetLeft(ToolButton15->Left() + 12);
  for (TToolButton* b : {ToolButton13, ToolButton15}) {
    if (b->Picture.isNull()) b->Picture = CaptionPicture(b->Caption(), false);
    if (b->HotPicture.isNull()) b->HotPicture = CaptionPicture(b->Caption(), true);
  }

  TreeView1 = new TTreeView(this, "TreeView1");
  TreeView1->SetBounds(8, 42, 262, 355);
  TreeView1->SetFont(PixelFont("微软雅黑", 14, clBlack));
  TImageList images;
  images.LoadFolder("TForm1.ImageList3");
  TreeView1->Images = images.Images;

  Panel6 = new TPanel(this, "Panel6");
  Panel6->SetBounds(278, 42, 578, 355);
  Panel6->SetColor(RGB(247, 247, 247));
  EditorLabel(Panel6, QStringLiteral("标题:"), 4, 8, RGB(40, 40, 40), false);
  Edit1 = new TEdit(Panel6, "Edit1");
  Edit1->SetBounds(50, 4, 330, 28);
  Edit1->SetFont(PixelFont("微软雅黑", 14, clBlack));
  SpeedButton4 = PictureButton(Panel6, "SpeedButton4", QStringLiteral("保存"), 400, 3, 80);
  EditorLabel(Panel6, QStringLiteral("所属类别:"), 4, 40, RGB(40, 40, 40), false);
  Label4 = EditorLabel(Panel6, QString(), 76, 40, clRed, true);
  Label4->AutoSize = false;
  Label4->SetWidth(260);
  EditorLabel(Panel6, QStringLiteral("字数:"), 350, 40, RGB(40, 40, 40), false);
  Label2 = EditorLabel(Panel6, QStringLiteral("0"), 394, 40, clRed, true);
  Memo1 = new TMemo(Panel6, "Memo1");
  Memo1->SetBounds(4, 66, 570, 246);
  Memo1->SetFont(PixelFont("宋体", 15, clBlack));
  SpeedButton5 = PictureButton(Panel6, "SpeedButton5", QStringLiteral("在线阅读"), 170, 320, 100);
  SpeedButton6 = PictureButton(Panel6, "SpeedButton6", QStringLiteral("跟式阅读"), 300, 320, 100);

  importProgress = new TProgressBar(this, "importProgress");
  importProgress->SetBounds(ToolButton15->Left() + ToolButton15->Width() + 16, 10, 190, 20);
  importProgress->Bar()->setTextVisible(true);
  importProgress->Bar()->setFormat(QStringLiteral("正在导入 %v/%m 篇"));
  importProgress->SetVisible(false);
}

void LibraryPage::Bind() {
  ToolButton10->OnClick = [this] { ToolButton10Click(); };
  ToolButton11->OnClick = [this] { ToolButton11Click(); };
  ToolButton12->OnClick = [this] { ToolButton12Click(); };
  ToolButton21->OnClick = [this] { ToolButton21Click(); };
  ToolButton13->OnClick = [this] { ToolButton13Click(); };
  ToolButton15->OnClick = [this] { ToolButton15Click(); };
  TreeView1->OnClick = [this] { TreeView1Click(); };
  TreeView1->OnEdited = [this](TTreeNode* node, const QString& text) { TreeView1Edited(node, text); };
  TreeView1->OnCheckChange = [this](TTreeNode* node) { TreeView1CheckChange(node); };
  Memo1->OnChange = [this] { Memo1Change(); };
  TreeView1->AddPopupItem("N1", QStringLiteral("新建项目"), [this] { ToolButton10Click(); });
  TreeView1->AddPopupItem("N2", QStringLiteral("修改名称"), [this] { ToolButton11Click(); });
  TreeView1->AddPopupItem("N4", QStringLiteral("删除项目"), [this] { ToolButton12Click(); });
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
}

void LibraryPage::showEvent(QShowEvent* event) {
  TControl::showEvent(event);
  GuardedCall([this] { LoadLibraryTree(); });
}

void LibraryPage::LoadLibraryTree() {
  const auto categories = LoadLibrary(AppDb());
  TreeView1->Clear();
  // Boxes on while the tree is empty: each node gets its box as it is added, not in a second pass.
  TreeView1->SetCheckBoxes(true);
  // The root shows also with no category, so the learner can make the first one.
  TTreeNode* root = TreeView1->AddChild(nullptr, QStringLiteral("全部书籍"), kRootImage);
  for (const auto& c : categories) {
    TTreeNode* node = TreeView1->AddChild(root, c.name, kCategoryImage);
    TreeView1->AddChildren(node, c.titles, kArticleImage);
  }
  TreeView1->ReadOnly = true;
  TreeView1->Expand(root);
}

bool LibraryPage::SaveLibraryNode(TTreeNode* node, const QString& oldName, bool create) {
  if (!node) return false;
  const QString name = TTreeView::Text(node);
  switch (TTreeView::Level(node)) {
    case 1: return StoreCategoryName(AppDb(), oldName, name, create) >= 0;
    case 2: return StoreArticleTitle(AppDb(), TTreeView::Text(TTreeView::ParentOf(node)), oldName, name, create);
    default: return false;
  }
}

void LibraryPage::SetTreeNodeCheckedRecursive(TTreeNode* node, bool checked) {
  SetTreeNodeChecked(node, checked);
  for (int i = 0; i < TTreeView::ChildCount(node); ++i) SetTreeNodeCheckedRecursive(TTreeView::Child(node, i), checked);
}

void LibraryPage::TreeView1CheckChange(TTreeNode* node) { SetTreeNodeCheckedRecursive(node, IsTreeNodeChecked(node)); }

void LibraryPage::ToolButton10Click() {
  TTreeNode* selected = TreeView1->Selected();
  if (!selected) return Tell(QStringLiteral("添加新建类别时,请先选择它所属的类别!"));
  if (TTreeView::Level(selected) > 1) return Tell(QStringLiteral("不能在该项下面建立新项目!"));
  const QString name = TTreeView::Level(selected) == 0 ? QStringLiteral("新类别") : QStringLiteral("新文章");
  for (int i = 0; i < TTreeView::ChildCount(selected); ++i) {
    if (TTreeView::Text(TTreeView::Child(selected, i)) == name) return Tell(QStringLiteral("已存在同名项目,请修改名称后添加!"));
  }
  TTreeNode* node = TreeView1->AddChild(selected, name, kArticleImage);
  TreeView1->Select(node);
  if (!StoreChange([&] { SaveLibraryNode(node, name, true); })) {
    TreeView1->Delete(node);
    TreeView1->Select(selected);
  }
}

void LibraryPage::ToolButton21Click() {
  TTreeNode* selected = TreeView1->Selected();
  if (!selected) return Tell(QStringLiteral("请先选择需要导入的类别,再进行导入!"));
  if (TTreeView::Level(selected) != 1) return Tell(QStringLiteral("只能选择需要的类别,再进行导入!"));
  ToolButton10Click();
  TreeView1->Expand(selected);
  for (int i = 0; i < TTreeView::ChildCount(selected); ++i) {
    TTreeNode* child = TTreeView::Child(selected, i);
    if (TTreeView::Text(child) == QStringLiteral("新文章")) {
      TreeView1->Select(child);
      TreeView1Click();
      return;
    }
  }
}

void LibraryPage::ToolButton11Click() {
  TTreeNode* selected = TreeView1->Selected();
  if (!selected) return Tell(QStringLiteral("修改名称时,请先选中它!"));
  if (!TTreeView::ParentOf(selected)) return Tell(QStringLiteral("不能修改<全部书籍>此项目!"));
  if (TTreeView::Level(selected) == 1 && IsProtectedCategory(TTreeView::Text(selected))) {
    return Tell(QStringLiteral("<推荐文章>不能修改名称，请重新选择!"));
  }
  if (TTreeView::Level(selected) == 2) return Tell(QStringLiteral("修改文章名称,请选中它,在右边的编辑框中修改并保存。"));
  TreeView1->ReadOnly = false;
  TreeView1->BeginEdit(selected);
}

void LibraryPage::TreeView1Edited(TTreeNode* node, const QString& text) {
  if (TTreeView::Level(node) == 0) return Tell(QStringLiteral("不能修改<全部书籍>项目,请检查后进行修改!"));
  const QString old = TTreeView::Text(node);
  TTreeNode* parent = TTreeView::ParentOf(node);
  for (int i = 0; i < TTreeView::ChildCount(parent); ++i) {
    TTreeNode* sibling = TTreeView::Child(parent, i);
    if (sibling != node && TTreeView::Text(sibling) == text) return Tell(QStringLiteral("已存在同名项目,请检查后进行修改!"));
  }
  TreeView1->SetText(node, text);
  TreeView1->ReadOnly = true;
  bool saved = false;
  if (!StoreChange([&] { saved = SaveLibraryNode(node, old, false); })) {
    TreeView1->SetText(node, old);
  } else if (!saved) {
    TreeView1->SetText(node, old);
    Tell(QStringLiteral("修改名称失败：该项目已不在文章库中，请重新打开文章库。"));
  }
}

void LibraryPage::ToolButton12Click() {
  TTreeNode* selected = TreeView1->Selected();
  if (!selected) return Tell(QStringLiteral("请先选择需要删除的项,请检查后重试!"));
  const QString name = TTreeView::Text(selected);
  if (TTreeView::Level(selected) == 1) {
    if (TTreeView::ChildCount(selected) > 0) return Tell(QStringLiteral("此项下还有子项,请删除子项后再进行操作!"));
    if (IsProtectedCategory(name)) return Tell(QStringLiteral("<推荐文章>不能删除，请重新选择!"));
    if (!Ask(QStringLiteral("删除后就不能恢复,你确认删除吗?"))) return;
    if (StoreChange([&] { DeleteCategory(AppDb(), name); })) TreeView1->Delete(selected);
  } else if (TTreeView::Level(selected) == 2) {
    if (!Ask(QStringLiteral("删除后就不能恢复,你确定需要删除吗?"))) return;
    if (StoreChange([&] { DeleteArticle(AppDb(), TTreeView::Text(TTreeView::ParentOf(selected)), name); })) {
      TreeView1->Delete(selected);
    }
  }
}

void LibraryPage::TreeView1Click() {
  TreeView1->ReadOnly = true;
  TTreeNode* selected = TreeView1->Selected();
  if (selected && TTreeView::Level(selected) == 2) {
    QString title = QStringLiteral("get");
    const QString category = TTreeView::Text(TTreeView::ParentOf(selected));
    const QString text = LoadArticle(AppDb(), category, TTreeView::Text(selected), &title);
    Memo1->SetText(text);
    Label2->SetCaption(QString::number(text.size()));
    Label4->SetCaption(category);
    Edit1->SetText(title);
    Edit1->SetHint(title);
  } else {
    Label2->SetCaption(QString());
    Edit1->SetText(QString());
    Memo1->SetText(QString());
    Label4->SetCaption(QString());
  }
}

void LibraryPage::Memo1Change() { Label2->SetCaption(QString::number(Memo1->Text().size())); }

void LibraryPage::SpeedButton4Click() {
  if (Memo1->Text().isEmpty()) return Tell(QStringLiteral("文章内存不能为空，请检查后保存！"));
  if (Edit1->Text().isEmpty()) return Tell(QStringLiteral("标题不能为空，请检查后保存！"));
  SaveResult result = SaveResult::Saved;
  if (!StoreChange([&] { result = SaveArticle(AppDb(), Label4->Caption(), Edit1->Hint(), Edit1->Text(), Memo1->Text()); })) return;
  switch (result) {
    case SaveResult::NotFound:
      return Tell(QStringLiteral("保存失败：这篇文章已不在文章库中（可能已被删除或所属类别已改名），请重新选择文章。"));
    case SaveResult::TitleTaken:
      return Tell(QStringLiteral("保存失败：本类别中已有标题相同的文章，请修改标题后保存！"));
    case SaveResult::Saved: break;
  }
  Tell(QStringLiteral("文章保存成功！"));
  Edit1->SetHint(Edit1->Text());
  if (TTreeNode* selected = TreeView1->Selected(); selected && TTreeView::Level(selected) == 2) TreeView1->SetText(selected, Edit1->Text());
}

bool LibraryPage::OpenReader(bool followView) {
  StopMediaPlayer();
  if (Memo1->Text().isEmpty()) {
    Tell(QStringLiteral("请先选择需要阅读的文章！"));
    return false;
  }
  TForm6* reader = readerWindow_ ? readerWindow_() : nullptr;
  if (!reader) return false;
  reader->FArticleText = Memo1->Text();
  reader->Show();
  reader->Panel1->SetVisible(!followView);
  reader->Panel9->SetVisible(followView);
  reader->FStopRequested = false;
  return true;
}

void LibraryPage::SpeedButton5Click() {
  if (!OpenReader(false)) return;
  TForm6* reader = readerWindow_();
  reader->Button1->SetTag(0);
  reader->LoadText(reader->FArticleText);
}

void LibraryPage::SpeedButton6Click() {
  if (!OpenReader(true)) return;
  readerWindow_()->ResetFollowView();
}

}  // namespace morva
