#include "content/course_text_parser.h"

#include <vector>

#include "platform/text_codec.h"

namespace morva {

const char16_t kEmptyCourseFileMessage[] = u"导入文章失败!文件长度不能为0！";

namespace {

const QChar kFullWidthBlank(0x3000);
const QString kFullWidthColon = QStringLiteral("：");
const QString kLineEnd = QStringLiteral("\r\n");
const QChar kEnumerationComma(0x3001);  // "、", which ends an article marker
const char16_t kNotTextMessage[] = u"导入文章失败!第%1行不是文本，没有导入任何文章。";

// Blanks and control characters (codes 0 to 32) go from both ends; the full-width blank stays.
QString Trim(const QString& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s[begin].unicode() <= 32) ++begin;
  while (end > begin && s[end - 1].unicode() <= 32) --end;
  return s.mid(begin, end - begin);
}

// Hands each line of the text to `take`. Lines end in CR LF, LF or CR; a line end at the very end
// adds no empty line.
template <typename Take>
void ForEachLine(QStringView text, Take take) {
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    take(text.mid(start, i - start));
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) take(text.mid(start));
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  ForEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
  return lines;
}

// The substring between two positions; empty when the end lies before the start.
QString Between(const QString& s, qsizetype from, qsizetype to) {
  return to > from ? s.mid(from, to - from) : QString();
}

// A character beyond the 16-bit plane takes four bytes, as GB18030 writes it.
int GbkBytes(char32_t c) { return c < 0x80 ? 1 : c > 0xFFFF ? 4 : 2; }

// The word-count line without its last two GBK bytes (its unit, normally one Chinese character),
// full-width blanks removed, trimmed. Whole characters go, a surrogate pair as one. `split` tells that
// the cut fell inside a character, which leaves half a character behind: such a text is never a number.
QString CleanWordCount(const QString& line, bool* split) {
  qsizetype end = line.size();
  int cut = 0;
  *split = false;
  while (cut < 2 && end > 0) {
    const bool pair = end > 1 && line[end - 1].isLowSurrogate() && line[end - 2].isHighSurrogate();
    cut += GbkBytes(pair ? QChar::surrogateToUcs4(line[end - 2], line[end - 1]) : line[end - 1].unicode());
    end -= pair ? 2 : 1;
  }
  if (cut > 2) *split = true;
  QString text = line.left(end);
  text.remove(kFullWidthBlank);
  return Trim(text);
}

int ParseWordCount(const QString& text, bool split) {
  if (split) return 0;
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? value : 0;
}

// Option 1 to 3: up to the first blank (empty when there is none); the rest, trimmed, goes on.
QStringList SplitOptions(QString line) {
  QStringList options;
  for (int k = 0; k < 3; ++k) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    options.append(blank < 0 ? QString() : line.left(blank));
    line = Trim(line.mid(blank + 1));
  }
  options.append(Trim(line));
  return options;
}

CourseQuestion ReadQuestion(const QString& questionLine, qsizetype colon, const QString& answerLine) {
  CourseQuestion q;
  q.text = questionLine.mid(colon + 1);
  q.options = SplitOptions(answerLine);
  for (QString& option : q.options) {
    if (!option.contains(QLatin1Char('<'))) continue;
    // The angle brackets are the option's first and last characters; the last marked option wins.
    q.right = option.size() > 2 ? option.mid(1, option.size() - 2) : QString();
    option = Trim(q.right);
  }
  return q;
}

QString ContentFailure(const QString& title) {
  return QStringLiteral("<") + title + QStringLiteral(">提取文章内容失败，请检查导入文章！");
}

QString QuestionFailure(const QString& title, qsizetype k) {
  return QStringLiteral("<") + title + QStringLiteral("> 提取问题") + QString::number(k) +
         QStringLiteral("失败，请检查是否空行，或者没有：符号！");
}

// Reads article n from its text (between its marker and the next one). Returns false with
// `failure` set when the article's own lines cannot be read; question failures stay in the article.
bool ReadArticle(int n, const QString& articleText, CourseArticle* article, QString* failure) {
  article->number = n;
  const QStringList lines = SplitLines(Trim(articleText));
  if (lines.isEmpty()) {
    *failure = QStringLiteral("第%1篇文章没有内容（下一篇的编号“%2、”出现在它的编号之前），请检查导入文章！")
                   .arg(n)
                   .arg(n + 1);
    return false;
  }
  article->title = Trim(lines[0]);
  if (lines.size() < 2) {
    *failure = QStringLiteral("<") + article->title + QStringLiteral(">只有标题一行，缺少字数、正文和问题，请检查导入文章！");
    return false;
  }
  const QString wordCountLine = Trim(lines[1]);
  bool split = false;
  article->wordCountText = CleanWordCount(wordCountLine, &split);
  article->words = ParseWordCount(article->wordCountText, split);

  const qsizetype countAt = wordCountLine.isEmpty() ? -1 : articleText.indexOf(wordCountLine);
  const qsizetype firstQuestionAt = articleText.indexOf(QStringLiteral("1") + kFullWidthColon);
  if (countAt < 0 || firstQuestionAt < 0) {
    *failure = ContentFailure(article->title);
    return false;
  }
  article->body = Between(articleText, countAt + wordCountLine.size(), firstQuestionAt);
  if (article->body.startsWith(kLineEnd)) article->body = Trim(article->body);

  const QStringList block = SplitLines(Trim(articleText.mid(firstQuestionAt)));
  for (qsizetype i = 0; i < block.size(); i += 2) {
    const QString questionLine = Trim(block[i]);
    if (i + 1 >= block.size()) {
      article->questionFailure = QStringLiteral("<") + article->title + QStringLiteral("> 问题%1后面缺少答案行，请检查导入文章！").arg(i / 2 + 1);
      break;
    }
    QString answerLine = block[i + 1];
    answerLine.replace(kFullWidthBlank, QLatin1Char(' '));
    answerLine = Trim(answerLine);
    const qsizetype colon = questionLine.indexOf(kFullWidthColon);
    if (colon < 0) {
      article->questionFailure = QuestionFailure(article->title, i / 2 + 1);
      break;
    }
    article->questions.append(ReadQuestion(questionLine, colon, answerLine));
  }
  return true;
}

