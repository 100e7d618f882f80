/*
 * Holds the fixed table of the eighteen kinds, built once as a function-local static and read
 * through KindInfo by kind number minus one. It also decides which kinds can run: only kind 11
 * can. NextAvailableKind scans forward from a starting kind to the first runnable one.
 */
#include "exercises/exercise_kinds.h"

#include <array>

namespace morva {

namespace {

// blanks is a count of leading ASCII spaces put in front of the description. For example, 4 gives
// four spaces before the text.
ExerciseKind Kind(const char* strip, const char* title, int blanks, const char* text, int questions) {
  return {QString::fromUtf8(strip), QString::fromUtf8(title), QString(blanks, QLatin1Char(' ')) + QString::fromUtf8(text),
          questions};
}

const std::array<ExerciseKind, kKindCount>& Kinds() {
  // The position in this list fixes the kind number, so the first entry is kind 1 and the last is
  // kind 18.
  static const std::array<ExerciseKind, kKindCount> kinds = {
      Kind("横向之形", "横向“之”字形训练", 4, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向肌肉。", 4),
      Kind("纵向之字", "纵向“之”字形训练", 4, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部纵向肌肉。", 4),
      Kind("8字形", "“8”字形训练", 5, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向以及斜向肌肉。", 4),
      Kind("对角线", "对角线训练", 4, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部斜向肌肉。", 4),
      Kind("小鹿乱撞", "小鹿乱撞训练", 4,
           "集中注意力，眼睛盯着屏幕中心，用余光感知不断出现的图片，找出目标图片出现的次数。", 4),
      Kind("一箭双雕", "一箭双雕训练", 4,
           "集中注意力，眼睛盯着屏幕中心的两张图片，并用余光感知四周图片，找出和中心两张相同的图片。", 4),
      Kind("数字闪卡", "数字闪卡训练", 4, "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的数字组合。", 7),
      Kind("字符闪卡", "字符闪卡训练", 4, "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的字符组合。", 7),
      Kind("字母闪卡", "字母闪卡训练", 4, "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的字母组合。", 7),
      Kind("综合闪卡", "综合闪卡训练", 4, "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的综合组合。", 7),
      Kind("舒尔特表", "舒尔特表训练", 4,
           "将视点集中在屏幕上舒尔特表的中心，用余光辨别数字，在规定的时间里面，按顺序从小到大依次点完。", 2),
      Kind("与众不同", "与众不同训练", 4, "集中注意力，将眼睛视点集中在屏幕中心，用余光找出图片中与众不同的一张。", 5),
      Kind("曼陀罗卡", "曼陀罗卡训练", 10,
           "集中注意力，看清楚图片及全部颜色，待图片消失后，从右上角选出各种颜色的补色，填补到相对应的空白区域里。 "
           "曼陀罗图卡训练， 充分利用大脑的内视觉能力， 激活全脑记忆潜能。",
           2),
      Kind("物归原位", "物归原位训练", 4,
           "集中注意力，眼睛视点集中在屏幕中心，记住所有图片的位置，待部分图片消失后，从右上角选取图片填补空缺。", 2),
      Kind("句群挑一", "句群挑一训练", 4, "集中注意力，眼睛视点集中在屏幕中心，用余光捕捉瞬间出现的文字，并回答问题。", 7),
      Kind("图组闪视", "图组闪视训练", 4, "集中注意力，眼睛视点集中在屏幕中心，用余光迅速捕捉瞬间出现的图组。", 6),
      Kind("色卡有序", "色卡有序训练", 4, "集中注意力，记住各色卡片，然后再按出现的先后顺序依次点击。", 2),
      Kind("图片配对", "图片配对训练", 4,
           "集中注意力，记住屏幕中每个图片的位置，并在后面的空白格子中，点击出两两相同的图片。", 4),
  };
  return kinds;
}

}  // namespace

const ExerciseKind& KindInfo(int kind) {
  // A shared empty kind with 0 questions, returned for any number outside 1..18.
  static const ExerciseKind none;
  if (kind < 1 || kind > kKindCount) return none;
  return Kinds()[size_t(kind - 1)];
}

bool KindAvailable(int kind) { return kind == 11; }

int NextAvailableKind(int kind) {
  // The start is raised to 1, so NextAvailableKind(-5) and NextAvailableKind(3) both give 11, and
  // NextAvailableKind(12) gives 0.
  for (int k = std::max(kind, 1); k <= kKindCount; ++k) {
    if (KindAvailable(k)) return k;
  }
  return 0;
}

}  // namespace morva
