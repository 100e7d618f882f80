/*
 * Tests SettingsStore, which keeps named values in one section of a UTF-8 INI file. The tests
 * cover reading back, integer limits, awkward text, hand-edited and damaged files, repeated names,
 * two stores on one file, files that cannot be used or replaced, and leftovers of interrupted
 * writes. Each test gets a fresh temporary folder from the fixture. The listener set through the
 * static BeginRun is shared by all stores, so the tests that set it clear it again with an empty
 * function at their end.
 */
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <unistd.h>

namespace morva {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }
  QString IniPath() const { return PathOf("settings.ini"); }
  // ASSERT_TRUE in a void helper returns only from the helper on failure; the test itself goes on
  // with no file written.
  void WriteRaw(const QByteArray& bytes) {
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray ReadRaw() const {
    QFile f(IniPath());
    // Gives empty bytes when the file is missing or unreadable, so a byte comparison fails instead
    // of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, WrittenValueReadsBackAndFileIsUtf8Ini) {
  SettingsStore store(IniPath());
  store.Write(QStringLiteral("字节训练字数"), "5");
  EXPECT_EQ(store.Read(QStringLiteral("字节训练字数")), "5");
  EXPECT_EQ(store.ReadInt(QStringLiteral("字节训练字数"), 1, 0, 12), 5);
  // Expected bytes: the section header, then one line per value ending in "\n", with no byte-order
  // mark, and the name written as plain UTF-8.
  EXPECT_EQ(ReadRaw(), QStringLiteral("[Software\\lumorena]\n字节训练字数=5\n").toUtf8());
}

TEST_F(SettingsStoreTest, MissingFileReadsEmptyAndIsNotCreatedByReading) {
  const QString path = PathOf("sub/dir/settings.ini");
  SettingsStore store(path);
  EXPECT_EQ(store.Read("usr"), QString());
  EXPECT_EQ(store.ReadInt(QStringLiteral("字节训练显示间隔"), 3, 0, 9), 3);
  // Reading a missing file must create neither the file nor its folders.
  EXPECT_FALSE(QFile::exists(path));

  store.Write("usr", "a");  // the folder is made on the first write
  EXPECT_EQ(store.Read("usr"), "a");
}

TEST_F(SettingsStoreTest, ReadIntFallsBackToDefaultForBadValues) {
  SettingsStore store(IniPath());
  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {"", 7},   {"abc", 7}, {"5x", 7},  {"3.0", 7},  {"0x10", 7}, {"1e2", 7},
      {"-1", 7}, {"13", 7},  {"99999999999", 7}, {"0", 0}, {"12", 12}, {" 4 ", 4},
  };
  // ReadInt(name, fallback, low, high) keeps both limits: with limits 0 and 12, "0" and "12" pass
  // while "-1" and "13" give 7. Surrounding spaces are ignored, as " 4 " gives 4, but any other
  // non-digit text gives the fallback.
  for (const Case& c : cases) {
    // Each write replaces the value of "n", so each case reads only its own text.
    store.Write("n", c.text);
    EXPECT_EQ(store.ReadInt("n", 7, 0, 12), c.want) << '"' << c.text << '"';
  }
}

TEST_F(SettingsStoreTest, AwkwardNamesAndValuesSurviveTheFile) {
  // Each name and value holds INI syntax: separators, brackets, comment marks, line breaks,
  // backslashes, and leading or trailing spaces.
  const QList<QPair<QString, QString>> pairs = {
      {QStringLiteral("a=b"), QStringLiteral("x=y=z")},
      {QStringLiteral("[not a section]"), QStringLiteral("two\nlines\r\nhere")},
      {QStringLiteral(";semi"), QStringLiteral("back\\slash \\n literal")},
      {QStringLiteral("#hash"), QStringLiteral("  spaces kept  ")},
      {QStringLiteral("阅读速度"), QStringLiteral("林墨川")},
      {QStringLiteral("trailing\\"), QStringLiteral("\\")},
  };
  SettingsStore writer(IniPath());
  for (const auto& [name, value] : pairs) writer.Write(name, value);

  // A second store on the same path reads the values back, and Read works on a const store.
  const SettingsStore reader(IniPath());
  for (const auto& [name, value] : pairs) EXPECT_EQ(reader.Read(name), value) << name.toStdString();
  // Six pairs plus the section header give 7 newlines, so the line breaks inside values must have
  // been escaped.
  EXPECT_EQ(ReadRaw().count('\n'), pairs.size() + 1) << "one line per value plus the section";
}

