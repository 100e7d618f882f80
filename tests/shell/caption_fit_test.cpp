// Every caption fits its control in its font: each window and each page of the main window, on a small
// screen (1024 x 600, where the main window's pages shrink) and at the size they are drawn for.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

#include "content/student_centre_page.h"
#include "content/update_window.h"
#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "platform/button_group.h"
#include "platform/containers.h"
#include "platform/db_grid.h"
#include "platform/forms.h"
#include "platform/radio_button.h"
#include "platform/radio_group.h"
#include "reading/reader_window.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/start_window.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

QString Describe(const QString& what, const QString& text, QSize need, QSize room) {
  return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6").arg(what, text).arg(need.width()).arg(need.height())
      .arg(room.width()).arg(room.height());
}

// The name of the program's control that holds `w` (an inner Qt widget has none of its own).
QString OwnerName(QWidget* w) {
  while (w && !dynamic_cast<TControl*>(w)) w = w->parentWidget();
  return w ? w->objectName() : QString();
}

bool Fits(QSize need, QSize room) { return need.width() <= room.width() && need.height() <= room.height(); }

// The captions of `w` that do not fit their place in their font (the widget's own caption, or those of
// its items): one line each.
QStringList CaptionMisfits(QWidget* w) {
  QStringList out;
  const QFontMetrics fm(w->font());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // A Qt radio or check button (the items of a radio group): its caption beside its indicator.
    const QSize need(button->sizeHint().width(), fm.height());
    if (!button->text().isEmpty() && !Fits(need, button->size())) {
      out << Describe(OwnerName(w), button->text(), need, button->size());
    }
  } else if (auto* view = qobject_cast<QGraphicsView*>(w)) {
    // A chart cuts a text that does not fit and ends it with "...".
    for (QGraphicsItem* item : view->items()) {
      auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
      if (text && text->isVisible() && text->toPlainText().endsWith(QStringLiteral("..."))) {
        out << QStringLiteral("%1: \"%2\" is cut").arg(OwnerName(w), text->toPlainText());
      }
    }
  } else if (auto* table = qobject_cast<QTableView*>(w)) {
    // The headings of a grid: each whole in its column, each column inside the grid.
    const QHeaderView* header = table->horizontalHeader();
    for (int i = 0; i < header->count(); ++i) {
      const QString title = table->model()->headerData(i, Qt::Horizontal).toString();
      const QSize need(fm.horizontalAdvance(title), fm.height());
      const int left = header->sectionViewportPosition(i);
      const QSize room(std::min(header->sectionSize(i), header->viewport()->width() - left), header->height());
      if (!Fits(need, room)) out << Describe(OwnerName(w), title, need, room);
    }
  } else if (auto* group = dynamic_cast<TButtonGroup*>(w)) {
    for (int i = 0; i < group->Count(); ++i) {
      const QSize need(fm.horizontalAdvance(group->Item(i).Caption), fm.height());
      if (!Fits(need, group->ItemRect(i).size())) out << Describe(group->Name(), group->Item(i).Caption, need, group->ItemRect(i).size());
    }
  } else if (auto* list = dynamic_cast<TCategoryButtons*>(w)) {
    const int picture = list->Images ? list->Images->Width : 0;
    for (size_t c = 0; c < list->Categories.size(); ++c) {
      for (size_t i = 0; i < list->Categories[c].Items.size(); ++i) {
        const QString& caption = list->Categories[c].Items[i].Caption;
        const QSize need(fm.horizontalAdvance(caption) + picture, fm.height());
        const QSize room = list->ItemRect(int(c), int(i)).size();
        if (!Fits(need, room)) out << Describe(list->Name(), caption, need, room);
      }
    }
  } else if (auto* c = dynamic_cast<TControl*>(w)) {
    // The control's own caption; a window's is its title, a picture button's is drawn in its picture,
    // and radio buttons show theirs in their Qt button (above).
    auto* tool = dynamic_cast<TToolButton*>(c);
    if (c->Caption().isEmpty() || c->isWindow() || (tool && !tool->Picture.isNull()) || dynamic_cast<TRadioButton*>(c) ||
        dynamic_cast<TRadioGroup*>(c)) {
      return out;
    }
    auto* label = dynamic_cast<TLabel*>(c);
    const bool wraps = (label && label->WordWrap) || tool;
    const int indicator = dynamic_cast<TCheckBox*>(c) ? std::min(13, c->height()) + 4 : 0;
    const QRect text = fm.boundingRect(QRect(0, 0, wraps ? c->width() : 100000, 100000), wraps ? Qt::TextWordWrap : 0, c->Caption());
    const QSize need(text.width() + indicator, text.height());
    if (!Fits(need, c->size())) out << Describe(c->Name(), c->Caption().left(24), need, c->size());
  }
  return out;
}

