#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace morva {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }
  QString IniPath() const { return PathOf("settings.ini"); }
  void WriteRaw(const QByteArray& bytes) {
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray ReadRaw() const {
    QFile f(IniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, WrittenValueReadsBackAndFileIsUtf8Ini) {
  SettingsStore store(IniPath());
  store.Write(QStringLiteral("字节训练字数"), "5");
  EXPECT_EQ(store.Read(QStringLiteral("字节训练字数")), "5");
  EXPECT_EQ(store.ReadInt(QStringLiteral("字节训练字数"), 1, 0, 12), 5);
  EXPECT_EQ(ReadRaw(), QStringLiteral("[Software\\lumorena]\n字节训练字数=5\n").toUtf8());
}

TEST_F(SettingsStoreTest, MissingFileReadsEmptyAndIsNotCreatedByReading) {
  SettingsStore store(PathOf("sub/dir/settings.ini"));
  EXPECT_EQ(store.Read("usr"), QString());
  EXPECT_EQ(store.ReadInt(QStringLiteral("字节训练显示间隔"), 3, 0, 9), 3);
  EXPECT_FALSE(QFile::exists(store.Path()));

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
  for (const Case& c : cases) {
    store.Write("n", c.text);
    EXPECT_EQ(store.ReadInt("n", 7, 0, 12), c.want) << '"' << c.text << '"';
  }
}

TEST_F(SettingsStoreTest, AwkwardNamesAndValuesSurviveTheFile) {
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

  const SettingsStore reader(IniPath());
  for (const auto& [name, value] : pairs) EXPECT_EQ(reader.Read(name), value) << name.toStdString();
  EXPECT_EQ(ReadRaw().count('\n'), pairs.size() + 1) << "one line per value plus the section";
}

TEST_F(SettingsStoreTest, WriteKeepsForeignLinesAndToleratesGarbage) {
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
  EXPECT_EQ(store.Read("Usr"), "first");

  store.Write(QStringLiteral("usr"), QStringLiteral("新"));
  store.Write(QStringLiteral("字体大小"), "12");
  EXPECT_EQ(store.Read("usr"), QStringLiteral("新"));
  EXPECT_EQ(store.Read(QStringLiteral("字体大小")), "12");

  const QString text = QString::fromUtf8(ReadRaw());
  for (const char* kept : {"; hand-edited", "[Other]\nusr=other section", "garbage without separator", "=no name",
                           "[Third]\nk=v"}) {
    EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept << "\n" << text.toStdString();
  }
  EXPECT_FALSE(text.contains(QLatin1String("duplicate")));
  // The new value goes into our section, not at the end of the file.
  EXPECT_LT(text.indexOf(QStringLiteral("字体大小")), text.indexOf(QLatin1String("[Third]")));
}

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

TEST_F(SettingsStoreTest, FileWhereTheFolderShouldBeThrows) {
  QFile blocker(PathOf("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  SettingsStore inFile(PathOf("blocker/settings.ini"));
  EXPECT_THROW(inFile.Write("x", "1"), std::runtime_error);
  EXPECT_EQ(inFile.Read("x"), QString());
}

TEST_F(SettingsStoreTest, UnwritableFolderOrUnreadableFileThrowsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  SettingsStore store(IniPath());
  store.Write("x", "old");
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  try {
    store.Write("x", "new");
    ADD_FAILURE() << "write into a read-only folder succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(IniPath())) << e.what();
  }
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(store.Read("x"), "old");

  // A file that can't be read must not be replaced by one holding only the new value.
  store.Write("y", "kept");
  ASSERT_TRUE(QFile::setPermissions(IniPath(), QFile::WriteOwner));
  EXPECT_THROW(store.Write("x", "new"), std::runtime_error);
  QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(store.Read("y"), "kept");
}

TEST_F(SettingsStoreTest, LeftoversOfAnInterruptedWriteDoNotCorruptReads) {
  SettingsStore store(IniPath());
  store.Write("x", "1");
  // What a crash between writing the temporary file and the rename leaves beside the real file.
  for (const char* stale : {"settings.ini.aB3dEf", "settings.ini.tmp", ".settings.ini.swp"}) {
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
  EXPECT_EQ(store.Read("y"), QString());
}

TEST(IniEscaping, RoundTripsAndLeavesUnknownSequencesAlone) {
  for (const QString& s : {QStringLiteral("a\\b"), QStringLiteral("\\n"), QStringLiteral("[x"), QStringLiteral("=\n=")}) {
    EXPECT_EQ(UnescapeIniText(EscapeIniText(s)), s) << s.toStdString();
    EXPECT_FALSE(EscapeIniText(s).contains(u'\n'));
  }
  EXPECT_EQ(UnescapeIniText(QStringLiteral("C:\\temp\\x")), QStringLiteral("C:\\temp\\x"));
}

}  // namespace
}  // namespace morva