TEST_F(SettingsStoreTest, WriteKeepsForeignLinesAndToleratesGarbage) {
  // A hand-edited file with a byte-order mark, CRLF endings, another section, malformed lines, a
  // name repeated in another case, invalid UTF-8, and a last line with no newline.
  WriteRaw(
      "\xEF\xBB\xBF; hand-edited\r\n"
      "[Other]\r\n"
      "usr=other section\r\n"
      "[Software\\lumorena]\r\n"
      "garbage without separator\r\n"
      "=no name\r\n"
      "usr=first\r\n"
      "USR=duplicate\r\n"
      "\xFF\xFE broken bytes\r\n"
      "[Third]\r\n"
      "k=v");
  SettingsStore store(IniPath());
  // Names match without regard to case, and the first of "usr" and "USR" wins.
  EXPECT_EQ(store.Read("Usr"), "first");

  store.Write(QStringLiteral("usr"), QStringLiteral("新"));
  store.Write(QStringLiteral("字体大小"), "12");
  EXPECT_EQ(store.Read("usr"), QStringLiteral("新"));
  EXPECT_EQ(store.Read(QStringLiteral("字体大小")), "12");

  // The kept fragments are matched with "\n", so a write turns CRLF line endings into LF.
  const QString text = QString::fromUtf8(ReadRaw());
  for (const char* kept : {"; hand-edited", "[Other]\nusr=other section", "garbage without separator", "=no name",
                           "[Third]\nk=v"}) {
    EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept << "\n" << text.toStdString();
  }
  // The write drops the later entry with the same name in another case.
  EXPECT_FALSE(text.contains(QLatin1String("duplicate")));
  // The new value goes into our section, not at the end of the file.
  EXPECT_LT(text.indexOf(QStringLiteral("字体大小")), text.indexOf(QLatin1String("[Third]")));
}

// A write keeps the first entry of its name (in the first of our sections that holds one) and drops
// every later one, however many a file holds; other names keep their repeats. A new name goes after
// the last entry of our sections.
TEST_F(SettingsStoreTest, AWriteOverRepeatedNamesKeepsOneEntry) {
  // Repeats "usr=abc" until the file is just under kLargestFile, so one write has to collapse
  // thousands of entries.
  QByteArray manyRepeats = "[Software\\lumorena]\n";
  while (manyRepeats.size() < SettingsStore::kLargestFile - 64) manyRepeats += "usr=abc\n";
  const struct {
    const char* name;
    QByteArray before;
    const char* key;
    QByteArray after;
  } cases[] = {
      {"repeats among other names", "[Software\\lumorena]\nusr=1\na=x\nUSR=2\nb=y\nusr=3\n", "usr",
       "[Software\\lumorena]\nusr=new\na=x\nb=y\n"},
      {"our section twice", "[Software\\lumorena]\nusr=1\n[Other]\nusr=o\n[software\\LUMORENA]\nusr=2\nk=v\n", "usr",
       "[Software\\lumorena]\nusr=new\n[Other]\nusr=o\n[software\\LUMORENA]\nk=v\n"},
      {"a new name after the last entry", "[Software\\lumorena]\nusr=1\n[Other]\nusr=o\n[Software\\lumorena]\nk=v\n\n[T]\n",
       "neu", "[Software\\lumorena]\nusr=1\n[Other]\nusr=o\n[Software\\lumorena]\nk=v\nneu=new\n\n[T]\n"},
      {"repeats of other names stay", "[Software\\lumorena]\na=1\na=2\n", "b", "[Software\\lumorena]\na=1\na=2\nb=new\n"},
      {"a file full of one name", manyRepeats + "[Third]\nk=v\n", "usr", "[Software\\lumorena]\nusr=new\n[Third]\nk=v\n"},
  };
  // Each case rewrites the file and opens a new store, so no case depends on an earlier one.
  for (const auto& c : cases) {
    WriteRaw(c.before);
    SettingsStore store(IniPath());
    store.Write(QLatin1String(c.key), "new");
    EXPECT_EQ(ReadRaw(), c.after) << c.name;
    EXPECT_EQ(store.Read(QLatin1String(c.key)), "new") << c.name;
  }
}

// Each store sees the other's writes, and a write merges with the file as it now is rather than
// with what that store saw before.
TEST_F(SettingsStoreTest, TwoStoresOnOneFileSeeEachOther) {
  SettingsStore a(IniPath());
  SettingsStore b(IniPath());
  a.Write("x", "1");
  EXPECT_EQ(b.Read("x"), "1");
  b.Write("y", "2");
  a.Write("x", "3");
  EXPECT_EQ(b.Read("x"), "3");
  EXPECT_EQ(a.Read("y"), "2") << "a's write must not drop b's value";
}

