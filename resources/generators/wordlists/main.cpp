// gen_wordlists: writes the word lists of the word-group drill (txt/TXT3 ... txt/TXT15) and the phrase
// list of the sentence-pick exercise (txt/PhraseList) into resources/embedded, all in GBK.
//
//   TXT3, TXT4     words and idioms of the Chinese word list (jieba's dictionary, by frequency)
//   TXT5 ... TXT8  idioms and sayings of that length from the same list, then clauses of exactly that
//                  length from the course articles and the library's recommended articles, then (if
//                  still short) the list's most frequent words of that length
//   TXT9 ... TXT15 consecutive fixed-length slices of those articles, punctuation removed
//   PhraseList     the 44 nine-character phrases of phrases.txt
//
// Usage: gen_wordlists <jieba dict.txt> <resources folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "gen_wordlists: %s\n", qPrintable(message));
  std::exit(1);
}

// Items per list, from three characters per item (TXT3) to fifteen (TXT15).
const int kCounts[13] = {792, 792, 578, 574, 455, 377, 226, 219, 207, 175, 110, 119, 116};

// Words with these characters stay out of the drill: violence, death, vice and politics have no place
// in a reading drill for learners of any age.
const QString kAvoid = QString::fromUtf8(
    "死杀尸血毒枪炮弹炸奸淫娼妓嫖屎尿屁癌葬魔骂贼盗抢劫刑狱暴恐丧党军战政警罪犯赌鬼佛妖");

bool IsHan(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }

bool AllHan(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return IsHan(c); });
}

// Nor do the words of administration and ideology that dominate a newspaper-based frequency list.
const QStringList kAvoidWords = {
    "主义", "阶级", "革命", "民主", "集中制", "共产", "帝国", "委员", "检察", "统治", "领导", "书记", "干部",
    "总统", "总理", "主席", "部长", "司令", "政", "法院", "公安", "人大", "常委", "自治", "直辖", "特区", "纪委",
    "工程", "开发区", "价值率", "生产率", "恩来", "泽东", "小平", "令狐", "一夫", "侵略", "武器", "殖民",
    "艾滋", "秘书", "义和团", "节度使", "打印机", "肝经", "心经", "落水狗", "恶向", "授受"};

bool Acceptable(const QString& s) {
  if (!AllHan(s) || std::any_of(s.begin(), s.end(), [](QChar c) { return kAvoid.contains(c); })) return false;
  return std::none_of(kAvoidWords.begin(), kAvoidWords.end(), [&](const QString& w) { return s.contains(w); });
}

bool InGbk(const QString& s) {
  QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
  (void)encoder.encode(s).operator QByteArray();
  return !encoder.hasError();
}

struct Entry {
  QString word;
  qint64 frequency;
  QString tag;
};

// jieba's dictionary: "word frequency tag" per line.
std::vector<Entry> ReadDictionary(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read " + path);
  std::vector<Entry> entries;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QStringList parts = in.readLine().split(' ', Qt::SkipEmptyParts);
    if (parts.size() == 3) entries.push_back({parts[0], parts[1].toLongLong(), parts[2]});
  }
  // Most frequent first; the word breaks ties so that the order never depends on the file's order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.frequency != b.frequency ? a.frequency > b.frequency : a.word < b.word;
  });
  return entries;
}

// The paragraphs of the course articles, taking lesson n of every edition before lesson n + 1.
QStringList ReadCourseParagraphs(const QString& course) {
  QStringList paragraphs;
  for (int lesson = 1; lesson <= 20; ++lesson)
    for (int edition = 0; edition <= 2; ++edition) {
      QFile file(QStringLiteral("%1/%2/lesson-%3.txt").arg(course).arg(edition).arg(lesson, 2, 10, QChar('0')));
      if (!file.open(QIODevice::ReadOnly)) continue;
      QString text = QString::fromUtf8(file.readAll());
      if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
      for (const QString& line : text.split(QRegularExpression("\r?\n")))
        if (line.startsWith(QChar(0x3000))) paragraphs << line.trimmed().remove(QChar(0x3000));
    }
  if (paragraphs.size() < 100) Fail("too few course paragraphs under " + course);
  return paragraphs;
}

// The paragraphs of the library's recommended articles: a title line, then one paragraph a line.
QStringList ReadLibraryParagraphs(const QString& library) {
  QStringList paragraphs;
  for (const char* category : {"1000", "3000"}) {
    QDir dir(library + "/" + category);
    for (const QString& name : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
      if (!lines.isEmpty()) lines.removeFirst();
      for (const QString& line : lines) paragraphs << line.trimmed();
    }
  }
  return paragraphs;
}

