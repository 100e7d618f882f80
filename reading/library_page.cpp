/*
 * Builds the library page's widgets and wires them to the library store. The tree is loaded
 * through LoadLibrary each time the page is shown, and the tool bar buttons and the tree's pop-up
 * menu lead to the same create, rename and delete handlers. Clicking an article fills the editor
 * through LoadArticle. Every database change runs through StoreChange, and the tree node is added,
 * renamed or removed in step with whether that change was stored. The title edit's hint keeps the
 * title the article was loaded under, so a save can find the row by that old title while the edit
 * holds the new one.
 */
#include "reading/library_page.h"

#include <QDir>
#include <QLinearGradient>
#include <functional>
#include <set>
#include <utility>
#include <QPainter>
#include <QProgressBar>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/dispatch.h"
#include "platform/image_codec.h"
#include "reading/exchange_file.h"
#include "reading/library_store.h"
#include "reading/reader_window.h"
#include "services/sounds.h"

namespace morva {

namespace {
// Every message box on this page uses this caption. The three numbers below are indices into the
// tree's image list, which Build loads from the library_tree_icons folder.
const QString kCaption = QStringLiteral("温馨提示");
constexpr int kRootImage = 0;
constexpr int kArticleImage = 2;
constexpr int kCategoryImage = 3;

void Tell(const QString& text) { MessageBox(text, kCaption, MB_OK | MB_ICONINFORMATION); }
// True only when the learner answers yes; any other result counts as no.
bool Ask(const QString& text) { return MessageBox(text, kCaption, MB_YESNO | MB_ICONINFORMATION) == mrYes; }

// Runs a change of the library. When the database refuses it (the file can only be read, the disk is
// full, another program holds it), the learner is told so in the program's words and false comes back.
bool StoreChange(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const DbError& e) {
    // Only DbError is caught here; any other exception from the change passes on to the caller.
    qWarning("library: a change could not be stored: %s", e.what());
    // The path is shown with the platform's own separators, so the learner sees it the way the
    // file system writes it.
    Tell(QStringLiteral("学习记录文件“%1”不能写入，文章库的这次更改没有保存。").arg(QDir::toNativeSeparators(DbFilePath)));
    return false;
  }
}

// Every label gets a fixed 80 by 20 box; a label that needs more room turns AutoSize off and
// widens itself, as categoryLabel_ does.
TLabel* EditorLabel(TControl* parent, const QString& caption, int left, int top, TColor color, bool bold,
                    const QString& name = {}) {
  auto* label = new TLabel(parent, name);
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
  // The half-pixel offsets put the one-pixel pen on pixel centres, so the border stays sharp and
  // the 99 by 29 rectangle stays inside the 100 by 30 image.
  p.drawRoundedRect(QRectF(0.5, 0.5, 99, 29), 4, 4);
  p.setFont(PixelFont("微软雅黑", 14, clNavy).ToQFont());
  p.setPen(QColor(20, 40, 90));
  p.drawText(QRect(0, 0, 100, 30), Qt::AlignCenter, caption);
  return image;
}

// picture: the name of the button's two pictures.
TSpeedButton* PictureButton(TControl* parent, const char* name, const char* picture, const QString& caption, int left, int top, int width) {
  auto* b = new TSpeedButton(parent, QLatin1String(name));
  b->Flat = true;
  b->SetBounds(left, top, width, 30);
  b->Glyph = LoadPicture(QStringLiteral(":/pic/%1.png").arg(QLatin1String(picture)));
  b->HotGlyph = LoadPicture(QStringLiteral(":/pic/%1.hot.png").arg(QLatin1String(picture)));
  b->SetFont(PixelFont("微软雅黑", 14, clNavy, true));
  // The caption is set only when no picture loaded, so a button with a picture shows no text; the
  // accessible name is set either way.
  if (b->Glyph.isNull()) b->SetCaption(caption);
  b->setAccessibleName(caption);
  return b;
}
}  // namespace

// Build must run before Bind, because Bind assigns handlers to the controls that Build creates.
LibraryPage::LibraryPage(QWidget* parent) : TControl(parent, QStringLiteral("LibraryPage")) {
  SetColor(RGB(247, 247, 247));
  Build();
  Bind();
  SetAlign(TAlign::alClient);
}

