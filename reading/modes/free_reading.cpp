// Free reading (自主阅读): two articles read page by page at the learner's own pace with the clock
// counting up, each followed by its questions; the result after the second.
#include "course/results.h"
#include "reading/reading_window.h"
#include "reading/text_layout.h"

namespace morva {

void ReadingWindow::RunFreeReading() {
  const int run = runId_;
  while (Running(run) && mode_ == 4) {
    questionPanel_->SetVisible(false);
    card_.cardBackdrop->SetVisible(false);
    clockCountsUp_ = true;
    clockSeconds_ = 0;
    captionBar_->SetVisible(true);
    secondsClock_->SetVisible(true);
    ShowSeconds(0);
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
    const std::optional<ArticleRecord> next = NextArticle();
    if (!next) return;
    const ArticleRecord& article = *next;
    // The page buttons in the middle of the bar.
    const auto buttons = PageButtons();
    const int w = buttons[0]->Width() + 15;
    const int left = (bottomBar_->Width() - int(buttons.size()) * w) / 2;
    for (size_t k = 0; k < buttons.size(); ++k) buttons[k]->SetLeft(left + int(k) * w);

    ShowIntro(article, QStringLiteral("当前为自主阅读，速度不限"));
    SetAlphaBlend(false);
    readingDoneButton_->SetVisible(false);
    WaitMs(3000);
    if (!Running(run) || mode_ != 4) return;
    readingDoneButton_->SetVisible(true);
    introPanel_->SetVisible(false);

    PlaceReadingBox();
    articlePanel_->SetVisible(true);
    page_ = 0;
    articleLines_ = DisplayLines(article.text, false);
    FillPage();
    pauseButton_->SetVisible(false);
    clockTimer_.SetEnabled(true);
    readingDone_ = false;
    Scheduler::Instance().RunUntil([this, run] { return readingDone_ || !Running(run); });
    if (!Running(run) || mode_ != 4) return;

    clockCountsUp_ = false;
    if (questionsAsked_ < freeArticles_ * questionsPerArticle_) {
      articlePanel_->SetVisible(false);
      RunArticleQuiz(article.id, 4);
    }
    if (!Running(run) || mode_ != 4) return;
    if (freeArticlesRead_ < freeArticles_) {
      ++freeArticlesRead_;
      continue;
    }
    clockTimer_.SetEnabled(false);
    questionPanel_->SetVisible(false);
    ShowResult(ScoreText(score_));
    return;
  }
}

void ReadingWindow::FillPage() {
  articleBox_->SetLines(PageOf(articleLines_, page_, linesPerPage_), clBlack);
}

void ReadingWindow::PreviousPage() {
  if (page_ > 0) {
    --page_;
    FillPage();
  }
}

void ReadingWindow::NextPage() {
  if (page_ + 1 < PageCount(int(articleLines_.size()), linesPerPage_)) {
    ++page_;
    FillPage();
  }
}

void ReadingWindow::FinishReading() {
  // Only while an article is on the screen: a second press during the questions changes nothing.
  if (mode_ == 4 && articlePanel_->Visible()) {
    PlayResourceSound(QStringLiteral("click"));
    readingDone_ = true;
  }
}

}  // namespace morva
