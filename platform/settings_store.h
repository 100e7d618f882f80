// The program's settings: string values under one key, kept in one UTF-8 INI file whose section is
// the key path ("Software\lumorena"). Every call reads the file afresh, so a value written by another
// store (or another copy of the program) is seen at once. A write replaces the whole file through a
// temporary file and a rename: a crash leaves either the old file or the new one, never half a file.
//
// A file the program can't use (a folder in its place, a file it may not read, one far larger than the
// program ever writes, or one it can't replace) is left exactly as it is: values read as missing (so
// the readers take their defaults), what the program writes is kept in memory for the rest of the run,
// and the run's listener hears of it once per file.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace morva {

class SettingsStore {
 public:
  static constexpr const char* kSection = "Software\\lumorena";
  // The program writes a few dozen short values; a file this large was not written by it.
  static constexpr qint64 kLargestFile = 1 << 20;

  explicit SettingsStore(QString iniPath);


  // The value of `name` (names compare without regard to case); empty when missing.
  QString Read(const QString& name) const;
  // Stores the value, keeping every other section, key and line of the file. Creates the folder and
  // the file when missing. When the file can't be used or written, the value is kept for this run only.
  void Write(const QString& name, const QString& value);
  // A stored decimal number in [min, max]; `def` when the value is missing, empty, not a decimal
  // number or out of range.
  int ReadInt(const QString& name, int def, int min, int max) const;

  // A run of the program begins: values kept in memory are forgotten, and from now on the listener is
  // told, once for each file (with its path), that the settings can't be read or kept.
  static void BeginRun(std::function<void(const QString& path)> listener);

 private:
  // The file's lines; nothing when the file is missing; false when it can't be used.
  bool Load(QStringList& lines) const;
  void ReportProblem() const;

  QString path_;
};

// The escaping used for names and values in the file (exposed for tests): backslash, line breaks,
// "=" and a leading "[", ";" or "#" are written as backslash sequences.
QString EscapeIniText(const QString& text);
QString UnescapeIniText(const QString& text);

}  // namespace morva