void LibraryPage::Build() {
  toolBar_ = new TToolBar(this, "toolBar");
  toolBar_->ButtonWidth = 104;
  toolBar_->ButtonHeight = 32;
  // The width is six buttons of 104 pixels plus the 12-pixel gap added before the exchange
  // buttons: 6 * 104 + 12 = 636.
  toolBar_->SetBounds(8, 4, 6 * 104 + 12, 32);
  // Each entry pairs a pointer to the member that receives the button with the handler the button
  // runs, so one loop both fills the members and binds the clicks.
  const struct {
    TToolButton* LibraryPage::*field;
    const char* name;
    const char* picture;  // its pictures' name
    const char* caption;
    void (LibraryPage::*handler)();
  } buttons[] = {{&LibraryPage::newItemButton_, "newItemButton", "library_new_item", "新建项目", &LibraryPage::NewItem},
                 {&LibraryPage::renameButton_, "renameButton", "library_rename_item", "修改名字", &LibraryPage::RenameItem},
                 {&LibraryPage::deleteButton_, "deleteButton", "library_delete_item", "删除项目", &LibraryPage::DeleteItem},
                 {&LibraryPage::newArticleButton_, "newArticleButton", "library_new_article", "新建文章", &LibraryPage::NewArticle},
                 {&LibraryPage::exportButton_, "exportButton", "library_export", "导出文章", &LibraryPage::ExportToFile},
                 {&LibraryPage::importButton_, "importButton", "library_import", "导入文章", &LibraryPage::ImportFromFile}};
  for (const auto& entry : buttons) {
    const QString caption = QString::fromUtf8(entry.caption), picture = QLatin1String(entry.picture);
    // The new button goes into its member and into the local b at the same time, so the lines
    // below set it up through b.
    TToolButton* b = this->*entry.field = toolBar_->AddButton(QLatin1String(entry.name), caption);
    b->SetFont(PixelFont("微软雅黑", 14, clNavy, true));
    b->Picture = LoadPicture(QStringLiteral(":/pic/%1.png").arg(picture));
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/%1.hot.png").arg(picture));
    b->setAccessibleName(caption);
    // The handler is captured by value, so each lambda keeps its own entry's handler after the
    // table goes out of scope.
    b->OnClick = [this, handler = entry.handler] { (this->*handler)(); };
  }
  // A gap before the exchange buttons (the separator).
  exportButton_->SetLeft(exportButton_->Left() + 12);
  // Both buttons move by the same 12 pixels, so they keep their spacing to each other while the
  // gap opens before them.
  importButton_->SetLeft(importButton_->Left() + 12);
  // Only the two exchange buttons fall back to a drawn face; the other four keep whatever
  // LoadPicture returned.
  for (TToolButton* b : {exportButton_, importButton_}) {
    if (b->Picture.isNull()) b->Picture = CaptionPicture(b->Caption(), false);
    if (b->HotPicture.isNull()) b->HotPicture = CaptionPicture(b->Caption(), true);
  }

  libraryTree_ = new TTreeView(this, "libraryTree");
  libraryTree_->SetBounds(8, 42, 262, 355);
  libraryTree_->SetFont(PixelFont("微软雅黑", 14, clBlack));
  TImageList images;
  images.LoadFolder("library_tree_icons");
  libraryTree_->Images = images.Images;

  editorPanel_ = new TPanel(this, "editorPanel");
  editorPanel_->SetBounds(278, 42, 578, 355);
  editorPanel_->SetColor(RGB(247, 247, 247));
  EditorLabel(editorPanel_, QStringLiteral("标题:"), 4, 8, RGB(40, 40, 40), false);
  titleEdit_ = new TEdit(editorPanel_, "titleEdit");
  titleEdit_->SetBounds(50, 4, 330, 28);
  titleEdit_->SetFont(PixelFont("微软雅黑", 14, clBlack));
  saveButton_ = PictureButton(editorPanel_, "saveButton", "library_save", QStringLiteral("保存"), 400, 3, 80);
  EditorLabel(editorPanel_, QStringLiteral("所属类别:"), 4, 40, RGB(40, 40, 40), false);
  // The caption of categoryLabel_ is more than a display: SaveEditedArticle reads it as the
  // category to find the edited article under.
  categoryLabel_ = EditorLabel(editorPanel_, QString(), 76, 40, clRed, true, QStringLiteral("categoryLabel"));
  categoryLabel_->AutoSize = false;
  categoryLabel_->SetWidth(260);
  EditorLabel(editorPanel_, QStringLiteral("字数:"), 350, 40, RGB(40, 40, 40), false);
  charCountLabel_ = EditorLabel(editorPanel_, QStringLiteral("0"), 394, 40, clRed, true, QStringLiteral("charCountLabel"));
  articleEditor_ = new TMemo(editorPanel_, "articleEditor");
  articleEditor_->SetBounds(4, 66, 570, 246);
  articleEditor_->SetFont(PixelFont("宋体", 15, clBlack));
  pageReadButton_ = PictureButton(editorPanel_, "pageReadButton", "library_page_read", QStringLiteral("在线阅读"), 170, 320, 100);
  followReadButton_ = PictureButton(editorPanel_, "followReadButton", "library_follow_read", QStringLiteral("跟式阅读"), 300, 320, 100);

  exchangeProgress_ = new TProgressBar(this, "exchangeProgress");
  // The bar is placed 16 pixels right of the import button's shifted position, so it has to be
  // created after the shift above.
  exchangeProgress_->SetBounds(importButton_->Left() + importButton_->Width() + 16, 10, 190, 20);
  exchangeProgress_->Bar()->setTextVisible(true);
  // %v and %m show the bar's current value and its maximum.
  exchangeProgress_->Bar()->setFormat(QStringLiteral("正在导入 %v/%m 篇"));
  exchangeProgress_->SetVisible(false);
}