// The whole file as one text: every line followed by CR LF, every ":" made full-width.
QString NormalizedText(const QByteArray& bytes) {
  const QString decoded = DecodeText(bytes);
  QString text;
  text.reserve(decoded.size() + 2);
  ForEachLine(decoded, [&](QStringView line) { text.append(line).append(kLineEnd); });
  text.replace(QLatin1Char(':'), kFullWidthColon);
  return text;
}

// Where each article marker "n、" first occurs (-1: nowhere), found in one pass: a marker ends at a
// "、", and every run of digits before it that does not begin with 0 spells one n ("12、" holds the
// markers of 12 and of 2). Markers come to light in the order of their positions, so the first
// position kept for an n is the one a search from the start of the text finds.
// Only n up to the count of "、" + 1 are kept: the articles read in turn end at ever later "、"
// (article n + 1 must begin after article n), so no larger n is ever looked up.
std::vector<qsizetype> FirstMarkers(const QString& text) {
  const qint64 largest = text.count(kEnumerationComma) + 1;
  std::vector<qsizetype> first(size_t(largest) + 1, -1);
  for (qsizetype at = text.indexOf(kEnumerationComma); at >= 0; at = text.indexOf(kEnumerationComma, at + 1)) {
    qint64 value = 0;
    for (qint64 digits = 1, scale = 1; scale <= largest && at - digits >= 0; ++digits, scale *= 10) {
      const QChar c = text[at - digits];
      if (c < u'0' || c > u'9') break;
      value += (c.unicode() - u'0') * scale;
      if (c != u'0' && value <= largest && first[size_t(value)] < 0) first[size_t(value)] = at - digits;
    }
  }
  return first;
}

qsizetype MarkerOf(const std::vector<qsizetype>& markers, int n) {
  return size_t(n) < markers.size() ? markers[size_t(n)] : -1;
}

}  // namespace

CourseText ParseCourseText(const QByteArray& bytes, const std::function<void(qsizetype done, qsizetype total)>& progress) {
  CourseText result;
  const QString text = NormalizedText(bytes);
  if (text.isEmpty()) {
    result.refused = true;
    result.articleFailure = result.failure = QString::fromUtf16(kEmptyCourseFileMessage);
    return result;
  }
  // Bytes the decoding could not read: whatever was made of them would be stored in place of the
  // file's own text. Every line of the text ends in one CR LF, so the line breaks before it number it.
  if (const qsizetype lost = text.indexOf(QChar(QChar::ReplacementCharacter)); lost >= 0) {
    result.refused = true;
    result.articleFailure = result.failure =
        QString::fromUtf16(kNotTextMessage).arg(QStringView(text).first(lost).count(u'\n') + 1);
    return result;
  }
  const auto markers = FirstMarkers(text);
  for (int n = 1;; ++n) {
    const qsizetype start = MarkerOf(markers, n);
    if (start < 0) break;
    const qsizetype end = MarkerOf(markers, n + 1);
    const qsizetype from = start + QString::number(n).size() + 1;
    const QString articleText = end < 0 ? text.mid(from) : Between(text, from, end);
    CourseArticle article;
    if (!ReadArticle(n, articleText, &article, &result.articleFailure)) break;
    result.articles.append(article);
    if (end < 0) break;
    if (progress) progress(end, text.size());
  }

  result.failure = result.articleFailure;
  for (const CourseArticle& article : result.articles) {
    if (!article.questionFailure.isEmpty()) {
      result.failure = article.questionFailure;
      break;
    }
  }
  return result;
}


QStringList ArticleHeaderLog(const CourseArticle& article) {
  return {QStringLiteral("标题：") + article.title, QStringLiteral("字数：") + article.wordCountText};
}

QStringList ArticleSkippedLog(const CourseArticle& article) {
  return {article.title + QStringLiteral("  已存在，跳过！\n  ")};
}

QStringList QuestionLog(const CourseArticle& article, int counter, const CourseQuestion& question) {
  QStringList log{QStringLiteral("问题%1：").arg(counter) + question.text};
  const QString prefix = QStringLiteral("<") + article.title;
  for (int i = 0; i < question.options.size(); ++i) {
    log.append(prefix + QStringLiteral("> 答案%1：").arg(i + 1) + question.options[i]);
  }
  log.append(prefix + QStringLiteral("> 正确答案：") + question.right);
  log.append(QStringLiteral(" "));
  return log;
}

QStringList ArticleStoredLog(const CourseArticle& article) {
  return {QStringLiteral("<") + article.title + QStringLiteral(">  导入文章成功!\n  "),
          QStringLiteral("====================================="), QStringLiteral(" ")};
}

}  // namespace morva
