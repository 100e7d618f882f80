/*
 * Holds the fixed descriptions of the eye-training kinds and the quotas of the reading items
 * 19-23, and answers lookups by number. Kinds() builds its table once, on first call. KindInfo
 * maps a 1-based kind number to its row. GetExerciseQuota gives an item's full score and points
 * text from either the kind rows or the reading table. ResultTitle gives the title a kind's result
 * is stored under.
 */
#include "course/kind_table.h"

#include <array>

#include "course/course_state.h"

namespace morva {

namespace {

// Indents the description by `blanks` spaces: 4 puts four spaces before the text. points is read
// as Latin-1 because it holds only digits and a dot.
ExerciseKind Kind(int number, const char* strip, const char* title, int blanks, const char* text, int questions,
                  int quota, const char* points, const char* resultTitle) {
  return {number,
          QString::fromUtf8(strip),
          QString::fromUtf8(title),
          QString(blanks, QLatin1Char(' ')) + QString::fromUtf8(text),
          questions,
          quota,
          QString::fromLatin1(points),
          QString::fromUtf8(resultTitle)};
}

// One row per kind. The full scores add up to 100, the top of a lesson's eye-quotient total.
const std::array<ExerciseKind, kKindCount>& Kinds() {
  // In each row the quota is the number of questions times the points. Kind 1 asks 4 questions at
  // 1.5 for 6, and kind 11 asks 2 at 2 for 4. Summing the quotas: 6×6 + 4×7 + 4 + 5 + 4 + 4 + 7 +
  // 6 + 2 + 4 = 100.
  static const std::array<ExerciseKind, kKindCount> kinds = {
      Kind(1, "横向之形", "横向“之”字形训练", 4, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向肌肉。", 4,
           6, "1.5", "横之测试"),
      Kind(2, "纵向之字", "纵向“之”字形训练", 4, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部纵向肌肉。", 4,
           6, "1.5", "纵之测试"),
      Kind(3, "8字形", "“8”字形训练", 5,
           "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部横向以及斜向肌肉。", 4, 6, "1.5", "8字形测试"),
      Kind(4, "对角线", "对角线训练", 4, "集中注意力，眼珠跟随图片的移动轨迹进行运动，锻炼眼部斜向肌肉。", 4, 6,
           "1.5", "对角线测试"),
      Kind(5, "小鹿乱撞", "小鹿乱撞训练", 4,
           "集中注意力，眼睛盯着屏幕中心，用余光感知不断出现的图片，找出目标图片出现的次数。", 4, 6, "1.5",
           "小鹿乱撞"),
      Kind(6, "一箭双雕", "一箭双雕训练", 4,
           "集中注意力，眼睛盯着屏幕中心的两张图片，并用余光感知四周图片，找出和中心两张相同的图片。", 4, 6, "1.5",
           "一箭双雕"),
      Kind(7, "数字闪卡", "数字闪卡训练", 4,
           "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的数字组合。", 7, 7, "1", "数字闪卡"),
      Kind(8, "字符闪卡", "字符闪卡训练", 4,
           "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的字符组合。", 7, 7, "1", "字符闪卡"),
      Kind(9, "字母闪卡", "字母闪卡训练", 4,
           "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的字母组合。", 7, 7, "1", "字母闪卡"),
      Kind(10, "综合闪卡", "综合闪卡训练", 4,
           "集中注意力，将眼睛的视点集中在屏幕的中部，用余光瞬间捕捉闪现的综合组合。", 7, 7, "1", "综合闪卡"),
      Kind(11, "舒尔特表", "舒尔特表训练", 4,
           "将视点集中在屏幕上舒尔特表的中心，用余光辨别数字，在规定的时间里面，按顺序从小到大依次点完。", 2, 4,
           "2", "舒尔特表"),
      Kind(12, "与众不同", "与众不同训练", 4,
           "集中注意力，将眼睛视点集中在屏幕中心，用余光找出图片中与众不同的一张。", 5, 5, "1", "与众不同"),
      Kind(13, "曼陀罗卡", "曼陀罗卡训练", 10,
           "集中注意力，看清楚图片及全部颜色，待图片消失后，从右上角选出各种颜色的补色，填补到相对应的空白区域里。 "
           "曼陀罗图卡训练， 充分利用大脑的内视觉能力， 激活全脑记忆潜能。",
           2, 4, "2", "曼陀罗卡"),
      Kind(14, "物归原位", "物归原位训练", 4,
           "集中注意力，眼睛视点集中在屏幕中心，记住所有图片的位置，待部分图片消失后，从右上角选取图片填补空缺。",
           2, 4, "2", "物归原位"),
      Kind(15, "句群挑一", "句群挑一训练", 4,
           "集中注意力，眼睛视点集中在屏幕中心，用余光捕捉瞬间出现的文字，并回答问题。", 7, 7, "1", "句群挑一"),
      Kind(16, "图组闪视", "图组闪视训练", 4, "集中注意力，眼睛视点集中在屏幕中心，用余光迅速捕捉瞬间出现的图组。",
           6, 6, "1", "图组闪视"),
      Kind(17, "色卡有序", "色卡有序训练", 4, "集中注意力，记住各色卡片，然后再按出现的先后顺序依次点击。", 2, 2,
           "1", "色卡有序"),
      Kind(18, "图片配对", "图片配对训练", 4,
           "集中注意力，记住屏幕中每个图片的位置，并在后面的空白格子中，点击出两两相同的图片。", 4, 4, "1",
           "图片配对"),
  };
  return kinds;
}

// Every reading item is worth 100. The points differ: 2.5 for each reading mode and 5 for free
// reading.
struct ReadingQuota {
  int item;
  int fullScore;
  const char* points;
};
// Items 19-23: 19 is asked for by nobody; 20-22 the reading modes 1-3; 23 free reading.
constexpr ReadingQuota kReadingQuotas[] = {{19, 100, "1"}, {20, 100, "2.5"}, {21, 100, "2.5"}, {22, 100, "2.5"},
                                           {23, 100, "5"}};

}  // namespace

// Any number outside 1..kKindCount, 0 included, gets one default-constructed row instead of an
// out-of-range read.
const ExerciseKind& KindInfo(int kind) {
  static const ExerciseKind none;
  if (kind < 1 || kind > kKindCount) return none;
  return Kinds()[size_t(kind - 1)];
}

// Kind numbers take their kind's quota and points. Other numbers are looked up in the reading
// table, so item 20 gives 100 and "2.5". An unknown item returns 0 and leaves pointsText as the
// caller passed it.
int GetExerciseQuota(QString& pointsText, int item) {
  if (item >= 1 && item <= kKindCount) {
    const ExerciseKind& k = KindInfo(item);
    pointsText = k.points;
    return k.quota;
  }
  for (const ReadingQuota& q : kReadingQuotas) {
    if (q.item == item) {
      pointsText = QString::fromLatin1(q.points);
      return q.fullScore;
    }
  }
  return 0;
}

// A number outside the kind range gives the default row's title.
QString ResultTitle(int kind) { return KindInfo(kind).resultTitle; }

}  // namespace morva
