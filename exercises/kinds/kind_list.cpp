// The eighteen exercise kinds: one line per kind, each kind in a file of its own. The kinds' files here
// hold their window code; the rules they play by (tables, paths, pools, fills, picks) are in logic/,
// which includes no widget, so that they are tested by tables of cases.
#include <array>

#include "course/kind_table.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

std::unique_ptr<KindRunner> MakeSchulteKind(ExerciseWindow& window);
// Kinds 1-10 and 15: moving pictures, counting, two targets, flash cards, sentence pick.
std::unique_ptr<KindRunner> MakeHorizontalZigzagKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeVerticalZigzagKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeFigureEightKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeDiagonalKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeRandomPopupsKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeTwoTargetsKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeDigitFlashKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeSymbolFlashKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeLetterFlashKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeMixedFlashKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeSentencePickKind(ExerciseWindow& window);
// Picture memory, mandala card, colour cards and picture pairing.
std::unique_ptr<KindRunner> MakeOddOneOutKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeMandalaCardKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeBackInPlaceKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeGroupFlashKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakeColourOrderKind(ExerciseWindow& window);
std::unique_ptr<KindRunner> MakePicturePairsKind(ExerciseWindow& window);

namespace {
const std::array<KindFactory, kKindCount> kKinds = {
    MakeHorizontalZigzagKind,  // 1 横向之字
    MakeVerticalZigzagKind,    // 2 纵向之字
    MakeFigureEightKind,       // 3 8字形
    MakeDiagonalKind,          // 4 对角线
    MakeRandomPopupsKind,      // 5 小鹿乱撞
    MakeTwoTargetsKind,        // 6 一箭双雕
    MakeDigitFlashKind,        // 7 数字闪卡
    MakeSymbolFlashKind,       // 8 字符闪卡
    MakeLetterFlashKind,       // 9 字母闪卡
    MakeMixedFlashKind,        // 10 综合闪卡
    MakeSchulteKind,           // 11 舒尔特表
    MakeOddOneOutKind,         // 12 与众不同
    MakeMandalaCardKind,       // 13 曼陀罗卡
    MakeBackInPlaceKind,       // 14 物归原位
    MakeSentencePickKind,      // 15 句群挑一
    MakeGroupFlashKind,        // 16 图组闪视
    MakeColourOrderKind,       // 17 色卡有序
    MakePicturePairsKind,      // 18 图片配对
};
}  // namespace

QPoint KindRunner::TimeoutMarkPosition() const {
  const TPanel* p = MarkPanel();
  if (!p) return {0, 0};
  return {p->Left() + (p->Width() - 128) / 2, p->Top() + (p->Height() - 128) / 2};
}

ExerciseState& KindRunner::State() const { return window_.state_; }

ExerciseControls& KindRunner::Controls() const { return window_.controls_; }

QPoint KindRunner::AnswerMarkPlace(const TPanel* p, MarkHeight height, int rightStrip) const {
  // The mark window keeps a 20-pixel margin round its picture.
  const int markSize = window_.AnswerMarkSize();
  const int top = height == MarkHeight::Centred ? (p->Height() - markSize) / 2 : p->Height() / 2;
  return {p->Left() + (p->Width() - rightStrip - markSize) / 2 + 20, p->Top() + top + 20};
}

KindFactory FindKind(int kind) {
  if (kind < 1 || kind > kKindCount) return nullptr;
  return kKinds[size_t(kind - 1)];
}

}  // namespace morva