void LibraryPage::Bind() {
  libraryTree_->OnClick = [this] { ShowSelectedArticle(); };
  libraryTree_->OnEdited = [this](TTreeNode* node, const QString& text) { StoreEditedName(node, text); };
  // Ticking or clearing a node ticks or clears its whole branch, through TickBranch.
  libraryTree_->OnCheckChange = [this](TTreeNode* node) { TickBranch(node); };
  articleEditor_->OnChange = [this] { CountCharacters(); };
  libraryTree_->AddPopupItem("newItemEntry", QStringLiteral("新建项目"), [this] { NewItem(); });
  libraryTree_->AddPopupItem("renameItemEntry", QStringLiteral("修改名称"), [this] { RenameItem(); });
  libraryTree_->AddPopupItem("deleteItemEntry", QStringLiteral("删除项目"), [this] { DeleteItem(); });
  saveButton_->OnClick = [this] { SaveEditedArticle(); };
  pageReadButton_->OnClick = [this] { ReadInPageView(); };
  followReadButton_->OnClick = [this] { ReadInFollowView(); };
}

void LibraryPage::showEvent(QShowEvent* event) {
  TControl::showEvent(event);
  // Each show rebuilds the tree from the store, so ticks and open categories from an earlier visit
  // are lost; ReloadLibraryTree is the variant that keeps them.
  GuardedCall([this] { LoadLibraryTree(); });
}

void LibraryPage::LoadLibraryTree() {
  const auto categories = LoadLibrary(AppDb());
  libraryTree_->Clear();
  // Boxes on while the tree is empty: each node gets its box as it is added, not in a second pass.
  libraryTree_->SetCheckBoxes(true);
  // The root shows also with no category, so the learner can make the first one.
  TTreeNode* root = libraryTree_->AddChild(nullptr, QStringLiteral("全部书籍"), kRootImage);
  for (const auto& c : categories) {
    TTreeNode* node = libraryTree_->AddChild(root, c.name, kCategoryImage);
    // Each category's titles arrive in the order of their ids, as LoadLibrary gives them.
    libraryTree_->AddChildren(node, c.titles, kArticleImage);
  }
  // The tree goes back to read-only so a click does not start an edit; RenameItem lifts this for
  // one edit only.
  libraryTree_->ReadOnly = true;
  libraryTree_->Expand(root);
}

