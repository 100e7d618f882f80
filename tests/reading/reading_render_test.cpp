// What the learner sees: each reading routine mid-article, the question panel and the result panel,
// rendered to PNG under the build folder's screenshots/.
#include <gtest/gtest.h>

#include "tests/reading/reading_fixture.h"

namespace morva::test {
namespace {

struct RenderCase {
  int mode;
  int lesson;
  const char* file;
};

class ReadingRenderTest : public ReadingTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(ReadingRenderTest, AModeMidArticle) {
  const RenderCase c = GetParam();
  for (int i = 0; i < 2; ++i) AddArticle(c.lesson + 1, Text(8), "400");
  ChooseLesson(c.lesson);
  ShowWindow();
  QImage shot;
  When([] { return Form5->Panel9->Visible(); }, "reading", [&] {
    At(Now() + 7000, "look", [&] {
      shot = RenderToPng(Form5, c.file);
      Form5->Close();
    });
  });
  Form5->StartMode(c.mode);
  ASSERT_FALSE(shot.isNull());
  // The lit unit is black text on the white box; the rest of the page is the faint button face.
  const QRect box(Form5->RichEdit1->mapTo(Form5, QPoint(0, 0)), Form5->RichEdit1->size());
  int dark = 0;
  for (int y = box.top(); y < box.bottom(); y += 2) {
    for (int x = box.left(); x < box.right(); x += 2) dark += qGray(shot.pixel(x, y)) < 60;
  }
  EXPECT_GT(dark, 50) << "a unit is lit";
  // Every line of the page lies inside the box.
  const QFontMetricsF metrics(Form5->RichEdit1->font());
  for (const QString& line : Form5->RichEdit1->Lines()) EXPECT_LE(metrics.horizontalAdvance(line), Form5->RichEdit1->Width());
  // And the page's rows fit its height: no line is cut at the bottom.
  EXPECT_LE(Form5->RichEdit1->LaidOutHeight(), Form5->RichEdit1->Height());
  EXPECT_GE(Form5->FLinesPerPage, 5) << "a learner's screen holds several lines of the 64-pixel text";
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadingRenderTest,
                         ::testing::Values(RenderCase{1, 0, "reading_line_a.png"}, RenderCase{1, 5, "reading_line_b.png"},
                                           RenderCase{1, 14, "reading_line_c.png"},
                                           RenderCase{2, 3, "reading_vertical_a.png"},
                                           RenderCase{2, 12, "reading_vertical_b.png"},
                                           RenderCase{3, 6, "reading_area.png"}, RenderCase{4, 6, "reading_free.png"}));

TEST_F(ReadingTest, TheQuizAndTheResultPanel) {
  for (int i = 0; i < 4; ++i) AddArticle(1, Text(1), "60");
  ChooseLesson(0);
  ShowWindow();
  int n = 0;
  QImage quiz, result, intro, marked;
  When([] { return Form5->Panel10->Visible(); }, "intro", [&] { intro = RenderToPng(Form5, "reading_intro.png"); });
  std::function<void()> answer = [&] {
    When([&, k = n] { return Form5->FQuestion == TForm5::QuestionState::Asked && Form5->FRightCount + Form5->FWrongCount == k; },
         "answer", [&] {
           ++n;
           if (n == 3) {
             At(Now() + 2000, "look", [&] { quiz = RenderToPng(Form5, "reading_quiz.png"); });
             At(Now() + 2600, "answer late", [&] {
               When([] { return Form5->FQuestion == TForm5::QuestionState::Judging; }, "look at the mark",
                    [&] { marked = RenderToPng(Form5, "reading_quiz_mark.png"); });
               Click(Form5->RadioGroup1->ItemButton(Form5->FRightOption));
               answer();
             });
             return;
           }
           Click(Form5->RadioGroup1->ItemButton(n % 7 ? Form5->FRightOption : (Form5->FRightOption + 1) % 4));
           answer();
         });
  };
  answer();
  Form5->StartMode(2);
  result = RenderToPng(Form5, "reading_result.png");
  EXPECT_FALSE(intro.isNull());
  EXPECT_FALSE(quiz.isNull());
  EXPECT_FALSE(marked.isNull());
  EXPECT_TRUE(Form5->Panel27->Visible());
  EXPECT_EQ(Form5->Label20->Caption(), "直式阅读");
}

TEST_F(ReadingTest, TheIntroTitleIsWholeHoweverLongItIs) {
  struct Case {
    QSize screen;
    QString title;
    bool ownSize;  // drawn at the title's own 32 pixels
    const char* file;
  } cases[] = {
      {{1366, 768}, "清晨的小河", true, "reading_intro_short.png"},
      {{1024, 600}, QString("一篇从外面导入的文章，标题很长很长，").repeated(4), true, "reading_intro_long_1024.png"},
      {{1024, 600}, QString("一篇从外面导入的文章，标题很长很长，").repeated(20), false, "reading_intro_very_long_1024.png"},
  };
  for (const Case& c : cases) {
    AppDb().Exec("delete from lession");
    AppDb().Exec("insert into lession (title, txt, words, types, lession_no, xxs) values (?1, ?2, '60', 1, 1, 0)",
                 {c.title, Text(1)});
    ResetUsedArticleIds();
    ChooseLesson(0);
    Form5->FStopRequested = false;  // as the launchers do after the close of the case before
    Form5->Show();
    Form5->SetBounds(0, 0, c.screen.width(), c.screen.height());
    bool seen = false;
    When([] { return Form5->Panel10->Visible(); }, "intro", [&] {
      seen = true;
      RenderToPng(Form5, c.file);
      const TLabel* title = Form5->Label6;
      const QRect wrapped = QFontMetrics(title->font()).boundingRect(QRect(0, 0, title->Width(), 100000),
                                                                     Qt::TextWordWrap | Qt::AlignHCenter, c.title);
      EXPECT_LE(wrapped.width(), title->Width()) << c.file;
      EXPECT_LE(wrapped.height(), title->Height()) << c.file << ": every line of the title shows";
      EXPECT_EQ(title->Font().Pixels == 32, c.ownSize) << c.file;
      EXPECT_GE(title->Top(), 0) << c.file;
      EXPECT_LE(title->Top() + title->Height(), Form5->Label4->Top()) << c.file << ": above the character count";
      EXPECT_LE(title->Left() + title->Width(), Form5->Panel10->Width()) << c.file;
      Form5->Close();
    });
    Form5->StartMode(2);
    ASSERT_TRUE(seen) << c.file;
  }
}

}  // namespace
}  // namespace morva::test
