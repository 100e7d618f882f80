// The program's settings: string values under one key, kept in one UTF-8 INI file whose section is
// the key path ("Software\lumorena"). Every call reads the file afresh, so a value written by another
// store (or another copy of the program) is seen at once. A write replaces the whole file through a
// temporary file and a rename: a crash leaves either the old file or the new one, never half a file.
#pragma once

#include <QString>
#include <QStringList>

namespace morva {

class SettingsStore {
 public:
  static constexpr const char* kSection = "Software\\lumorena";

  explicit SettingsStore(QString iniPath);

  const QString& Path() const { return path_; }

  // The value of `name` (names compare without regard to case); empty when missing.
  QString Read(const QString& name) const;
  // Stores the value, keeping every other section, key and line of the file. Creates the folder and
  // the file when missing. Throws std::runtime_error when the file can't be written.
  void Write(const QString& name, const QString& value);
  // A stored decimal number in [min, max]; `def` when the value is missing, empty, not a decimal
  // number or out of range.
  int ReadInt(const QString& name, int def, int min, int max) const;

 private:
  QStringList Load(bool forWrite = false) const;

  QString path_;
};

// The escaping used for names and values in the file (exposed for tests): backslash, line breaks,
// "=" and a leading "[", ";" or "#" are written as backslash sequences.
QString EscapeIniText(const QString& text);
QString UnescapeIniText(const QString& text);

}  // namespace morva