void LibraryPage::ReloadLibraryTree() {
  // What the learner set, by the names the nodes carry: a tree holds a category name once, and a title
  // once within its category.
  bool rootTicked = false;
  std::set<QString> tickedCategories, openCategories;
  std::set<std::pair<QString, QString>> tickedArticles;
  // Before the first load there is no root; then nothing is remembered and the rebuilt tree stays
  // unticked and closed.
  if (TTreeNode* root = Root()) {
    rootTicked = IsTreeNodeChecked(root);
    for (int c = 0; c < TTreeView::ChildCount(root); ++c) {
      TTreeNode* category = TTreeView::Child(root, c);
      const QString name = TTreeView::Text(category);
      if (IsTreeNodeChecked(category)) tickedCategories.insert(name);
      if (libraryTree_->Expanded(category)) openCategories.insert(name);
      for (int a = 0; a < TTreeView::ChildCount(category); ++a) {
        TTreeNode* article = TTreeView::Child(category, a);
        if (IsTreeNodeChecked(article)) tickedArticles.emplace(name, TTreeView::Text(article));
      }
    }
  }
  LoadLibraryTree();
  TTreeNode* root = Root();
  SetTreeNodeChecked(root, rootTicked);  // from code: a box set here ticks nothing below it
  for (int c = 0; c < TTreeView::ChildCount(root); ++c) {
    TTreeNode* category = TTreeView::Child(root, c);
    const QString name = TTreeView::Text(category);
    // Matching is by name, so a category renamed elsewhere comes back unticked and closed, and a
    // deleted one is simply not found.
    if (tickedCategories.count(name)) SetTreeNodeChecked(category, true);
    if (openCategories.count(name)) libraryTree_->Expand(category);
    for (int a = 0; a < TTreeView::ChildCount(category); ++a) {
      TTreeNode* article = TTreeView::Child(category, a);
      if (tickedArticles.count({name, TTreeView::Text(article)})) SetTreeNodeChecked(article, true);
    }
  }
}

// Level 1 is a category and level 2 an article; the root (level 0) has no row, so it gives false.
// StoreCategoryName returns -1 when nothing matched, so any id of 0 or more counts as stored.
bool LibraryPage::SaveLibraryNode(TTreeNode* node, const QString& oldName, bool create) {
  if (!node) return false;
  const QString name = TTreeView::Text(node);
  switch (TTreeView::Level(node)) {
    case 1: return StoreCategoryName(AppDb(), oldName, name, create) >= 0;
    // The article's category name is read from its parent node's current text.
    case 2: return StoreArticleTitle(AppDb(), TTreeView::Text(TTreeView::ParentOf(node)), oldName, name, create);
    default: return false;
  }
}

void LibraryPage::SetTreeNodeCheckedRecursive(TTreeNode* node, bool checked) {
  SetTreeNodeChecked(node, checked);
  // The recursion is only as deep as the tree, which has three levels here.
  for (int i = 0; i < TTreeView::ChildCount(node); ++i) SetTreeNodeCheckedRecursive(TTreeView::Child(node, i), checked);
}

// Runs after the box has changed, so the node's new state is the one pushed down to its branch.
void LibraryPage::TickBranch(TTreeNode* node) { SetTreeNodeCheckedRecursive(node, IsTreeNodeChecked(node)); }

// Under the root this makes a category and under a category an article, both with a placeholder
// name. The name check below keeps a second placeholder from being made until the first one is
// renamed.
void LibraryPage::NewItem() {
  TTreeNode* selected = libraryTree_->Selected();
  if (!selected) return Tell(QStringLiteral("添加新建类别时,请先选择它所属的类别!"));
  if (TTreeView::Level(selected) > 1) return Tell(QStringLiteral("不能在该项下面建立新项目!"));
  const QString name = TTreeView::Level(selected) == 0 ? QStringLiteral("新类别") : QStringLiteral("新文章");
  for (int i = 0; i < TTreeView::ChildCount(selected); ++i) {
    if (TTreeView::Text(TTreeView::Child(selected, i)) == name) return Tell(QStringLiteral("已存在同名项目,请修改名称后添加!"));
  }
  // The node is added before storing, because SaveLibraryNode reads the node's level, name and
  // parent from the tree.
  TTreeNode* node = libraryTree_->AddChild(selected, name, kArticleImage);
  libraryTree_->Select(node);
  // When the database refuses the change, the node is removed again and the selection goes back to
  // where it was.
  if (!StoreChange([&] { SaveLibraryNode(node, name, true); })) {
    libraryTree_->Delete(node);
    libraryTree_->Select(selected);
  }
}

void LibraryPage::NewArticle() {
  TTreeNode* selected = libraryTree_->Selected();
  if (!selected) return Tell(QStringLiteral("请先选择需要导入的类别,再进行导入!"));
  if (TTreeView::Level(selected) != 1) return Tell(QStringLiteral("只能选择需要的类别,再进行导入!"));
  // If NewItem refuses because a placeholder article already exists, the loop below still finds
  // that placeholder and shows it.
  NewItem();
  libraryTree_->Expand(selected);
  for (int i = 0; i < TTreeView::ChildCount(selected); ++i) {
    TTreeNode* child = TTreeView::Child(selected, i);
    if (TTreeView::Text(child) == QStringLiteral("新文章")) {
      libraryTree_->Select(child);
      // The placeholder is shown in the editor so the learner can type its title and text and then
      // save.
      ShowSelectedArticle();
      return;
    }
  }
}

