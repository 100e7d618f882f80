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

void ReadingWindow::RunPacedPractice(Routine routine) {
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
    clockTimer.SetEnabled(false);
    questionPanel->SetVisible(false);
    ShowResult(ScoreText(FScore));
  }
}

void ReadingWindow::ShowIntro(const ArticleRecord& article, const QString& speedLine) {
  questionPanel->SetVisible(false);
  articlePanel->SetVisible(false);
  speedLabel->SetCaption(speedLine);
  introTitle->SetCaption(article.title);
  introWordCount->SetCaption(QStringLiteral("参考字数：") + article.words);
  FormResize();
  introPanel->SetVisible(true);
  introPanel->BringToFront();
}

std::optional<ArticleRecord> ReadingWindow::NextArticle() {
  ArticleRecord article;
  try {
    article = PickArticle();
  } catch (const std::exception& e) {
    qWarning("reading: the article can't be read: %s", e.what());
    ArticleFailed(true);
    return std::nullopt;
  }
  if (article.title.isEmpty()) {
    ArticleFailed(false);
    return std::nullopt;
  }
  return article;
}

void ReadingWindow::ArticleFailed(bool readError) {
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

bool ReadingWindow::RunPacedArticle(Routine routine, int run) {
  const RoutineSettings settings = SettingsOf(routine);
  const int m = settings.mode;
  pauseButton->SetVisible(true);
  if (!Running(run) || FMode != m) return false;
  if (routine != Routine::LineByHalves) {
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
  }
  const std::optional<ArticleRecord> next = NextArticle();
  if (!next) return false;
  const ArticleRecord& article = *next;
  if (routine == Routine::LineByHalves) {
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
  }
  PlaceReadingBox();
  const QStringList lines = DisplayLines(article.txt, settings.joinParagraphs);
  const int n = int(lines.size());
  const double budget = TimeBudgetMs(ArticleChars(article.words, settings.joinParagraphs ? JoinedArticleText(article.txt) : article.txt), FSpeed);
  const int stepMs = StepTimeMs(settings, budget, n);

  clockSeconds_ = 9;
  captionBar->SetVisible(true);
  ShowSeconds(9);
  secondsClock->SetVisible(false);
  ShowIntro(article, QStringLiteral("当前阅读速度为 %1/分钟").arg(qint64(FSpeed)));
  SetAlphaBlend(false);
  unsigned introMs = 3000;
  if (routine == Routine::LineByHalves && !IntroShownOnce) {
    introMs = 6000;
    IntroShownOnce = true;
  }
  WaitMs(introMs);
  if (!Running(run) || FMode != m) return false;

  introPanel->SetVisible(false);
  articlePanel->SetVisible(true);
  questionPanel->SetVisible(false);
  const PacedArticle paced = PacedSteps(routine, lines, FLinesPerPage);
  const bool beat = CurrentLesson < settings.beatBelowLesson && settings.beat != Beat::None;
  PaceClock clock(Scheduler::Instance().NowMs(), stepMs);
  int shownPage = -1;
  for (size_t i = 0; i < paced.steps.size(); ++i) {
    const PacedStep& step = paced.steps[i];
    if (!Running(run) || FMode != m) break;
    if (step.page != shownPage) {
      articleBox->SetLines(paced.pages[size_t(step.page)], clBtnFace);
      shownPage = step.page;
    }
    // A pause that began before the first unit holds the page unlit.
    if (i == 0 && routine != Routine::LineByHalves) PauseHere(run, clock);
    if (step.row >= 0) articleBox->SetRangeColor(step.row, step.column, step.endRow, step.endColumn, clBlack);
    if (beat && settings.beat == Beat::Effect) PlayBeepSound();
    if (beat && FBeatFile) PlayMediaPlayer();
    const bool onTime = WaitUntil(clock.DueOf(int(i)));
    if (beat && FBeatFile) StopMediaPlayer();
    if (!onTime) break;
    if (OnPacedStep) OnPacedStep(int(i), clock.DueOf(int(i)));
    // Line reading by halves pauses between the halves of a line, the others after each unit.
    if (routine != Routine::LineByHalves || i % 2 == 0) PauseHere(run, clock);
    if (run == FRunId && FMode == m && step.row >= 0) {
      articleBox->SetRangeColor(step.row, step.column, step.endRow, step.endColumn, clBtnFace);
    }
  }
  if (!Running(run) || FMode != m) return false;
  RunArticleQuiz(article.ID, m);
  return Running(run) && FMode == m;
}

void ReadingWindow::PauseHere(int run, PaceClock& clock) {
  if (!FPaused || !Running(run)) return;
  const uint64_t from = Scheduler::Instance().NowMs();
  Scheduler::Instance().RunUntil([this, run] { return !FPaused || !Running(run); });
  clock.Paused(from, Scheduler::Instance().NowMs());
}

}  // namespace morva