// A settings file the program can't use is left exactly as it is: values read as missing, what the
// program writes holds for the run, and the listener hears of it once.
TEST_F(SettingsStoreTest, AFileThatCannotBeUsedIsLeftAloneReportedOnceAndTheRunGoesOn) {
  // Every case's file starts with these bytes, and the check at the end of each case finds them
  // unchanged.
  const QByteArray ours = "[Software\\lumorena]\nx=7\n";
  const auto write = [](const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  struct Case {
    const char* what;
    const char* storePath;  // inside the case's folder; the file left alone is always "settings.ini"
    std::function<void(const QString& ini)> make;
    bool needsPermissions = false;
  } cases[] = {
      {"a folder in its place", "settings.ini", [](const QString& ini) { ASSERT_TRUE(QDir().mkpath(ini)); }},
      {"60 MB, most of it zeros", "settings.ini",
       [&](const QString& ini) {
         write(ini, ours);
         // QFile::resize pads the file with zero bytes up to 60 << 20 = 62,914,560 bytes.
         ASSERT_TRUE(QFile::resize(ini, 60 << 20));
       }},
      {"one byte more than the largest the program reads", "settings.ini",
       [&](const QString& ini) { write(ini, ours + QByteArray(SettingsStore::kLargestFile + 1 - ours.size(), ';')); }},
      {"a file where its folder should be", "settings.ini/settings.ini", [&](const QString& ini) { write(ini, ours); }},
      {"a file that may not be read", "settings.ini",
       [&](const QString& ini) {
         write(ini, ours);
         // Only the owner's write bit is left, so opening the file for reading fails.
         ASSERT_TRUE(QFile::setPermissions(ini, QFile::WriteOwner));
       },
       true},
  };
  QStringList reported;
  SettingsStore::BeginRun([&](const QString& file) { reported << file; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Root ignores permission bits, so this case would not fail for root.
    if (c.needsPermissions && geteuid() == 0) continue;  // permissions do not bind root
    const QString folder = PathOf(QString::fromUtf8(c.what));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = folder + "/settings.ini";
    c.make(ini);
    const QString path = folder + '/' + c.storePath;
    const QFileInfo before(ini);
    reported.clear();

    SettingsStore store(path);
    EXPECT_EQ(store.Read("x"), QString());
    EXPECT_EQ(store.ReadInt("x", 3, 0, 9), 3);
    store.Write("x", "5");
    store.Write("y", "6");
    // A new store on the same path still gives "5": values written during the run are kept for
    // that path beyond a single store.
    EXPECT_EQ(SettingsStore(path).Read("x"), "5") << "kept for the rest of the run";
    EXPECT_EQ(store.ReadInt("y", 0, 0, 9), 6);
    // Two reads and two writes produce exactly one report, naming the store's path.
    EXPECT_EQ(reported, QStringList{path});

    const QFileInfo after(ini);
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
    // Gives read permission back, so the contents can be checked and the temporary folder removed.
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(ini);
    if (!after.isDir() && f.open(QIODevice::ReadOnly)) {
      EXPECT_EQ(f.read(ours.size()), ours);
    }
  }
  // Clears the listener, so later tests do not append to this test's local list after it is gone.
  SettingsStore::BeginRun({});
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReplacedKeepsItsValuesAndTheRunKeepsTheNewOne) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  SettingsStore store(IniPath());
  store.Write("x", "old");
  QStringList reported;
  SettingsStore::BeginRun([&](const QString& file) { reported << file; });
  // Only the folder loses write permission and the file stays writable, yet the file keeps its old
  // bytes, so a write depends on creating a file in the folder.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  store.Write("x", "new");
  store.Write("x", "newer");
  // Gives back write permission so that ReadRaw and the folder's removal work.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ReadRaw(), "[Software\\lumorena]\nx=old\n");
  EXPECT_EQ(store.Read("x"), "newer");
  // Both failed writes are reported only once.
  EXPECT_EQ(reported, QStringList{IniPath()});
  SettingsStore::BeginRun({});
}

TEST_F(SettingsStoreTest, LeftoversOfAnInterruptedWriteDoNotCorruptReads) {
  SettingsStore store(IniPath());
  store.Write("x", "1");
  // What a crash between writing the temporary file and the rename leaves beside the real file.
  for (const char* stale : {"settings.ini.aB3dEf", "settings.ini.tmp", ".settings.ini.swp"}) {
    // Writes stray half-finished copies beside the real file; reads and writes must ignore them.
    QFile f(PathOf(stale));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Software\\lumorena]\nx=half writ");
  }
  EXPECT_EQ(store.Read("x"), "1");
  store.Write("y", "2");
  EXPECT_EQ(store.Read("x"), "1");
  EXPECT_EQ(store.Read("y"), "2");

  // A file cut off in the middle of its last line (by another editor) still gives what it holds.
  WriteRaw("[Software\\lumorena]\nx=5\ny=");
  EXPECT_EQ(store.ReadInt("x", 0, 0, 9), 5);
  // "y=" with nothing after it reads as an empty value.
  EXPECT_EQ(store.Read("y"), QString());
}

TEST(IniEscaping, RoundTripsAndLeavesUnknownSequencesAlone) {
  // Each string must survive escaping and unescaping, and its escaped form must hold no raw
  // newline.
  for (const QString& s : {QStringLiteral("a\\b"), QStringLiteral("\\n"), QStringLiteral("[x"), QStringLiteral("=\n=")}) {
    EXPECT_EQ(UnescapeIniText(EscapeIniText(s)), s) << s.toStdString();
    EXPECT_FALSE(EscapeIniText(s).contains(u'\n'));
  }
  // A backslash followed by "t" or "x" is not an escape and is left as it stands.
  EXPECT_EQ(UnescapeIniText(QStringLiteral("C:\\temp\\x")), QStringLiteral("C:\\temp\\x"));
}

}  // namespace
}  // namespace morva
