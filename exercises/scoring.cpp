/*
 * Looks up an item's full score and its points-per-question text in a fixed table indexed by kind,
 * and gives the result titles of the 18 exercise kinds. It also builds and sends the lesson result
 * request. The lookups are plain table reads, and only kind -1 asks the exercise window Form3 for
 * its current kind. The upload sends the learner name, the lesson number, three scores and a
 * timestamp as one query.
 */
#include "exercises/scoring.h"

#include <QList>
#include <QPair>

#include "exercises/randpic_form.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "shell/globals.h"
#include "shell/services.h"

namespace morva {

namespace {

struct Quota {
  int fullScore;
  const char* points;
};

// Items 1-23. The full scores of the 18 exercise kinds add up to 100, the top of a lesson's
// eye-quotient total.
constexpr Quota kQuotas[] = {
    {6, "1.5"}, {6, "1.5"}, {6, "1.5"}, {6, "1.5"}, {6, "1.5"}, {6, "1.5"},  // kinds 1-6
    {7, "1"},   {7, "1"},   {7, "1"},   {7, "1"},                            // kinds 7-10, flash cards
    {4, "2"},                                                                // 11 舒尔特表
    {5, "1"},                                                                // 12 与众不同
    {4, "2"},                                                                // 13 曼陀罗卡
    {4, "2"},                                                                // 14 物归原位
    {7, "1"},                                                                // 15 句群挑一
    {6, "1"},                                                                // 16 图组闪视
    {2, "1"},                                                                // 17 色卡有序
    {4, "1"},                                                                // 18 图片配对
    {100, "1"},                                                              // 19, asked for by nobody
    {100, "2.5"}, {100, "2.5"}, {100, "2.5"},                                // 20-22, reading modes 1-3
    {100, "5"},                                                              // 23, free reading
};
// The table has 23 entries, so GetExerciseQuota accepts kinds 1 to 23.
constexpr int kQuotaCount = int(sizeof kQuotas / sizeof kQuotas[0]);

// There are 18 titles, one per exercise kind, which matches the bound in ResultTitle.
const char* const kResultTitles[] = {
    "横之测试", "纵之测试", "8字形测试", "对角线测试", "小鹿乱撞", "一箭双雕", "数字闪卡", "字符闪卡", "字母闪卡",
    "综合闪卡", "舒尔特表", "与众不同", "曼陀罗卡", "物归原位", "句群挑一", "图组闪视", "色卡有序", "图片配对",
};

// Two decimals, rounded, "." as the decimal point (QString::number never follows the locale).
QString Score2(float value) { return QString::number(double(value), 'f', 2); }

}  // namespace

int GetExerciseQuota(QString& pointsText, int kind) {
  if (kind == -1) {
    // Without the exercise window there is no kind to look up, so pointsText is left as it was.
    if (!Form3) return 0;
    kind = Form3->CurrentKind();
  }
  if (kind < 1 || kind > kQuotaCount) return 0;
  // Example: kind 11 reads entry 10, a full score of 4 with "2" points per question.
  const Quota& q = kQuotas[kind - 1];
  pointsText = QString::fromLatin1(q.points);
  return q.fullScore;
}

QString ResultTitle(int kind) {
  if (kind < 1 || kind > 18) return {};
  return QString::fromUtf8(kResultTitles[kind - 1]);
}

bool UploadLessonResult(int lessonIndex, float eyeScore, float methodScore, float selfUseScore, const QString& title) {
  // The lesson goes out one-based (index 0 is sent as "1"), the scores with two decimals such as
  // "87.50", and t as the current Unix time in seconds.
  const QList<QPair<QString, QString>> query = {
      {QStringLiteral("xh"), GetLearnerName()},
      {QStringLiteral("lh"), QString::number(lessonIndex + 1)},
      {QStringLiteral("ys"), Score2(eyeScore)},
      {QStringLiteral("sz"), Score2(methodScore)},
      {QStringLiteral("zz"), Score2(selfUseScore)},
      {QStringLiteral("t"), QString::number(UnixTimeSeconds())},
      {QStringLiteral("title"), title},
  };
  // The relative path is combined with the query built from the pairs above, in their order.
  return HttpGetSucceeded(QStringLiteral("lession_info.asp?") + BuildQuery(query));
}

}  // namespace morva
