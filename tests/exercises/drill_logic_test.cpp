// The drills' logic without widgets, by tables: the countdown box, the word-group interval and word
// lists, the figure clock and shapes, the moving text's cells, runs and passes.
#include <QStringList>
#include <gtest/gtest.h>

#include "exercises/drills/drill_schedule.h"
#include "exercises/drills/figure_geometry.h"
#include "exercises/drills/text_motion.h"
#include "exercises/drills/word_lists.h"
#include "platform/text_codec.h"

namespace morva {
namespace {

TEST(DrillCountdown, LeadingZerosShowTheBlankDigit) {
  struct Case {
    int value;
    std::array<int, 3> pictures;
  } cases[] = {
      {60, {10, 6, 0}}, {9, {10, 10, 9}}, {0, {10, 10, 0}}, {100, {1, 0, 0}}, {105, {1, 0, 5}},
      {10, {10, 1, 0}}, {999, {9, 9, 9}}, {-4, {10, 10, 0}}, {1000, {9, 9, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(CountdownPictures(c.value), c.pictures) << c.value;
}

TEST(WordGroupInterval, OutOfRangeMeansTheUsualInterval) {
  struct Case {
    int requested, used;
  } cases[] = {{50, 50}, {300, 300}, {900, 900}, {49, 300}, {901, 300}, {0, 300}, {-50, 300}};
  for (const Case& c : cases) EXPECT_EQ(WordGroupIntervalMs(c.requested), c.used) << c.requested;
}

TEST(WordLists, ItemsAreTrimmedAndEmptyOnesDropped) {
  struct Case {
    QString text;
    QStringList items;
  } cases[] = {
      {"春天来了\r\n夏天到了", {"春天来了", "夏天到了"}},
      {"春天来了 \r\n夏天到了\r\n", {"春天来了", "夏天到了"}},
      {"\r\n\r\n 春天来了\t\r\n\x01夏天到了\x7f", {"春天来了", "夏天到了"}},
      {"春天来了\n夏天到了\r秋天", {"春天来了", "夏天到了", "秋天"}},
      {"　全角空格　", {"全角空格"}},
      {"", {}},
      {" \r\n \r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWordList(ToGbk(c.text)), c.items) << c.text.toStdString();
}

// n items of `length` characters, CR LF between them.
QByteArray Items(int n, int length, const QString& extra = {}) {
  QStringList items;
  for (int i = 0; i < n; ++i) items.append(QString(length, QChar(0x4E00 + i)));
  if (!extra.isEmpty()) items.append(extra);
  return ToGbk(items.join(QStringLiteral("\r\n")));
}

TEST(WordLists, MissingShortOrUnknownListsCannotBeUsed) {
  struct Case {
    const char* what;
    int group;
    QByteArray bytes;
    bool present;
    int items;  // usable items, -1 when the list cannot be used
  } cases[] = {
      {"full", 0, Items(kMinWordListItems, 3), true, kMinWordListItems},
      {"missing", 0, {}, false, -1},
      {"blank lines only", 5, ToGbk("\r\n  \r\n"), true, -1},
      {"empty", 12, {}, true, -1},
      {"one short of enough", 1, Items(kMinWordListItems - 1, 4), true, -1},
      {"wrong lengths left out", 1, Items(kMinWordListItems, 4, QStringLiteral("五个字的词")), true, kMinWordListItems},
      {"all of another length", 2, Items(40, 4), true, -1},
      {"below the groups", -1, Items(40, 3), true, -1},
      {"above the groups", 13, Items(40, 16), true, -1},
  };
  for (const Case& c : cases) {
    const WordList list = CheckWordList(c.group, c.bytes, c.present);
    EXPECT_EQ(list.Usable(), c.items >= 0) << c.what;
    if (c.items >= 0) {
      EXPECT_EQ(list.items.size(), c.items) << c.what;
    } else {
      EXPECT_FALSE(list.error.isEmpty()) << c.what;
    }
  }
}

TEST(WordLists, EveryGroupReadsItsListFromTheProgram) {
  const int counts[kWordGroupCount] = {792, 792, 578, 574, 455, 377, 226, 219, 207, 175, 110, 119, 116};
  for (int group = 0; group < kWordGroupCount; ++group) {
    const WordList list = LoadWordList(group);
    ASSERT_TRUE(list.Usable()) << group << list.error.toStdString();
    EXPECT_EQ(list.items.size(), counts[group]) << WordListName(group).toStdString();
    for (const QString& item : list.items) ASSERT_EQ(item.size(), group + 3) << item.toStdString();
  }
  EXPECT_EQ(WordListName(0), "TXT3");
  EXPECT_EQ(WordListName(12), "TXT15");
  EXPECT_TRUE(WordListName(13).isEmpty());
  EXPECT_FALSE(LoadWordList(13).Usable());
}

TEST(FigureClock, FourCyclesOfGrowHoldAndReset) {
  FigureCycle cycle;
  std::vector<int> countdowns;
  int beats = 0;
  int resets = 0;
  int ticks = 0;
  bool stopped = false;
  while (!stopped && ticks < 200) {
    const FigureTick tick = AdvanceFigureClock(cycle);
    ++ticks;
    if (tick.grow) {
      ++beats;
      EXPECT_EQ(cycle.size, kFigureStartSize + kFigureStep * tick.countdown);
    }
    if (tick.countdown >= 0) countdowns.push_back(tick.countdown);
    if (tick.reset) {
      ++resets;
      EXPECT_EQ(cycle.size, kFigureStartSize);
      EXPECT_EQ(ticks % 18, 0) << "a cycle is 18 ticks";
    }
    stopped = tick.stop;
  }
  EXPECT_EQ(ticks, 72);
  EXPECT_EQ(beats, 60);
  EXPECT_EQ(resets, 4);
  EXPECT_EQ(cycle.rounds, 4);
  ASSERT_EQ(countdowns.size(), 60u);
  for (size_t i = 0; i < countdowns.size(); ++i) EXPECT_EQ(countdowns[i], int(i % 15) + 1);
}

TEST(FigureShapes, SizesOfOutlinesAndCentreMarks) {
  struct Case {
    int mode, size;
    FigureKind kind;
    int width, height;  // across, as drawn (left to right edge)
    bool drawn;
  } cases[] = {
      {0, 320, FigureKind::Ellipse, 640, 640, true},    {1, 320, FigureKind::Rectangle, 640, 640, true},
      {2, 320, FigureKind::Polygon, 960, 480, true},    {2, 40, FigureKind::Polygon, 120, 60, true},
      {2, 20, FigureKind::Polygon, 60, 30, false},      {0, 20, FigureKind::Ellipse, 40, 40, true},
      {7, 100, FigureKind::Ellipse, 200, 200, true},
  };
  for (const Case& c : cases) {
    const FigureShape shape = FigureOutline(c.mode, c.size, 683, 384);
    EXPECT_EQ(shape.kind, c.kind) << c.mode << " " << c.size;
    EXPECT_EQ(shape.drawn, c.drawn) << c.mode << " " << c.size;
    EXPECT_EQ(shape.bounds.width(), c.kind == FigureKind::Polygon ? c.width + 1 : c.width);
    EXPECT_EQ(shape.bounds.height(), c.kind == FigureKind::Polygon ? c.height + 1 : c.height);
    EXPECT_EQ(shape.bounds.left(), 683 - c.width / 2) << "centred";
    EXPECT_EQ(shape.bounds.top(), 384 - c.height / 2) << "centred";
  }
  const FigureShape diamondMark = FigureCentreMark(2, 683, 384);
  EXPECT_EQ(diamondMark.polygon, QPolygon({QPoint(663, 384), QPoint(683, 374), QPoint(703, 384), QPoint(683, 394)}));
  EXPECT_EQ(FigureCentreMark(1, 683, 384).bounds, QRect(663, 364, 40, 40));
}

TEST(MovingTextCells, LinesColumnsAndThePair) {
  // 1366 wide, eight characters 64 wide: cells of 170, the rest of 6 split around the line.
  const auto line = LineCells(1366, 8, 64, 90, 10);
  ASSERT_EQ(line.size(), 8u);
  EXPECT_EQ(line[0], QRect(56, 10, 64, 90));
  EXPECT_EQ(line[7], QRect(56 + 7 * 170, 10, 64, 90));
  const auto column = ColumnCells(768, 8, 64, 90, 15);
  EXPECT_EQ(column[0], QRect(15, (96 + 0 - 90) / 2, 64, 90));
  EXPECT_EQ(column[7].bottom(), (96 - 90) / 2 + 7 * 96 + 89);

  struct Case {
    int step, leftLit, rightLit;
  } cases[] = {{0, 5, 0}, {1, 4, 1}, {5, 0, 5}, {6, -1, -1}};
  for (const Case& c : cases) {
    const HighlightCells pair = HighlightPairCells(683, 384, 6, 32, 46, c.step);
    EXPECT_EQ(pair.leftLit, c.leftLit) << c.step;
    EXPECT_EQ(pair.rightLit, c.rightLit) << c.step;
    EXPECT_EQ(pair.left.back().right() + 1, 683 - 80);
    EXPECT_EQ(pair.right.front().left(), 683 + 80);
  }
  EXPECT_EQ(HighlightEraseRect(683, 384, 192, 46), QRect(683 - 192 - 80, 384, 192, 46));
  EXPECT_EQ(CornerCopiesAt(1366, 768, 192, 46, 1),
            (std::vector<QPoint>{{35, 30}, {35, 768 - 30 - 46}, {1366 - 192 - 35, 30}, {1366 - 192 - 35, 768 - 30 - 46}}));
}

// Runs a phase and writes down what it did: "d3" drew the copies at step 3, "w" waited.
struct PhaseLog {
  std::vector<int> drawn;
  int waits = 0;
  int clockTests = 0;
};
PhaseLog RunLogged(const MovingPhase& phase, std::function<bool(int test)> clockHolds, int stopAfterWaits = -1) {
  PhaseLog log;
  PhaseHooks hooks;
  hooks.erase = [](int) {};
  hooks.draw = [&](int k) { log.drawn.push_back(k); };
  hooks.clockHolds = [&] { return clockHolds(++log.clockTests); };
  hooks.wait = [&] { return ++log.waits != stopAfterWaits; };
  RunMovingPhase(phase, hooks);
  return log;
}

TEST(MovingPhases, RunsAndPassesEndAsTheClockSays) {
  // Up and down on a 768 high surface with 90 high lines: limit 384 - 90 - 10 = 284, so the lines
  // move in 29 steps (to 290) and out 28 steps (to 10).
  const MovingPhase upDown = UpDownPhase(1366, 768, 90);
  const PhaseLog free = RunLogged(upDown, [](int) { return false; });
  EXPECT_EQ(free.drawn.size(), size_t(29 + 28 + 2 * (28 + 28))) << "three passes, later ones from 10 pixels in";
  EXPECT_EQ(free.drawn.front(), 1) << "first frame 10 pixels from the edge";
  EXPECT_EQ(free.drawn[28], 29);
  EXPECT_EQ(free.drawn.back(), 1);
  EXPECT_EQ(free.waits, int(free.drawn.size()));

  // The clock holds at the 5th test, in the first inward run: one outward step, then the phase ends
  // without a wait.
  const PhaseLog early = RunLogged(upDown, [](int test) { return test >= 5; });
  EXPECT_EQ(early.drawn, (std::vector<int>{1, 2, 3, 4, 5, 4}));
  EXPECT_EQ(early.waits, 4);

  // Holding in an outward run ends the phase after that step.
  const PhaseLog outward = RunLogged(upDown, [](int test) { return test >= 31; });
  EXPECT_EQ(outward.drawn.size(), 31u);
  EXPECT_EQ(outward.drawn.back(), 27);

  // A stop during a wait ends the phase at once.
  const PhaseLog stopped = RunLogged(upDown, [](int) { return false; }, 3);
  EXPECT_EQ(stopped.drawn.size(), 3u);

  // A surface too small for any step: nothing is drawn and nothing waits.
  const PhaseLog tiny = RunLogged(UpDownPhase(100, 150, 90), [](int) { return false; });
  EXPECT_TRUE(tiny.drawn.empty());
  EXPECT_EQ(tiny.waits, 0);

  // Corners: in while the copies stay clear of the centre, out to x = 35.
  const PhaseLog corners = RunLogged(CornerPhase(1366, 768, 192, 46), [](int) { return false; });
  ASSERT_FALSE(corners.drawn.empty());
  const int inward = *std::max_element(corners.drawn.begin(), corners.drawn.end());
  EXPECT_LT(20 + 15 * (inward - 1) + 192, 1366 / 2 - 80);
  EXPECT_GE(20 + 15 * inward + 192, 1366 / 2 - 80);
  EXPECT_EQ(corners.drawn.back(), 1);
}

TEST(HighlightPasses, PassesGoOnWhileFewerThanTheSecondsLeft) {
  struct Case {
    int secondsLeft;     // fixed clock
    int passes;
  } cases[] = {{0, 0}, {1, 1}, {8, 8}};
  for (const Case& c : cases) {
    int draws = 0;
    HighlightHooks hooks;
    hooks.passesAllowed = [&] { return c.secondsLeft; };
    hooks.erase = [] {};
    hooks.draw = [&](int p) { EXPECT_EQ(p, draws++ % 7); };
    hooks.wait = [] { return true; };
    EXPECT_EQ(RunHighlightPasses(6, hooks), c.passes);
    EXPECT_EQ(draws, 7 * c.passes);
  }
  // A clock running down a second per 3 s pass from 30: about eight passes.
  int seconds = 30;
  int waits = 0;
  HighlightHooks hooks;
  hooks.passesAllowed = [&] { return seconds; };
  hooks.erase = [] {};
  hooks.draw = [](int) {};
  hooks.wait = [&] {
    if (++waits % 7 == 0) seconds -= 3;
    return true;
  };
  EXPECT_EQ(RunHighlightPasses(6, hooks), 8);
}

}  // namespace
}  // namespace morva
