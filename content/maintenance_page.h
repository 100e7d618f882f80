// The course maintenance page of the main window: imports course text files into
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
#include "platform/progress_bar.h"

namespace morva {

class MaintenancePage : public TPanel {
  Q_OBJECT
 public:
  // Fills the sheet.
  explicit MaintenancePage(TTabSheet* sheet);

 private:
  void ImportFromFile();
  void ListLessons();
  void ListQuestionsOfLesson();
  void DeleteLesson();
  void ClearLesson();
  // The import of a file's bytes into lesson N of the chosen set (the part after the open dialog).
  void ImportCourseFile(const QByteArray& bytes);

  int LessonNumber() const { return lessonNumberBox_->ItemIndex() + 1; }
  int Types() const { return formalSetBox_->Checked() ? 1 : 0; }

  TLabel* lessonNumberLabel_;
  TComboBox* lessonNumberBox_;
  TCheckBox* formalSetBox_;
  TButton* importButton_;
  TButton* refreshButton_;
  TButton* clearButton_;
  // Shown while an import runs: reading the file, then storing its articles.
  TProgressBar* importProgress_;
  TMemo* importLog_;
  TDBGrid* lessonGrid_;
  TDBGrid* questionGrid_;
  std::unique_ptr<TPopupMenu> lessonMenu_;  // the lesson list's right-click menu: "删除" deletes the chosen lesson
};

}  // namespace morva
