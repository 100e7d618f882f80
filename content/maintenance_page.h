// The course maintenance page of the main window (sheet bskntbsht7): imports course text files into
// lesson N of a set with a running log, lists the lessons and their questions, corrects questions in
// place, deletes one lesson or clears lesson N of the set.
#pragma once

#include <QByteArray>
#include <memory>

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/containers.h"
#include "platform/db_grid.h"
#include "platform/text_edit.h"
#include "platform/popup_menu.h"

namespace morva {

class MaintenancePage : public TPanel {
  Q_OBJECT
 public:
  // Fills the sheet.
  explicit MaintenancePage(TTabSheet* sheet);

  void Button18Click();  // 导入
  void Button19Click();  // 刷新
  void DBGrid1CellClick();
  void N7Click();        // 删除 of the lesson list's pop-up menu
  void Button20Click();  // 清空
  // The import of a file's bytes into lesson N of the chosen set (the part after the open dialog).
  void ImportCourseFile(const QByteArray& bytes);

  int LessonNumber() const { return cbb1->ItemIndex() + 1; }
  int Types() const { return CheckBox2->Checked() ? 1 : 0; }

  TLabel* lbl4;
  TComboBox* cbb1;
  TCheckBox* CheckBox2;
  TButton* Button18;
  TButton* Button19;
  TButton* Button20;
  TMemo* Memo2;
  TDBGrid* DBGrid1;
  TDBGrid* DBGrid2;
  std::unique_ptr<TPopupMenu> PopupMenu2;
  TMenuItem* N7;
};

}  // namespace morva
