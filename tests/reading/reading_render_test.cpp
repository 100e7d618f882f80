// What the learner sees: each reading routine mid-article, the question panel and the result panel,
// rendered to PNG under the build folder's screenshots/.
#include <gtest/gtest.h>

#include "tests/reading/reading_fixture.h"

namespace morva::test {
namespace {

// One rendered case: the mode StartMode runs, the 0-based lesson ChooseLesson takes, and the PNG
// file name under screenshots/.
struct RenderCase {
  int mode;
  int lesson;
  const char* file;
};

class ReadingRenderTest : public ReadingTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(ReadingRenderTest, AModeMidArticle) {
  const RenderCase c = GetParam();
  // AddArticle counts lessons from 1 and ChooseLesson from 0, so lesson + 1 gives the chosen
  // lesson two eight-paragraph articles of 400 characters.
  for (int i = 0; i < 2; ++i) AddArticle(c.lesson + 1, Text(8), "400");
  ChooseLesson(c.lesson);
  ShowWindow();
  QImage shot;
  // Once the article shows, 7000 ms of virtual time pass so the pace is mid-article; then the
  // window is rendered and closed, and the close is what lets StartMode below return.
  When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible(); }, "reading", [&] {
    At(Now() + 7000, "look", [&] {
      shot = RenderToPng(TheReadingWindow, c.file);
      TheReadingWindow->Close();
    });
  });
  TheReadingWindow->StartMode(c.mode);
  ASSERT_FALSE(shot.isNull());
  // The lit unit is black text on the white box; the rest of the page is the faint button face.
  const QRect box(Find<TRichEdit>(TheReadingWindow, "articleBox")->mapTo(TheReadingWindow, QPoint(0, 0)), Find<TRichEdit>(TheReadingWindow, "articleBox")->size());
  int dark = 0;
  // The box is in window coordinates so it indexes the shot directly; every second pixel each way
  // is sampled, and one whose gray is below 60 counts as dark, so more than 50 such samples means
  // lit text.
  for (int y = box.top(); y < box.bottom(); y += 2) {
    for (int x = box.left(); x < box.right(); x += 2) dark += qGray(shot.pixel(x, y)) < 60;
  }
  EXPECT_GT(dark, 50) << "a unit is lit";
  // Every line of the page lies inside the box.
  const QFontMetricsF metrics(Find<TRichEdit>(TheReadingWindow, "articleBox")->font());
  for (const QString& line : Find<TRichEdit>(TheReadingWindow, "articleBox")->Lines()) EXPECT_LE(metrics.horizontalAdvance(line), Find<TRichEdit>(TheReadingWindow, "articleBox")->Width());
  // And the page's rows fit its height: no line is cut at the bottom.
  EXPECT_LE(Find<TRichEdit>(TheReadingWindow, "articleBox")->LaidOutHeight(), Find<TRichEdit>(TheReadingWindow, "articleBox")->Height());
  // PageLines is the row count the page was laid out with; at 1280 by 800 it must reach five.
  EXPECT_GE(TheReadingWindow->PageLines(), 5) << "a learner's screen holds several lines of the 64-pixel text";
}

// The routine a mode runs depends on the lesson (RoutineFor in the window tests), so modes 1 and 2
// are drawn at several lessons.
INSTANTIATE_TEST_SUITE_P(Modes, ReadingRenderTest,
                         ::testing::Values(RenderCase{1, 0, "reading_line_a.png"}, RenderCase{1, 5, "reading_line_b.png"},
                                           RenderCase{1, 14, "reading_line_c.png"},
                                           RenderCase{2, 3, "reading_vertical_a.png"},
                                           RenderCase{2, 12, "reading_vertical_b.png"},
                                           RenderCase{3, 6, "reading_area.png"}, RenderCase{4, 6, "reading_free.png"}));

