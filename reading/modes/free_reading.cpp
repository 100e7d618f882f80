// Free reading (自主阅读): two articles read page by page at the learner's own pace with the clock
// counting up, each followed by its questions; the result after the second.
#include "course/results.h"
#include "reading/reading_window.h"
#include "reading/text_layout.h"

namespace morva {

void ReadingWindow::RunFreeReading() {
  const int run = FRunId;
  while (Running(run) && FMode == 4) {
    questionPanel->SetVisible(false);
    cardBackdrop->SetVisible(false);
    FCountUp = 1;
    clockSeconds_ = 0;
    captionBar->SetVisible(true);
    secondsClock->SetVisible(true);
    ShowSeconds(0);
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
    const std::optional<ArticleRecord> next = NextArticle();
    if (!next) return;
    const ArticleRecord& article = *next;
    // The page buttons in the middle of the bar.
    const auto buttons = PageButtons();
    const int w = buttons[0]->Width() + 15;
    const int left = (bottomBar->Width() - int(buttons.size()) * w) / 2;
    for (size_t k = 0; k < buttons.size(); ++k) buttons[k]->SetLeft(left + int(k) * w);

    ShowIntro(article, QStringLiteral("当前为自主阅读，速度不限"));
    SetAlphaBlend(false);
    readingDoneButton->SetVisible(false);
    WaitMs(3000);
    if (!Running(run) || FMode != 4) return;
    readingDoneButton->SetVisible(true);
    introPanel->SetVisible(false);

    PlaceReadingBox();
    articlePanel->SetVisible(true);
    FPage = 0;
    FArticleLines = DisplayLines(article.txt, false);
    FillPage();
    pauseButton->SetVisible(false);
    clockTimer.SetEnabled(true);
    FReadingDone = false;
    Scheduler::Instance().RunUntil([this, run] { return FReadingDone || !Running(run); });
    if (!Running(run) || FMode != 4) return;

    FCountUp = 0;
    if (FQuestionsAsked < FFreeArticles * FQuestionsPerArticle) {
      articlePanel->SetVisible(false);
      RunArticleQuiz(article.ID, 4);
    }
    if (!Running(run) || FMode != 4) return;
    if (freeArticlesRead_ < FFreeArticles) {
      ++freeArticlesRead_;
      continue;
    }
    clockTimer.SetEnabled(false);
    questionPanel->SetVisible(false);
    ShowResult(ScoreText(FScore));
    return;
  }
}

void ReadingWindow::FillPage() {
  articleBox->SetLines(PageOf(FArticleLines, FPage, FLinesPerPage), clBlack);
}

void ReadingWindow::PreviousPage() {
  if (FPage > 0) {
    --FPage;
    FillPage();
  }
}

void ReadingWindow::NextPage() {
  if (FPage + 1 < PageCount(int(FArticleLines.size()), FLinesPerPage)) {
    ++FPage;
    FillPage();
  }
}

void ReadingWindow::FinishReading() {
  // Only while an article is on the screen: a second press during the questions changes nothing.
  if (FMode == 4 && articlePanel->Visible()) {
    PlayResourceSound(QStringLiteral("click"));
    FReadingDone = true;
  }
}

}  // namespace morva