// Every caption shown in the window fits; the window is drawn first, so the charts have laid out.
void ExpectCaptionsFit(QWidget* window, const QString& where) {
  window->grab();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0) continue;
    for (const QString& misfit : CaptionMisfits(w)) ADD_FAILURE() << qPrintable(where) << ": " << qPrintable(misfit);
  }
}

class CaptionFitTest : public ProgramTest, public ::testing::WithParamInterface<QSize> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    SetWorkArea(QRect(QPoint(0, 0), GetParam()));
  }
  void TearDown() override {
    for (TForm* f : forms_) delete f;
    SetWorkArea({});
    ProgramTest::TearDown();
  }
  template <typename Window>
  Window* Make(Window* window) {
    forms_.insert(forms_.begin(), window);  // deleted in the reverse order of making
    return window;
  }
  std::vector<TForm*> forms_;
};

TEST_P(CaptionFitTest, EveryPageOfTheMainWindow) {
  TheMainWindow = Make(new MainWindow());
  TheExerciseWindow = Make(new ExerciseWindow());
  TheReadingWindow = Make(new ReadingWindow());
  TheMainWindow->Show();
  ExpectCaptionsFit(TheMainWindow, "course panel");
  for (int i = 0; i < Find<TPageControl>(TheMainWindow, "pages")->PageCount(); ++i) {
    TTabSheet* sheet = Find<TPageControl>(TheMainWindow, "pages")->Page(i);
    TheMainWindow->ShowPage(sheet);
    ExpectCaptionsFit(TheMainWindow, sheet->Name());
  }
  TheMainWindow->ShowPage(Find<TTabSheet>(TheMainWindow, "statisticsPage"));
  Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
  ExpectCaptionsFit(TheMainWindow, "lesson chart");
  Click(Find<TToolButton>(TheMainWindow, "studentCentreButton"));
  auto* centre = Find<TTabSheet>(TheMainWindow, "studentCentrePage")->findChild<StudentCentrePage*>();
  ASSERT_NE(centre, nullptr);
  for (const char* sub : {"contact", "order"}) {
    Click(Find<TToolButton>(centre, (std::string(sub) + "Button").c_str()));
    ExpectCaptionsFit(TheMainWindow, Find<TTabSheet>(centre, (std::string(sub) + "Sheet").c_str())->Name());
  }
}

TEST_P(CaptionFitTest, EveryOtherWindow) {
  TheMainWindow = Make(new MainWindow());
  StartWindow::SetFirstActivationDone(true);  // no update check: nothing here asks the web service
  auto* start = Make(new StartWindow(nullptr));
  start->Show();
  ExpectCaptionsFit(start, "start window");
  const std::pair<TForm*, const char*> windows[] = {
      {Make(new ExerciseWindow()), "exercise window"}, {Make(new ReadingWindow()), "reading window"},
      {Make(new DrillWindow()), "drill window"},       {Make(new ReaderWindow()), "reader window"},
      {Make(new IntroPage()), "intro page"},
  };
  for (const auto& [window, name] : windows) {
    window->Show();
    ExpectCaptionsFit(window, name);
  }
  auto* update = Make(new UpdateWindow());
  update->ShowCoursewarePage();
  update->Show();
  ExpectCaptionsFit(update, "courseware page");
  update->ShowSoftwarePage();
  ExpectCaptionsFit(update, "software page");
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionFitTest, ::testing::Values(QSize(1024, 600), QSize(1366, 768)),
                         [](const auto& info) { return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString(); });

}  // namespace
}  // namespace morva::test
