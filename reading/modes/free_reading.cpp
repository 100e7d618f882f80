// Free reading (自主阅读): two articles read page by page at the learner's own pace with the clock
// counting up, each followed by its questions; the result after the second.
#include "course/results.h"
#include "reading/reading_window.h"
#include "reading/text_layout.h"

namespace morva {

void TForm5::RunFreeReading() {
  const int run = FRunId;
  while (Running(run) && FMode == 4) {
    Panel4->SetVisible(false);
    Panel27->SetVisible(false);
    FCountUp = 1;
    Panel1->SetTag(0);
    Panel1->SetVisible(true);
    Panel8->SetVisible(true);
    ShowSeconds(0);
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
    ArticleRecord article;
    try {
      article = PickArticle();
    } catch (const std::exception& e) {
      qWarning("reading: the article can't be read: %s", e.what());
      ArticleFailed(true);
      return;
    }
    if (article.title.isEmpty()) {
      ArticleFailed(false);
      return;
    }
    RichEdit1->SetTag(article.ID);
    // The three page buttons in the middle of the bar.
    const int w = Button3->Width() + 15;
    const int left = (Panel2->Width() - 3 * w) / 2;
    Button3->SetLeft(left);
    Button4->SetLeft(left + w);
    Button5->SetLeft(left + 2 * w);

    ShowIntro(article, QStringLiteral("当前为自主阅读，速度不限"));
    SetAlphaBlend(false);
    Button5->SetVisible(false);
    WaitMs(3000);
    if (!Running(run) || FMode != 4) return;
    Button5->SetVisible(true);
    Panel10->SetVisible(false);

    PlaceReadingBox();
    Panel9->SetVisible(true);
    FPage = 0;
    FArticleLines = DisplayLines(article.txt, false);
    FillPage();
    Button1->SetVisible(false);
    Timer1.SetEnabled(true);
    FReadingDone = false;
    Scheduler::Instance().RunUntil([this, run] { return FReadingDone || !Running(run); });
    if (!Running(run) || FMode != 4) return;

    FCountUp = 0;
    if (FQuestionsAsked < FFreeArticles * FQuestionsPerArticle) {
      Panel9->SetVisible(false);
      RunArticleQuiz(article.ID, 4);
    }
    if (!Running(run) || FMode != 4) return;
    if (Button3->Tag() < FFreeArticles) {
      Button3->SetTag(Button3->Tag() + 1);
      continue;
    }
    Timer1.SetEnabled(false);
    Panel4->SetVisible(false);
    ShowResult(ScoreText(FScore));
    return;
  }
}

void TForm5::FillPage() {
  RichEdit1->SetLines(PageOf(FArticleLines, FPage, FLinesPerPage), clBlack);
}

void TForm5::Button3Click() {
  if (FPage > 0) {
    --FPage;
    FillPage();
  }
}

void TForm5::Button4Click() {
  if (FPage + 1 < PageCount(int(FArticleLines.size()), FLinesPerPage)) {
    ++FPage;
    FillPage();
  }
}

void TForm5::Button5Click() {
  // Only while an article is on the screen: a second press during the questions changes nothing.
  if (FMode == 4 && Panel9->Visible()) {
    PlayResourceSound(QStringLiteral("click"));
    FReadingDone = true;
  }
}

}  // namespace morva