void LibraryPage::RenameItem() {
  TTreeNode* selected = libraryTree_->Selected();
  if (!selected) return Tell(QStringLiteral("修改名称时,请先选中它!"));
  if (!TTreeView::ParentOf(selected)) return Tell(QStringLiteral("不能修改<全部书籍>此项目!"));
  if (TTreeView::Level(selected) == 1 && IsProtectedCategory(TTreeView::Text(selected))) {
    return Tell(QStringLiteral("<推荐文章>不能修改名称，请重新选择!"));
  }
  // Article titles are changed only through the editor and its save, never in the tree.
  if (TTreeView::Level(selected) == 2) return Tell(QStringLiteral("修改文章名称,请选中它,在右边的编辑框中修改并保存。"));
  libraryTree_->ReadOnly = false;
  // StoreEditedName sets the tree back to read-only once the new name has been stored.
  libraryTree_->BeginEdit(selected);
}

void LibraryPage::StoreEditedName(TTreeNode* node, const QString& text) {
  if (TTreeView::Level(node) == 0) return Tell(QStringLiteral("不能修改<全部书籍>项目,请检查后进行修改!"));
  // What the exchange file could not carry back is refused here too; an article's title, edited here
  // while the tree is editable, is held to a category's rule.
  switch (NameFault(ArticlePart::Category, text)) {
    case ArticleFault::Empty: return Tell(QStringLiteral("名称不能为空,请检查后进行修改!"));
    case ArticleFault::TooLong: return Tell(QStringLiteral("名称不能超过200字,请检查后进行修改!"));
    case ArticleFault::Unwritable: return Tell(QStringLiteral("名称含有导出文件无法保存的字符,请检查后进行修改!"));
    case ArticleFault::None: break;
  }
  // The old name is read before SetText replaces it, because the store finds the row by the old
  // name.
  const QString old = TTreeView::Text(node);
  TTreeNode* parent = TTreeView::ParentOf(node);
  for (int i = 0; i < TTreeView::ChildCount(parent); ++i) {
    TTreeNode* sibling = TTreeView::Child(parent, i);
    if (sibling != node && TTreeView::Text(sibling) == text) return Tell(QStringLiteral("已存在同名项目,请检查后进行修改!"));
  }
  // The new text is put on the node before saving, because SaveLibraryNode reads the new name from
  // the node.
  libraryTree_->SetText(node, text);
  libraryTree_->ReadOnly = true;
  bool saved = false;
  // There are two ways to fail: the database refuses the change (StoreChange has already told the
  // learner) or no row matched. Both put the old name back.
  if (!StoreChange([&] { saved = SaveLibraryNode(node, old, false); })) {
    libraryTree_->SetText(node, old);
  } else if (!saved) {
    libraryTree_->SetText(node, old);
    Tell(QStringLiteral("修改名称失败：该项目已不在文章库中，请重新打开文章库。"));
  }
}

void LibraryPage::DeleteItem() {
  TTreeNode* selected = libraryTree_->Selected();
  if (!selected) return Tell(QStringLiteral("请先选择需要删除的项,请检查后重试!"));
  const QString name = TTreeView::Text(selected);
  if (TTreeView::Level(selected) == 1) {
    // A category must be empty before it can be deleted; DeleteCategory removes only the category
    // row.
    if (TTreeView::ChildCount(selected) > 0) return Tell(QStringLiteral("此项下还有子项,请删除子项后再进行操作!"));
    if (IsProtectedCategory(name)) return Tell(QStringLiteral("<推荐文章>不能删除，请重新选择!"));
    if (!Ask(QStringLiteral("删除后就不能恢复,你确认删除吗?"))) return;
    // The node leaves the tree only after the delete has been stored.
    if (StoreChange([&] { DeleteCategory(AppDb(), name); })) libraryTree_->Delete(selected);
  } else if (TTreeView::Level(selected) == 2) {
    if (!Ask(QStringLiteral("删除后就不能恢复,你确定需要删除吗?"))) return;
    if (StoreChange([&] { DeleteArticle(AppDb(), TTreeView::Text(TTreeView::ParentOf(selected)), name); })) {
      libraryTree_->Delete(selected);
    }
  }
}