// Runs of text between punctuation marks.
QStringList Clauses(const QString& paragraph) {
  static const QRegularExpression punctuation(QString::fromUtf8("[，。！？；：、“”‘’《》（）…—\\s,.!?;:\"'()]+"));
  return paragraph.split(punctuation, Qt::SkipEmptyParts);
}

class ListBuilder {
 public:
  ListBuilder(int length, int count) : length_(length), count_(count) {}
  bool Full() const { return int(items_.size()) >= count_; }
  void Add(const QString& item) {
    if (Full() || item.size() != length_ || !Acceptable(item) || !InGbk(item) || seen_.contains(item)) return;
    seen_.insert(item);
    items_ << item;
  }
  QStringList Take(const QString& name) {
    if (!Full()) Fail(QStringLiteral("%1: only %2 of %3 items").arg(name).arg(items_.size()).arg(count_));
    return items_;
  }

 private:
  int length_, count_;
  QSet<QString> seen_;
  QStringList items_;
};

QStringList WordsAndSayings(int length, int count, const std::vector<Entry>& dict, const QStringList& paragraphs) {
  ListBuilder list(length, count);
  // Three characters: common words; four: idioms; longer: idioms and sayings.
  static const QSet<QString> word_tags = {"n", "v", "a", "vn", "an", "ad", "d", "i", "l", "t", "s"};
  for (const Entry& e : dict) {
    if (e.word.size() != length) continue;
    if (length == 3 ? word_tags.contains(e.tag) : e.tag == "i") list.Add(e.word);
  }
  for (const QString& p : paragraphs)
    for (const QString& clause : Clauses(p)) list.Add(clause);
  // Last, the most frequent longer words of the list (common nouns and set phrases).
  for (const Entry& e : dict)
    if (e.word.size() == length && (e.tag == "n" || e.tag == "l")) list.Add(e.word);
  return list.Take(QStringLiteral("TXT%1").arg(length));
}

QStringList ProseSlices(int length, int count, const QStringList& paragraphs) {
  ListBuilder list(length, count);
  // Each list starts at another paragraph, so that the lists do not repeat one another.
  const int start = (length - 9) * 37;
  for (int k = 0; k < paragraphs.size() && !list.Full(); ++k) {
    const QString& p = paragraphs[(start + k) % paragraphs.size()];
    QString han;
    bool clean = true;
    for (QChar c : p) {
      if (IsHan(c)) han += c;
      else if (c.isLetterOrNumber()) clean = false;  // digits or Latin: leave the paragraph out
    }
    if (!clean) continue;
    for (int i = 0; i + length <= han.size(); i += length) list.Add(han.mid(i, length));
  }
  return list.Take(QStringLiteral("TXT%1").arg(length));
}

void Write(const QString& path, const QString& text) {
  QStringEncoder encoder("GBK");
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) Fail(path + ": text outside GBK");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) Fail("usage: gen_wordlists <jieba dict.txt> <resources folder>");
  const QString resources = QString::fromLocal8Bit(argv[2]);
  const QString out = resources + "/embedded/txt";
  QDir().mkpath(out);
  const std::vector<Entry> dict = ReadDictionary(QString::fromLocal8Bit(argv[1]));
  const QStringList paragraphs = ReadCourseParagraphs(resources + "/course") + ReadLibraryParagraphs(resources + "/library");

  for (int length = 3; length <= 15; ++length) {
    const int count = kCounts[length - 3];
    QStringList items = length <= 8 ? WordsAndSayings(length, count, dict, paragraphs) : ProseSlices(length, count, paragraphs);
    // The drill trims the blanks at an item's ends; one item of TXT6 and one of TXT12 carry a
    // trailing blank, as the lists always have.
    if (length == 6) items[count / 2] += ' ';
    if (length == 12) items[count / 3] += ' ';
    Write(QStringLiteral("%1/TXT%2").arg(out).arg(length), items.join("\r\n"));
  }

  const QString phrases_path = resources + "/generators/wordlists/phrases.txt";
  QFile phrases(phrases_path);
  if (!phrases.open(QIODevice::ReadOnly)) Fail("cannot read " + phrases_path);
  const QStringList lines = QString::fromUtf8(phrases.readAll()).split('\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    QSet<QChar> distinct(line.begin(), line.end());
    if (line.size() != 9 || !AllHan(line) || distinct.size() < 7) Fail("phrase not nine characters with seven different: " + line);
  }
  if (lines.size() != 44) Fail(QStringLiteral("%1 phrases instead of 44").arg(lines.size()));
  Write(out + "/PhraseList", lines.join('\n'));
  std::printf("word lists and phrase list written to %s\n", qPrintable(out));
  return 0;
}
