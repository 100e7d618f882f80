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

// The copy of runId_ in run lets every step below notice a stop or restart; any false from
// RunPacedArticle ends the practice with no result shown.
void ReadingWindow::RunPacedPractice(Routine routine) {
  const RoutineSettings settings = SettingsOf(routine);
  const int run = runId_;
  // A missing beat file means no beat, never a broken practice.
  beatFile_ = false;
  if (settings.beat == Beat::MediaPlayer && QFile::exists(ProgramDir() + QStringLiteral("sound/beep.wav"))) {
    // A load that throws is only logged: beatFile_ stays false, so the steps skip the media player
    // calls.
    try {
      LoadBeepSound();
      beatFile_ = true;
    } catch (const std::exception& e) {
      qWarning("reading: the beat can't be played: %s", e.what());
    }
  }
  clockCountsUp_ = false;
  for (int article = 0; article < pacedArticles_; ++article) {
    if (!RunPacedArticle(routine, run)) return;
  }
  answeredCount_ = questionsPerArticle_;
  if (Running(run) && mode_ == settings.mode) {
    clockTimer_.SetEnabled(false);
    questionPanel_->SetVisible(false);
    ShowResult(ScoreText(score_));
  }
}

// Free reading uses this too: the article and question panels are hidden before the intro panel is
// raised, so only title, word count and speed line show.
void ReadingWindow::ShowIntro(const ArticleRecord& article, const QString& speedLine) {
  questionPanel_->SetVisible(false);
  articlePanel_->SetVisible(false);
  speedLabel_->SetCaption(speedLine);
  introTitle_->SetCaption(article.title);
  introWordCount_->SetCaption(QStringLiteral("参考字数：") + article.wordCount);
  FormResize();
  introPanel_->SetVisible(true);
  introPanel_->BringToFront();
}

// Both failures close the window before returning empty, so a caller only has to stop: an
// exception is the read error, an empty title means no article is left.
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
  // Callers turn blending on at alpha 0 before asking for an article, so it is switched off before
  // the message box appears.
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

// Returns true only when the run and mode are unchanged after the quiz.
bool ReadingWindow::RunPacedArticle(Routine routine, int run) {
  const RoutineSettings settings = SettingsOf(routine);
  const int m = settings.mode;
  pauseButton_->SetVisible(true);
  if (!Running(run) || mode_ != m) return false;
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
  const QStringList lines = DisplayLines(article.text, settings.joinParagraphs);
  const int n = int(lines.size());
  // Example: word count "1200" at speed_ 600 gives 120000 ms; over 60 lines, line reading by
  // halves (unit 1/2, offset 40) gets trunc(1000) - 40 = 960 ms a step.
  const double budget = TimeBudgetMs(ArticleChars(article.wordCount, settings.joinParagraphs ? JoinedArticleText(article.text) : article.text), speed_);
  const int stepMs = StepTimeMs(settings, budget, n);

  clockSeconds_ = 9;
  captionBar_->SetVisible(true);
  ShowSeconds(9);
  secondsClock_->SetVisible(false);
  ShowIntro(article, QStringLiteral("当前阅读速度为 %1/分钟").arg(qint64(speed_)));
  SetAlphaBlend(false);
  unsigned introMs = 3000;
  // Only the window's first article read by halves gets the six-second intro; introShownOnce_
  // keeps later ones at three seconds.
  if (routine == Routine::LineByHalves && !introShownOnce_) {
    introMs = 6000;
    introShownOnce_ = true;
  }
  WaitMs(introMs);
  if (!Running(run) || mode_ != m) return false;

  introPanel_->SetVisible(false);
  articlePanel_->SetVisible(true);
  questionPanel_->SetVisible(false);
  const PacedArticle paced = PacedSteps(routine, lines, linesPerPage_);
  const bool beat = CurrentLesson < settings.beatBelowLesson && settings.beat != Beat::None;
  PaceClock clock(Scheduler::Instance().NowMs(), stepMs);
  int shownPage = -1;
  for (size_t i = 0; i < paced.steps.size(); ++i) {
    const PacedStep& step = paced.steps[i];
    if (!Running(run) || mode_ != m) break;
    if (step.page != shownPage) {
      // The page is drawn in clBtnFace only when the step's page changes; each lit step then turns
      // its range black and returns it to clBtnFace after its wait.
      articleBox_->SetLines(paced.pages[size_t(step.page)], clBtnFace);
      shownPage = step.page;
    }
    // A pause that began before the first unit holds the page unlit.
    if (i == 0 && routine != Routine::LineByHalves) PauseHere(run, clock);
    if (step.row >= 0) articleBox_->SetRangeColor(step.row, step.column, step.endRow, step.endColumn, clBlack);
    if (beat && settings.beat == Beat::Effect) PlayBeepSound();
    if (beat && beatFile_) PlayMediaPlayer();
    // A false return ends the steps early; if the run and mode are still current, the article's
    // quiz still follows.
    const bool onTime = WaitUntil(clock.DueOf(int(i)));
    if (beat && beatFile_) StopMediaPlayer();
    if (!onTime) break;
    if (onPacedStep_) onPacedStep_(int(i), clock.DueOf(int(i)));
    // Line reading by halves pauses between the halves of a line, the others after each unit.
    if (routine != Routine::LineByHalves || i % 2 == 0) PauseHere(run, clock);
    if (run == runId_ && mode_ == m && step.row >= 0) {
      articleBox_->SetRangeColor(step.row, step.column, step.endRow, step.endColumn, clBtnFace);
    }
  }
  if (!Running(run) || mode_ != m) return false;
  RunArticleQuiz(article.id, m);
  return Running(run) && mode_ == m;
}

void ReadingWindow::PauseHere(int run, PaceClock& clock) {
  // The time spent paused is added to the clock, so every later due time moves by it: after a 5000
  // ms pause step i is due at start + (i + 1) × stepMs + 5000.
  if (!paused_ || !Running(run)) return;
  const uint64_t from = Scheduler::Instance().NowMs();
  Scheduler::Instance().RunUntil([this, run] { return !paused_ || !Running(run); });
  clock.Paused(from, Scheduler::Instance().NowMs());
}

}  // namespace morva