void LibraryPage::ShowSelectedArticle() {
  // Any click on the tree ends the permission RenameItem gave to edit a node in place.
  libraryTree_->ReadOnly = true;
  TTreeNode* selected = libraryTree_->Selected();
  if (selected && TTreeView::Level(selected) == 2) {
    QString title = QStringLiteral("get");
    const QString category = TTreeView::Text(TTreeView::ParentOf(selected));
    const QString text = LoadArticle(AppDb(), category, TTreeView::Text(selected), &title);
    articleEditor_->SetText(text);
    // The count is QString::size, which counts UTF-16 units, so a character outside the Basic
    // Multilingual Plane counts as two.
    charCountLabel_->SetCaption(QString::number(text.size()));
    categoryLabel_->SetCaption(category);
    titleEdit_->SetText(title);
    // The hint keeps the title the article was loaded under, and SaveEditedArticle passes it as
    // oldTitle to find the row.
    titleEdit_->SetHint(title);
  } else {
    charCountLabel_->SetCaption(QString());
    titleEdit_->SetText(QString());
    articleEditor_->SetText(QString());
    categoryLabel_->SetCaption(QString());
  }
}

// This is the same count ShowSelectedArticle gives, redone on each keystroke.
void LibraryPage::CountCharacters() { charCountLabel_->SetCaption(QString::number(articleEditor_->Text().size())); }

void LibraryPage::SaveEditedArticle() {
  const QString text = articleEditor_->Text(), title = titleEdit_->Text();
  if (text.isEmpty()) return Tell(QStringLiteral("文章内存不能为空，请检查后保存！"));
  if (title.isEmpty()) return Tell(QStringLiteral("标题不能为空，请检查后保存！"));
  // What the exchange file could not carry back is not saved either. The category is not changed here:
  // its name is checked by the rename, and the export names one that came from elsewhere.
  switch (NameFault(ArticlePart::Title, title)) {
    case ArticleFault::TooLong: return Tell(QStringLiteral("标题不能超过200字，请修改后保存！"));
    case ArticleFault::Unwritable: return Tell(QStringLiteral("标题含有导出文件无法保存的字符，请修改后保存！"));
    // The empty case needs no branch here, because an empty title was refused above.
    default: break;
  }
  switch (TextFault(text)) {
    case ArticleFault::TooLong: return Tell(QStringLiteral("文章不能超过20万字，请删减后保存！"));
    case ArticleFault::Unwritable: return Tell(QStringLiteral("文章含有导出文件无法保存的字符，请修改后保存！"));
    default: break;
  }
  SaveResult result = SaveResult::Saved;
  // The row is found by the category label and the loaded title in the hint, and it takes the
  // edited title and text. A refused change stops here, since StoreChange has already told the
  // learner.
  if (!StoreChange([&] { result = SaveArticle(AppDb(), categoryLabel_->Caption(), titleEdit_->Hint(), title, text); })) return;
  switch (result) {
    case SaveResult::NotFound:
      // This happens, for example, when the category was renamed after the article was loaded,
      // because the label still holds the old name.
      return Tell(QStringLiteral("保存失败：这篇文章已不在文章库中（可能已被删除或所属类别已改名），请重新选择文章。"));
    case SaveResult::TitleTaken:
      return Tell(QStringLiteral("保存失败：本类别中已有标题相同的文章，请修改标题后保存！"));
    case SaveResult::Saved: break;
  }
  Tell(QStringLiteral("文章保存成功！"));
  // The hint moves to the new title, so the next save finds the row under the name it now has.
  titleEdit_->SetHint(titleEdit_->Text());
  if (TTreeNode* selected = libraryTree_->Selected(); selected && TTreeView::Level(selected) == 2) libraryTree_->SetText(selected, titleEdit_->Text());
}

void LibraryPage::OpenReader(bool inFollowView) {
  // The media player is stopped before the check, so it stops even when the editor is empty and
  // nothing opens.
  StopMediaPlayer();
  if (articleEditor_->Text().isEmpty()) {
    Tell(QStringLiteral("请先选择需要阅读的文章！"));
    return;
  }
  // When no callback was given through UseReaderWindow, or the callback returns null, nothing
  // opens and no message is shown.
  if (ReaderWindow* reader = readerWindow_ ? readerWindow_() : nullptr) reader->OpenArticle(articleEditor_->Text(), inFollowView);
}

void LibraryPage::ReadInPageView() { OpenReader(false); }

void LibraryPage::ReadInFollowView() { OpenReader(true); }

}  // namespace morva
