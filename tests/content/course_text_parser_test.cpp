// The course text grammar: articles, word counts, bodies, question pairs and the failures that end a
// file, read from the bytes of small files in GBK, UTF-8 (with or without a mark) and UTF-16.
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "content/course_text_parser.h"
#include "content/lesson_import.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/text_codec.h"
#include "tests/content/course_text_sample.h"

namespace morva {
namespace {

using test::Article;

// The five byte forms a course file may come in; the good file is read in each of them, and the
// refusal test builds its broken files from them.
enum class Encoding { Gbk, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom };

// Turns test text into the bytes of a file. For the three forms with a byte order mark, the mark
// is put in front by hand. The encoders are built with default flags and write no mark of their
// own.
QByteArray Encode(const QString& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Gbk:
      return ToGbk(text);
    case Encoding::Utf8:
      return text.toUtf8();
    case Encoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16LeBom: {
      QStringEncoder e(QStringEncoder::Utf16LE);
      return QByteArray("\xFF\xFE") + QByteArray(e.encode(text));
    }
    case Encoding::Utf16BeBom: {
      QStringEncoder e(QStringEncoder::Utf16BE);
      return QByteArray("\xFE\xFF") + QByteArray(e.encode(text));
    }
  }
  // Reached only for a value outside the five enumerators, and then gives empty bytes.
  return {};
}

// Most tests write their text in GBK. A case that needs a character GBK can't hold goes through
// Encode with a UTF-8 form instead.
CourseText Parse(const QString& text) { return ParseCourseText(ToGbk(text)); }

// The log of an import of the file into empty lesson tables.
QStringList ImportLog(const QByteArray& file) {
  // Each import gets a new database in its own temporary folder. db is declared after dir, so it
  // is destroyed before the folder is removed.
  QTemporaryDir dir;
  auto db = Database::Open(dir.filePath(QStringLiteral("lessons.db")), Database::Mode::ReadWrite, true);
  CreateCourseSchema(*db);
  // Only the log of the import is returned; whatever it stored is dropped with the folder.
  return ImportCourseText(*db, file, 1, 1).log;
}
// Encodes the text as GBK first, the same way Parse does.
QStringList ImportLog(const QString& text) { return ImportLog(ToGbk(text)); }

// The titles in the order they were read. A case can then compare which articles were read before
// a failure as one list.
QStringList Titles(const CourseText& parsed) {
  QStringList titles;
  for (const auto& a : parsed.articles) titles.append(a.title);
  return titles;
}

// The good file: a colon written half-width, a full-width blank before the word count and a blank
// before its unit, full-width blanks between options, CR LF and LF line ends mixed.
const QString kGoodFile = QStringLiteral(
    "1、春天的小河\r\n"
    "200字\r\n"
    "冰雪化了，小河醒了过来。\r\n"
    "它唱着歌向前流去。\r\n"
    "1：小河什么时候醒来？\r\n"
    "<冰雪化了的时候> 下大雨的时候 秋天 冬天\r\n"
    "2：小河一边流一边做什么？\r\n"
    "睡觉 <唱歌> 跳舞 哭泣\r\n"
    "2、Kite\n"
    "　1200 字\n"
    "风把风筝送上了天。\n"
    "1:风筝靠什么飞上天？\n"
    "A　B　<C>　D\n");

TEST(CourseTextParser, ReadsTheGoodFileInEveryEncoding) {
  for (Encoding encoding : {Encoding::Gbk, Encoding::Utf8, Encoding::Utf8Bom, Encoding::Utf16LeBom, Encoding::Utf16BeBom}) {
    // The trace shows the enumerator's index, 0 to 4, so a failing pass names its encoding.
    SCOPED_TRACE(int(encoding));
    const CourseText parsed = ParseCourseText(Encode(kGoodFile, encoding));
    EXPECT_EQ(parsed.failure, QString());
    ASSERT_EQ(parsed.articles.size(), 2);

    const CourseArticle& spring = parsed.articles[0];
    EXPECT_EQ(spring.number, 1);
    EXPECT_EQ(spring.title, QStringLiteral("春天的小河"));
    EXPECT_EQ(spring.words, 200);
    // The body is cut before "1：". It keeps the CR LF between its own two lines but not the line
    // end before the first question.
    EXPECT_EQ(spring.body, QStringLiteral("冰雪化了，小河醒了过来。\r\n它唱着歌向前流去。"));
    ASSERT_EQ(spring.questions.size(), 2);
    EXPECT_EQ(spring.questions[0].text, QStringLiteral("小河什么时候醒来？"));
    // The options are joined with commas. The angle brackets mark the right answer and don't stay
    // in the option text.
    EXPECT_EQ(spring.questions[0].JoinedOptions(), QStringLiteral("冰雪化了的时候,下大雨的时候,秋天,冬天"));
    EXPECT_EQ(spring.questions[0].right, QStringLiteral("冰雪化了的时候"));
    EXPECT_EQ(spring.questions[1].text, QStringLiteral("小河一边流一边做什么？"));
    EXPECT_EQ(spring.questions[1].JoinedOptions(), QStringLiteral("睡觉,唱歌,跳舞,哭泣"));
    EXPECT_EQ(spring.questions[1].right, QStringLiteral("唱歌"));

    // This article uses LF line ends and a half-width "1:" and is still read. The full-width blank
    // before 1200 and the blank before 字 are dropped from wordCountText.
    const CourseArticle& kite = parsed.articles[1];
    EXPECT_EQ(kite.title, QStringLiteral("Kite"));
    EXPECT_EQ(kite.words, 1200);
    EXPECT_EQ(kite.wordCountText, QStringLiteral("1200"));
    EXPECT_EQ(kite.body, QStringLiteral("风把风筝送上了天。"));
    ASSERT_EQ(kite.questions.size(), 1);
    EXPECT_EQ(kite.questions[0].text, QStringLiteral("风筝靠什么飞上天？"));
    EXPECT_EQ(kite.questions[0].JoinedOptions(), QStringLiteral("A,B,C,D"));
    EXPECT_EQ(kite.questions[0].right, QStringLiteral("C"));
  }
}

// The expected lines must match exactly, blanks included. Each answer line carries the title in
// angle brackets, and the success line ends in a newline and two blanks.
TEST(CourseTextParser, LogsEveryArticleAndQuestionInItsOwnWords) {
  const CourseText parsed = Parse(Article(1, QStringLiteral("桥"), 1));
  const QStringList expected{
      QStringLiteral("标题：桥"),
      QStringLiteral("字数：300"),
      QStringLiteral("问题1：桥的问题1？"),
      QStringLiteral("<桥> 答案1：甲"),
      QStringLiteral("<桥> 答案2：乙"),
      QStringLiteral("<桥> 答案3：丙"),
      QStringLiteral("<桥> 答案4：丁"),
      QStringLiteral("<桥> 正确答案：乙"),
      QStringLiteral(" "),
      QStringLiteral("<桥>  导入文章成功!\n  "),
      QStringLiteral("====================================="),
      QStringLiteral(" "),
  };
  EXPECT_EQ(ImportLog(Article(1, QStringLiteral("桥"), 1)), expected);
  // An article that is already stored logs a single line made from its title.
  EXPECT_EQ(ArticleSkippedLog(parsed.articles[0]), QStringList{QStringLiteral("桥  已存在，跳过！\n  ")});
}

// With firstQuestions left at -1, the count of the first article's questions is not checked.
struct FailureCase {
  const char* name;
  QString text;
  QString failure;
  QStringList titles;       // articles read before the failure
  int firstQuestions = -1;  // questions read of the first article, when it matters
};

TEST(CourseTextParser, EndsAFileAtEachFailureWithItsMessage) {
  const QString one = QStringLiteral("一");
  const QString two = QStringLiteral("二");
  // In the "no marker of article 1" case, a file without "1、" gives no failure and no articles,
  // just like the empty file, but only the empty file is refused.
  const FailureCase cases[] = {
      {"empty file", QString(), QStringLiteral("导入文章失败!文件长度不能为0！"), {}},
      {"no marker of article 1", QStringLiteral("春天来了。\r\n没有编号。\r\n"), QString(), {}},
      // Without a "3、" article 2 runs to the end of the file, and the lines of article 4 become
      // its third question pair.
      {"numbered 1, 2, 4", Article(1, one) + Article(2, two) + Article(4, QStringLiteral("四")),
       QStringLiteral("<二> 提取问题3失败，请检查是否空行，或者没有：符号！"), {one, two}},
      {"empty second line", Article(1, one) + QStringLiteral("2、二\r\n\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"),
       QStringLiteral("<二>提取文章内容失败，请检查导入文章！"), {one}},
      {"no question 1", Article(1, one) + QStringLiteral("2、二\r\n100字\r\n正文\r\n2：问？\r\n甲 <乙> 丙 丁\r\n"),
       QStringLiteral("<二>提取文章内容失败，请检查导入文章！"), {one}},
      {"question line without colon",
       QStringLiteral("1、一\r\n100字\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n2 问？\r\n甲 <乙> 丙 丁\r\n") + Article(2, two),
       QStringLiteral("<一> 提取问题2失败，请检查是否空行，或者没有：符号！"), {one, two}, 1},
      {"blank line after a question line",
       QStringLiteral("1、一\r\n100字\r\n正文\r\n1：问？\r\n\r\n甲 <乙> 丙 丁\r\n2：问二？\r\n甲 <乙> 丙 丁\r\n"),
       QStringLiteral("<一> 提取问题2失败，请检查是否空行，或者没有：符号！"), {one}, 1},
      {"article of one line", Article(1, one) + QStringLiteral("2、孤单的标题\r\n"),
       QStringLiteral("<孤单的标题>只有标题一行，缺少字数、正文和问题，请检查导入文章！"), {one}},
      {"question line without an answer line", Article(1, one, 2) + QStringLiteral("3：最后一问？\r\n"),
       QStringLiteral("<一> 问题3后面缺少答案行，请检查导入文章！"), {one}, 2},
      {"next marker inside an earlier article",
       QStringLiteral("1、一\r\n100字\r\n正文写到3、就停\r\n1：问？\r\n甲 <乙> 丙 丁\r\n") + Article(2, two) + Article(3, QStringLiteral("三")),
       QStringLiteral("第2篇文章没有内容（下一篇的编号“3、”出现在它的编号之前），请检查导入文章！"), {one}},
      {"marker of article 2 in the middle of a sentence",
       QStringLiteral("1、一\r\n100字\r\n做法分三步：第1、第2、第3步。\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"),
       QStringLiteral("<一>提取文章内容失败，请检查导入文章！"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CourseText parsed = Parse(c.text);
    EXPECT_EQ(parsed.failure, c.failure);
    EXPECT_EQ(Titles(parsed), c.titles);
    // Among these cases only the empty text is refused. Every other failure keeps the articles
    // read before it.
    EXPECT_EQ(parsed.refused, c.text.isEmpty());
    if (c.firstQuestions >= 0) {
      ASSERT_FALSE(parsed.articles.isEmpty());
      EXPECT_EQ(parsed.articles.front().questions.size(), c.firstQuestions);
    }
    // When no article was read, the import writes no log at all, not even a failure line. The
    // streamed join shows any lines it did write.
    if (c.titles.isEmpty()) {
      const QStringList log = ImportLog(c.text);
      EXPECT_TRUE(log.isEmpty()) << log.join('|').toStdString();
    }
  }
}

// A file with bytes that spell no character in its encoding is refused whole, naming the first line
// that holds such bytes, and nothing of it is stored: not the good articles before that line either.
TEST(CourseTextParser, RefusesAFileWithBytesThatSpellNoCharacter) {
  const QString two = Article(1, QStringLiteral("一")) + QStringLiteral("2、二");  // line 8 is article 2's title
  const QString rest = QStringLiteral("\r\n100字\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n");
  const QByteArray good = Encode(two + rest, Encoding::Utf8Bom);
  const struct {
    const char* name;
    QByteArray bytes;
    int line;
  } cases[] = {
      {"utf-16 le: a lone high half in a title", Encode(two + QChar(0xD800) + rest, Encoding::Utf16LeBom), 8},
      {"utf-16 be: a lone low half in a body", Encode(two + rest.left(8) + QChar(0xDC00) + rest.mid(8), Encoding::Utf16BeBom), 10},
      {"utf-16 le: a lone high half last in the file", Encode(two + rest + QChar(0xD83D), Encoding::Utf16LeBom), 13},
      {"utf-16 le: an odd last byte", Encode(two + rest, Encoding::Utf16LeBom) + 'x', 13},
      {"utf-8: a byte of no character in an answer line", good.chopped(2) + '\xFF' + good.right(2), 12},
      {"gbk: a lead byte without its pair in a title", ToGbk(QStringLiteral("1、一")) + '\x81' + ToGbk(rest), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CourseText parsed = ParseCourseText(c.bytes);
    EXPECT_TRUE(parsed.refused);
    EXPECT_EQ(parsed.failure, QStringLiteral("导入文章失败!第%1行不是文本，没有导入任何文章。").arg(c.line));
    EXPECT_TRUE(parsed.articles.isEmpty());

    QTemporaryDir dir;
    auto db = Database::Open(dir.filePath(QStringLiteral("lessons.db")), Database::Mode::ReadWrite, true);
    CreateCourseSchema(*db);
    const ImportResult result = ImportCourseText(*db, c.bytes, 1, 1);
    EXPECT_EQ(result.failure, parsed.failure);
    EXPECT_TRUE(result.log.isEmpty());
    // Besides the log being empty, neither table gets a row. The good article 1 before the bad
    // line is not stored either.
    EXPECT_EQ(db->Scalar(QStringLiteral("select count(*) from lession")).toInt(), 0);
    EXPECT_EQ(db->Scalar(QStringLiteral("select count(*) from answer")).toInt(), 0);
  }
  // The bytes the UTF-8 case was cut from are read whole. So only the added byte causes that
  // refusal.
  EXPECT_EQ(ParseCourseText(good).articles.size(), 2) << "the same file without those bytes is read";
}

// Each article begins at the first occurrence of its marker in the whole text, wherever that is: also
// inside a longer number, and a later repeat of the marker is only text.
TEST(CourseTextParser, FindsEachArticleAtTheFirstOccurrenceOfItsMarker) {
  // With 120 articles, "2、" also occurs inside "12、" and "102、". Those come after article 2's own
  // marker, so they never move its start.
  QString hundredTwenty;
  QStringList hundredTwentyTitles;
  for (int n = 1; n <= 120; ++n) {
    hundredTwenty += Article(n, QStringLiteral("第%1篇").arg(n), 1);
    hundredTwentyTitles << QStringLiteral("第%1篇").arg(n);
  }
  const QString ending = QStringLiteral("100字\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n");
  const struct {
    const char* name;
    QString text;
    QStringList titles;
    QString firstOptions;  // the options of article 1's last question, where its text ends
  } cases[] = {
      {"120 articles: 2、 first at article 2, not in 12、 or 102、", hundredTwenty, hundredTwentyTitles,
       QStringLiteral("甲,乙,丙,丁")},
      {"12、 holds the marker of 2", QStringLiteral("1、一\r\n") + ending.chopped(2) + QStringLiteral("12、二\r\n") + ending,
       {QStringLiteral("一"), QStringLiteral("二")}, QStringLiteral("甲,乙,丙,丁1")},
      {"02、 holds the marker of 2", QStringLiteral("1、一\r\n") + ending.chopped(2) + QStringLiteral(" 02、二\r\n") + ending,
       {QStringLiteral("一"), QStringLiteral("二")}, QStringLiteral("甲,乙,丙,丁 0")},
      {"a second 2、 is text of article 2", Article(1, QStringLiteral("一")) + QStringLiteral("2、二\r\n") + ending +
       QStringLiteral("2：又一问？\r\n甲 <乙> 丙 2、丁\r\n"), {QStringLiteral("一"), QStringLiteral("二")},
       QStringLiteral("甲,乙,丙,丁")},
      {"long runs of digits before 、", QStringLiteral("1、一\r\n100字\r\n电话13800138000、邮编100010、\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"),
       {QStringLiteral("一")}, QStringLiteral("甲,乙,丙,丁")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CourseText parsed = Parse(c.text);
    EXPECT_EQ(parsed.failure, QString());
    EXPECT_EQ(Titles(parsed), c.titles);
    ASSERT_FALSE(parsed.articles.isEmpty());
    ASSERT_FALSE(parsed.articles[0].questions.isEmpty());
    // Article 1's last options show exactly where the next marker cut its text.
    EXPECT_EQ(parsed.articles[0].questions.last().JoinedOptions(), c.firstOptions);
  }
}

TEST(CourseTextParser, QuestionFailureEndsTheLogButLaterArticlesAreStillRead) {
  // Whether the failing questions are read at all depends on the article being stored, so the
  // articles after it are read too.
  const QString text = QStringLiteral("1、一\r\n100字\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n问二？\r\n甲 乙 丙 丁\r\n") +
                       Article(2, QStringLiteral("二"));
  const CourseText parsed = Parse(text);
  ASSERT_EQ(parsed.articles.size(), 2);
  EXPECT_EQ(parsed.articles[0].questionFailure, QStringLiteral("<一> 提取问题2失败，请检查是否空行，或者没有：符号！"));
  EXPECT_EQ(parsed.articles[0].questions.size(), 1);
  EXPECT_TRUE(parsed.articles[1].questionFailure.isEmpty());
  // The log ends on the blank line after the failing article. Article 2 is parsed but never
  // reaches the log.
  const QStringList log = ImportLog(text);
  EXPECT_EQ(log.last(), QStringLiteral(" "));
  EXPECT_FALSE(log.contains(QStringLiteral("标题：二")));
}

TEST(CourseTextParser, ABlankAnswerLineGivesFourEmptyOptions) {
  // The blank line stands in the answer line's place, and the next line has its colon. That is why
  // this is no failure, unlike the failure case where a line without a colon follows the blank.
  const CourseText parsed =
      Parse(QStringLiteral("1、一\r\n100字\r\n正文\r\n1：问？\r\n\r\n2：问二？\r\n甲 <乙> 丙 丁\r\n"));
  ASSERT_EQ(parsed.articles.size(), 1);
  ASSERT_EQ(parsed.articles[0].questions.size(), 2);
  // A blank answer line gives four empty options and no right answer.
  EXPECT_EQ(parsed.articles[0].questions[0].JoinedOptions(), QStringLiteral(",,,"));
  EXPECT_EQ(parsed.articles[0].questions[0].right, QString());
}

TEST(CourseTextParser, ReadsWordCountLines) {
  struct Row {
    QString line;
    int words;
    QString cleaned;
    Encoding encoding = Encoding::Gbk;
  };
  const QString beyondThe16BitPlane = QString::fromUcs4(U"\U00020000");  // four bytes in GB18030
  // The rows show that the last two bytes of the line's GBK form are cut off, where 字 sits. "1200"
  // has four bytes, so "12" stays and counts 12 words. A cleaned text that is not all digits
  // counts 0, as does a line where the cut fell inside a character.
  const Row rows[] = {
      {QStringLiteral("1200字"), 1200, QStringLiteral("1200")},
      {QStringLiteral("　1200字"), 1200, QStringLiteral("1200")},
      {QStringLiteral("1　2　00字"), 1200, QStringLiteral("1200")},
      {QStringLiteral("1200 字"), 1200, QStringLiteral("1200")},
      {QStringLiteral("1200"), 12, QStringLiteral("12")},
      {QStringLiteral("约1200字"), 0, QStringLiteral("约1200")},
      {QStringLiteral("abc字"), 0, QStringLiteral("abc")},
      {QStringLiteral("12字5"), 0, QStringLiteral("12")},  // the cut falls inside 字
      // The cut falls inside a character that GBK can't hold: it goes whole, never half a surrogate pair.
      {QStringLiteral("1200") + beyondThe16BitPlane, 0, QStringLiteral("1200"), Encoding::Utf8Bom},
      {QStringLiteral("12") + beyondThe16BitPlane + QStringLiteral("5"), 0, QStringLiteral("12"), Encoding::Utf8Bom},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line.toStdString());
    const QByteArray file = Encode(
        QStringLiteral("1、题\r\n") + row.line + QStringLiteral("\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"), row.encoding);
    const CourseText parsed = ParseCourseText(file);
    ASSERT_EQ(parsed.articles.size(), 1);
    EXPECT_EQ(parsed.articles[0].words, row.words);
    // The word-count line is the second line of the log, after the title.
    EXPECT_EQ(ImportLog(file).value(1), QStringLiteral("字数：") + row.cleaned);
    EXPECT_EQ(parsed.articles[0].body, QStringLiteral("正文"));
  }
}

TEST(CourseTextParser, CutsBodiesAsWritten) {
  // Blanks after the word count begin the body, which is then kept untrimmed.
  CourseText parsed = Parse(QStringLiteral("1、题\r\n1200字  \r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"));
  ASSERT_EQ(parsed.articles.size(), 1);
  EXPECT_EQ(parsed.articles[0].body, QStringLiteral("  \r\n正文\r\n"));

  // A time written 11:30 holds "1：", which starts the questions in the middle of the sentence.
  parsed = Parse(QStringLiteral("1、会议:通知\r\n100字\r\n会议在11:30开始。\r\n大家准时到了。\r\n1：谁到了？\r\n甲 <乙> 丙 丁\r\n"));
  ASSERT_EQ(parsed.articles.size(), 1);
  const CourseArticle& a = parsed.articles[0];
  EXPECT_EQ(a.title, QStringLiteral("会议：通知"));
  // "11:30" holds "1:", so the body ends at "会议在1" and the question text is "30开始。". The next
  // line, having no blank, is one token, and a single token lands in the fourth option, as in
  // ",,,大家准时到了。". The real question then becomes the second.
  EXPECT_EQ(a.body, QStringLiteral("会议在1"));
  ASSERT_EQ(a.questions.size(), 2);
  EXPECT_EQ(a.questions[0].text, QStringLiteral("30开始。"));
  EXPECT_EQ(a.questions[0].JoinedOptions(), QStringLiteral(",,,大家准时到了。"));
  EXPECT_EQ(a.questions[1].text, QStringLiteral("谁到了？"));

  // A question keeps the blanks after its colon.
  parsed = Parse(QStringLiteral("1、题\r\n100字\r\n正文\r\n1：  问？\r\n甲 <乙> 丙 丁\r\n"));
  ASSERT_EQ(parsed.articles.size(), 1);
  ASSERT_EQ(parsed.articles[0].questions.size(), 1);
  // The question text starts right after the colon and is not trimmed.
  EXPECT_EQ(parsed.articles[0].questions[0].text, QStringLiteral("  问？"));
}

TEST(CourseTextParser, SplitsAnswerLinesIntoFourOptions) {
  struct Row {
    QString line;
    QString joined;
    QString right;
  };
  // Blanks, half- or full-width and in runs, split the tokens, and the ends are trimmed. Spare
  // tokens, such as "A <B>", leave the middle options empty. A fifth token joins the fourth option
  // with one blank. With no brackets the right answer is empty, and with two brackets the later
  // one wins.
  const Row rows[] = {
      {QStringLiteral("A B <C> D"), QStringLiteral("A,B,C,D"), QStringLiteral("C")},
      {QStringLiteral("A   B  <C>    D"), QStringLiteral("A,B,C,D"), QStringLiteral("C")},
      {QStringLiteral("A　B　　<C>　D"), QStringLiteral("A,B,C,D"), QStringLiteral("C")},
      {QStringLiteral("　A B <C> D　"), QStringLiteral("A,B,C,D"), QStringLiteral("C")},
      {QStringLiteral("<春天> 夏天 秋天 冬天"), QStringLiteral("春天,夏天,秋天,冬天"), QStringLiteral("春天")},
      {QStringLiteral("A <B>"), QStringLiteral("A,,,B"), QStringLiteral("B")},
      {QStringLiteral("A B C D"), QStringLiteral("A,B,C,D"), QString()},
      {QStringLiteral("<A> B <C> D"), QStringLiteral("A,B,C,D"), QStringLiteral("C")},
      {QStringLiteral("A B C D E"), QStringLiteral("A,B,C,D E"), QString()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line.toStdString());
    // Each row is the only question of a one-article file, so its options and right answer come
    // from that row alone.
    const CourseText parsed = Parse(QStringLiteral("1、题\r\n100字\r\n正文\r\n1：问？\r\n") + row.line + QStringLiteral("\r\n"));
    ASSERT_EQ(parsed.articles.size(), 1);
    ASSERT_EQ(parsed.articles[0].questions.size(), 1);
    EXPECT_EQ(parsed.articles[0].questions[0].JoinedOptions(), row.joined);
    EXPECT_EQ(parsed.articles[0].questions[0].right, row.right);
  }
}

}  // namespace
}  // namespace morva
