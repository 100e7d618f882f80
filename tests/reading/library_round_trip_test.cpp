// What the library's editor and in-place rename take, the export writes and the import takes back as it
// was; what the file could not carry back is refused where the learner makes it.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/scheduler.h"
#include "reading/exchange_file.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "shell/globals.h"
#include "tests/reading/library_fixture.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class LibraryRoundTripTest : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    host->Show();
  }
  // The library in a database file of its own, made afresh.
  void OpenLibrary(const QString& file) {
    CloseAppDb();
    MakeFreshDatabase(DataPath(file));
    DbFilePath = DataPath(file);
  }
  // Puts text in place of what the control holds, as the learner does with Ctrl+A and Ctrl+V.
  static void PasteInto(QWidget* control, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Click(control);
    PressKey(control, Qt::Key_A, Qt::ControlModifier);
    PressKey(control, Qt::Key_V, Qt::ControlModifier);
  }
  // The page opened again, as the learner does to see what the import brought: it reads the library anew.
  void Reopen() {
    host->Hide();
    host->Show();
  }
  // Every category with its articles, each with its text.
  static QStringList Library() {
    QStringList rows;
    for (const auto& c : LoadLibrary(AppDb())) {
      for (const QString& title : c.titles) rows << c.name + " / " + title + " / " + LoadArticle(AppDb(), c.name, title);
    }
    return rows;
  }
};

// Edge articles made in the editor or by renaming their category: each is refused with its message and
// nothing stored changes, or it goes through the export and an import into a fresh library and comes
// back as it was, its text with the line break the file gives its last line. A category whose GBK code
// begins with the bytes of a byte-order mark is taken by the rename, but refused by the export when it
// would begin the file, and then no file is written.
TEST_F(LibraryRoundTripTest, WhatTheEditorTakesComesBackFromTheFileAsItWas) {
  const QString atTheLimit = (QString(99, u'满') + QStringLiteral("\r\n")).repeated(1999) + QString(100, u'满');
  ASSERT_EQ(TextLength(atTheLimit), kMaxArticleCharacters);
  enum How { Save, Rename };
  struct Case {
    const char* what;
    How how;
    QString name;  // the title saved, or the category's new name
    QString text;
    QString refusal;  // none: taken
    QString exportRefusal = {};  // none: exported
  } cases[] = {
      {"at the limit with many lines", Save, QString(kMaxNameCharacters, u'题'), atTheLimit, {}},
      {"one over the limit", Save, "满", atTheLimit + "满", "文章不能超过20万字，请删减后保存！"},
      {"blanks, tabs, empty lines and a break at the end", Save, " 题 目 ", "\t首行缩进  \r\n\r\n  末行。\r\n", {}},
      {"a form feed", Save, "换页", "第一页\f第二页", "文章含有导出文件无法保存的字符，请修改后保存！"},
      {"an emoji in the title", Save, "笑😀", "好", "标题含有导出文件无法保存的字符，请修改后保存！"},
      {"an emoji in the category", Rename, "类😀别", {}, "名称含有导出文件无法保存的字符,请检查后进行修改!"},
      {"a category of the longest name", Rename, QString(kMaxNameCharacters, u'类'), {}, {}},
      {"DEL in the title", Save, "删\x7f", "好", "标题含有导出文件无法保存的字符，请修改后保存！"},
      {"a C1 control in the text", Save, "控制", "x\u009by", "文章含有导出文件无法保存的字符，请修改后保存！"},
      {"a C1 control in the category", Rename, "a\u0085b", {}, "名称含有导出文件无法保存的字符,请检查后进行修改!"},
      {"a category whose code begins as a UTF-8 mark", Rename, "锘緻abc", {}, {},
       "导出文章失败!文章《春》所属的类别“锘緻abc”的开头会被误认作文件的编码标记，请修改后再导出。"},
      {"a category whose code begins as a UTF-16 mark", Rename, QString(QChar(0xF8F5)) + QChar(0xE815) + "类", {}, {},
       QStringLiteral("导出文章失败!文章《春》所属的类别“\uF8F5\uE815类”的开头会被误认作文件的编码标记，请修改后再导出。")},
  };
  const QString file = DataPath("out.epp");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenLibrary("library.ck");
    AddArticleRow(AppDb(), "散文", "春", "春天来了。");
    Reopen();
    const QStringList before = Library();
    dialogs.asked.clear();
    if (c.how == Save) {
      Pick(Node(0, 0));
      PasteInto(Find<TEdit>(page, "titleEdit"), c.name);
      PasteInto(Find<TMemo>(page, "articleEditor"), c.text);
      Click(Find<TSpeedButton>(page, "saveButton"));
    } else {
      Pick(Node(0));
      Click(Find<TToolButton>(page, "renameButton"));
      QLineEdit* edit = nullptr;  // the field that shows: a closed one may wait to be deleted
      for (QLineEdit* e : Tree()->findChildren<QLineEdit*>()) edit = e->isVisible() ? e : edit;
      ASSERT_TRUE(edit) << "no field to type the new name in";
      PasteInto(edit, c.name);
      PressKey(edit, Qt::Key_Return);
      Scheduler::Instance().ProcessMessages();  // the field hands its text on at the loop's next turn
      ASSERT_EQ(TTreeView::Text(Node(0)), c.refusal.isEmpty() ? c.name : QStringLiteral("散文"));
    }
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(LastMessage(), c.refusal);
      EXPECT_EQ(Library(), before);
      continue;
    }
    if (c.how == Save) {
      ASSERT_EQ(LastMessage(), "文章保存成功！");
    }
    const QString category = c.how == Save ? QStringLiteral("散文") : c.name;
    const QString title = c.how == Save ? c.name : QStringLiteral("春");
    const QString text = c.how == Save ? c.text : QStringLiteral("春天来了。");

    TickArticle(0, 0);
    QFile::remove(file);
    dialogs.files.push_back(file);
    Click(Find<TToolButton>(page, "exportButton"));
    if (!c.exportRefusal.isEmpty()) {
      EXPECT_EQ(LastMessage(), c.exportRefusal);
      EXPECT_FALSE(QFile::exists(file));
      continue;
    }
    ASSERT_EQ(LastMessage(), "导出文章成功!");
    OpenLibrary("fresh.ck");
    dialogs.files.push_back(file);
    Click(Find<TToolButton>(page, "importButton"));
    ASSERT_EQ(LastMessage(), "导入文章成功!");
    Reopen();
    ASSERT_EQ(Library().size(), 1);
    Pick(Node(0, 0));
    EXPECT_EQ(Find<TLabel>(page, "categoryLabel")->Caption(), category);
    EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), title);
    EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), text.endsWith("\r\n") ? text : text + "\r\n");
    // Saved again as it came back, it is still within the rule.
    Click(Find<TSpeedButton>(page, "saveButton"));
    EXPECT_EQ(LastMessage(), "文章保存成功！");
  }
}

}  // namespace
}  // namespace morva::test