TEST_F(ReadingTest, TheQuizAndTheResultPanel) {
  // Four one-paragraph articles of lesson 1, chosen below as 0, give a practice its four articles.
  for (int i = 0; i < 4; ++i) AddArticle(1, Text(1), "60");
  ChooseLesson(0);
  ShowWindow();
  int n = 0;
  QImage quiz, result, intro, marked;
  When([] { return Find<TPanel>(TheReadingWindow, "introPanel")->Visible(); }, "intro", [&] { intro = RenderToPng(TheReadingWindow, "reading_intro.png"); });
  // The function refers to itself so each answer callback can arm the next; k copies n when armed,
  // so the condition waits for the question after the n already judged.
  std::function<void()> answer = [&] {
    When([&, k = n] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Asked && TheReadingWindow->RightCount() + TheReadingWindow->WrongCount() == k; },
         "answer", [&] {
           ++n;
           // The third question is left alone: it is photographed 2 s in and answered right at 2.6
           // s, inside its 9 s countdown, and the Judging watch is armed before the click so it
           // renders the mark that click brings.
           if (n == 3) {
             At(Now() + 2000, "look", [&] { quiz = RenderToPng(TheReadingWindow, "reading_quiz.png"); });
             At(Now() + 2600, "answer late", [&] {
               When([] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Judging; }, "look at the mark",
                    [&] { marked = RenderToPng(TheReadingWindow, "reading_quiz_mark.png"); });
               Click(Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(TheReadingWindow->RightOption()));
               answer();
             });
             return;
           }
           // Other questions are answered right except every seventh (n = 7, 14, ...), which takes
           // the option after the right one, so the result card shows wrong answers too.
           Click(Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(n % 7 ? TheReadingWindow->RightOption() : (TheReadingWindow->RightOption() + 1) % 4));
           answer();
         });
  };
  answer();
  // Mode 2 runs to its result card, and StartMode returns with the card still up; that is what
  // gets rendered next.
  TheReadingWindow->StartMode(2);
  result = RenderToPng(TheReadingWindow, "reading_result.png");
  EXPECT_FALSE(intro.isNull());
  EXPECT_FALSE(quiz.isNull());
  EXPECT_FALSE(marked.isNull());
  EXPECT_TRUE(CardOf(TheReadingWindow).cardBackdrop->Visible());
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "直式阅读");
}

TEST_F(ReadingTest, TheIntroTitleIsWholeHoweverLongItIs) {
  // Three titles: a short one at 1366 by 768, one long enough to wrap yet keep 32 pixels at 1024
  // by 600, and one so long that the font must shrink.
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
    // Only this case's article is left, so the intro can only show its title.
    AppDb().Exec("delete from lession");
    AppDb().Exec("insert into lession (title, txt, words, types, lession_no, xxs) values (?1, ?2, '60', 1, 1, 0)",
                 {c.title, Text(1)});
    ResetUsedArticleIds();
    ChooseLesson(0);
    TheReadingWindow->BeginOpening();  // as the launchers do after the close of the case before
    TheReadingWindow->Show();
    TheReadingWindow->SetBounds(0, 0, c.screen.width(), c.screen.height());
    bool seen = false;
    When([] { return Find<TPanel>(TheReadingWindow, "introPanel")->Visible(); }, "intro", [&] {
      seen = true;
      RenderToPng(TheReadingWindow, c.file);
      const TLabel* title = Find<TLabel>(TheReadingWindow, "introTitle");
      // The height limit of 100000 leaves the wrap unbounded, so wrapped.height() is the full
      // height every line of the title needs at the label's width.
      const QRect wrapped = QFontMetrics(title->font()).boundingRect(QRect(0, 0, title->Width(), 100000),
                                                                     Qt::TextWordWrap | Qt::AlignHCenter, c.title);
      EXPECT_LE(wrapped.width(), title->Width()) << c.file;
      EXPECT_LE(wrapped.height(), title->Height()) << c.file << ": every line of the title shows";
      EXPECT_EQ(title->Font().Pixels == 32, c.ownSize) << c.file;
      EXPECT_GE(title->Top(), 0) << c.file;
      EXPECT_LE(title->Top() + title->Height(), Find<TLabel>(TheReadingWindow, "introWordCount")->Top()) << c.file << ": above the character count";
      EXPECT_LE(title->Left() + title->Width(), Find<TPanel>(TheReadingWindow, "introPanel")->Width()) << c.file;
      TheReadingWindow->Close();
    });
    TheReadingWindow->StartMode(2);
    // Fails the case when the intro never showed, since the checks above would not have run.
    ASSERT_TRUE(seen) << c.file;
  }
}

}  // namespace
}  // namespace morva::test
