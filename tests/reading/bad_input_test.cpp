// Articles a courseware file may hold: empty, a few characters, very long, with CR LF, lone CR, tabs,
// full-width blanks, emoji and characters outside GBK. Each is laid out into lines that fit the box,
// loses no character, and pages to its end; an empty one goes straight to its questions.
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "reading/text_layout.h"
#include "tests/reading/reading_fixture.h"

namespace morva::test {
namespace {

using BadInputTest = ReadingTest;

QString Long(int chars) {
  const QString piece = QStringLiteral("春风吹过山岗，小草从泥土里探出头来。");
  QString t;
  while (t.size() < chars) t += piece;
  return t.left(chars);
}

TEST_F(BadInputTest, EveryArticleReadsAndPagesToItsEnd) {
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"a few characters", "春天"},
      {"100 000 characters", Long(100'000)},
      {"CR LF", "第一段文字。\r\n第二段文字。\r\n"},
      {"lone CR", "第一段。\r第二段。"},
      {"tabs", "\t开头一个制表符\t中间一个"},
      {"full-width blanks", "　　　　　　　　　　　　　　　　　　　　全角空格之后的文字"},
      {"emoji", "今天天气很好😀我们去公园👨‍👩‍👧玩，看见了🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸很多花。"},
      {"outside GBK", "𠀀𠀁𠀂𪚥龘𬌗𫓧鿏ꙮ의한국어テキスト"},
      {"a long Latin word", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz 中文"},
  };
  for (const auto& c : cases) {
    AppDb().Exec("delete from lession");
    AddArticle(1, c.text, "");
    ResetUsedArticleIds();
    ChooseLesson(0);
    TheReadingWindow->BeginOpening();
    ShowWindow();
    QStringList paged;
    int pages = 0;
    When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible() && Find<TButton>(TheReadingWindow, "readingDoneButton")->Visible(); }, "page through", [&] {
      const QFontMetricsF metrics(Find<TRichEdit>(TheReadingWindow, "articleBox")->font());
      for (const QString& line : TheReadingWindow->ArticleLines()) {
        EXPECT_LE(metrics.horizontalAdvance(line), Find<TRichEdit>(TheReadingWindow, "articleBox")->Width()) << c.name << ": a line overflows";
      }
      int before = -1;
      while (before != TheReadingWindow->Page()) {
        before = TheReadingWindow->Page();
        paged += Find<TRichEdit>(TheReadingWindow, "articleBox")->Lines();
        ++pages;
        Click(Find<TButton>(TheReadingWindow, "nextPageButton"));
      }
      TheReadingWindow->Close();
    });
    TheReadingWindow->StartMode(4);
    EXPECT_EQ(paged.join(QString()), ArticleParagraphs(c.text).join(QString())) << c.name << ": every character shows once";
    EXPECT_EQ(pages, PageCount(int(TheReadingWindow->ArticleLines().size()), TheReadingWindow->PageLines())) << c.name;
    EXPECT_GE(TheReadingWindow->PageLines(), 1);
  }
}

TEST_F(BadInputTest, AnEmptyArticleGoesStraightToItsQuestions) {
  for (int i = 0; i < 4; ++i) AddArticle(1, i == 1 ? QString() : Text(1), i == 1 ? "" : "50");
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  TheReadingWindow->StartMode(3);
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");
}

TEST_F(BadInputTest, ALongArticleIsPacedToItsEndWithoutDrift) {
  for (int i = 0; i < 4; ++i) AddArticle(1, i == 0 ? Long(3000) : Text(1), i == 0 ? "3000" : "50");
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  // The longest reading of the four articles, from its first page to its questions.
  uint64_t longest = 0;
  std::function<void()> timeReading = [&] {
    When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible(); }, "read", [&] {
      const uint64_t from = Now();
      When([] { return Find<TPanel>(TheReadingWindow, "questionPanel")->Visible(); }, "quiz", [&, from] {
        longest = std::max(longest, Now() - from);
        timeReading();
      });
    });
  };
  timeReading();
  TheReadingWindow->StartMode(3);
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");
  // 3000 characters at 600 a minute: every step on its due time from the start of the article, so the
  // reading takes exactly its steps' time, with no drift.
  const QStringList lines = TheReadingWindow->DisplayLines(Long(3000), false);
  const PacedArticle paced = PacedSteps(Routine::Area, lines, TheReadingWindow->PageLines());
  const int stepMs = StepTimeMs(SettingsOf(Routine::Area), TimeBudgetMs(3000, 600), int(lines.size()));
  EXPECT_GT(stepMs, 1000);
  EXPECT_EQ(longest, paced.steps.size() * uint64_t(stepMs));
}

}  // namespace
}  // namespace morva::test
