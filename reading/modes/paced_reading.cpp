// The flow the six paced routines share: four articles, each with its intro, its paced steps at the
// lesson's speed, pause and stop, and its ten questions; the result after the fourth.
#include <QFile>
#include <QtGlobal>

#include "course/results.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "reading/reading_window.h"
#include "reading/text_layout.h"
#include "services/sounds.h"

namespace morva {

void TForm5::RunPacedPractice(Routine routine) {
  const RoutineSettings settings = SettingsOf(routine);
  const int run = FRunId;
  // A missing beat file means no beat, never a broken practice.
  FBeatFile = false;
  if (settings.beat == Beat::MediaPlayer && QFile::exists(ProgramDir() + QStringLiteral("sound/beep.wav"))) {
    try {
      LoadBeepSound();
      FBeatFile = true;
    } catch (const std::exception& e) {
      qWarning("reading: the beat can't be played: %s", e.what());
    }
  }
  FCountUp = 0;
  for (int article = 0; article < FPacedArticles; ++article) {
    if (!RunPacedArticle(routine, run)) return;
  }
  FAnsweredCount = FQuestionsPerArticle;
  if (Running(run) && FMode == settings.mode) {
    Timer1.SetEnabled(false);
    Panel4->SetVisible(false);
    ShowResult(ScoreText(FScore));
  }
}

void TForm5::ShowIntro(const ArticleRecord& article, const QString& speedLine) {
  Panel4->SetVisible(false);
  Panel9->SetVisible(false);
  Label2->SetCaption(speedLine);
  Label6->SetCaption(article.title);
  Label4->SetCaption(QStringLiteral("参考字数：") + article.words);
  FormResize();
  Panel10->SetVisible(true);
  Panel10->BringToFront();
}

void TForm5::ArticleFailed(bool readError) {
  SetAlphaBlend(false);
  if (readError) {
    MessageBox(QStringLiteral("读取练习文章错误，请重试！"), QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
  } else {
    MessageBox(QStringLiteral("可以练习文章已使用完毕，请退出本练习重新开始，或者下载更多的练习文章!"),
               QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
  }
  // Nothing is left to read: no window stays open, seen or unseen, over the main window.
  Close();
}

bool TForm5::RunPacedArticle(Routine routine, int run) {
  const RoutineSettings settings = SettingsOf(routine);
  const int m = settings.mode;
  Button1->SetVisible(true);
  if (!Running(run) || FMode != m) return false;
  if (routine != Routine::LineA) {
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
  }
  ArticleRecord article;
  try {
    article = PickArticle();
  } catch (const std::exception& e) {
    qWarning("reading: the article can't be read: %s", e.what());
    ArticleFailed(true);
    return false;
  }
  if (article.title.isEmpty()) {
    ArticleFailed(false);
    return false;
  }
  if (routine == Routine::LineA) {
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
  }
  PlaceReadingBox();
  const QStringList lines = DisplayLines(article.txt, settings.joinParagraphs);
  const int n = int(lines.size());
  const double budget = TimeBudgetMs(ArticleChars(article.words, settings.joinParagraphs ? JoinedArticleText(article.txt) : article.txt), FSpeed);
  const int stepMs = StepTimeMs(settings, budget, n);

  Panel1->SetTag(9);
  Panel1->SetVisible(true);
  ShowSeconds(9);
  Panel8->SetVisible(false);
  ShowIntro(article, QStringLiteral("当前阅读速度为 %1/分钟").arg(qint64(FSpeed)));
  SetAlphaBlend(false);
  unsigned introMs = 3000;
  if (routine == Routine::LineA && !IntroShownOnce) {
    introMs = 6000;
    IntroShownOnce = true;
  }
  WaitMs(introMs);
  if (!Running(run) || FMode != m) return false;

  Panel10->SetVisible(false);
  Panel9->SetVisible(true);
  Panel4->SetVisible(false);
  const PacedArticle paced = PacedSteps(routine, lines, FLinesPerPage);
  const bool beat = CurrentLesson < settings.beatBelowLesson && settings.beat != Beat::None;
  PaceClock clock(Scheduler::Instance().NowMs(), stepMs);
  int shownPage = -1;
  for (size_t i = 0; i < paced.steps.size(); ++i) {
    const PacedStep& step = paced.steps[i];
    if (!Running(run) || FMode != m) break;
    if (step.page != shownPage) {
      RichEdit1->SetLines(paced.pages[size_t(step.page)], clBtnFace);
      shownPage = step.page;
    }
    // A pause that began before the first unit holds the page unlit.
    if (i == 0 && routine != Routine::LineA) PauseHere(run, clock);
    if (step.row >= 0) RichEdit1->SetRangeColor(step.row, step.column, step.endRow, step.endColumn, clBlack);
    if (beat && settings.beat == Beat::Effect) PlayBeepSound();
    if (beat && FBeatFile) PlayMediaPlayer();
    const bool onTime = WaitUntil(clock.DueOf(int(i)));
    if (beat && FBeatFile) StopMediaPlayer();
    if (!onTime) break;
    if (OnPacedStep) OnPacedStep(int(i), clock.DueOf(int(i)));
    // Line reading A pauses between the halves of a line, the others after each unit.
    if (routine != Routine::LineA || i % 2 == 0) PauseHere(run, clock);
    if (run == FRunId && FMode == m && step.row >= 0) {
      RichEdit1->SetRangeColor(step.row, step.column, step.endRow, step.endColumn, clBtnFace);
    }
  }
  if (!Running(run) || FMode != m) return false;
  RunArticleQuiz(article.ID, m);
  return Running(run) && FMode == m;
}

void TForm5::PauseHere(int run, PaceClock& clock) {
  if (!FPaused || !Running(run)) return;
  const uint64_t from = Scheduler::Instance().NowMs();
  Scheduler::Instance().RunUntil([this, run] { return !FPaused || !Running(run); });
  clock.Paused(from, Scheduler::Instance().NowMs());
}

}  // namespace morva
