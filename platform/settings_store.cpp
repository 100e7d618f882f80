#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <optional>

namespace morva {

namespace {

struct Entry {
  QString name;
  QString value;
};

bool IsSectionLine(const QString& line) { return line.startsWith(u'[') && line.endsWith(u']'); }

QString SectionName(const QString& line) { return line.mid(1, line.size() - 2).trimmed(); }

bool IsOurSection(const QString& line) {
  return IsSectionLine(line) && SectionName(line).compare(QLatin1String(SettingsStore::kSection), Qt::CaseInsensitive) == 0;
}

// "name=value" with the first unescaped "=" as the separator; nothing for comments, blank lines and
// anything else a person or a broken editor may have left in the file.
std::optional<Entry> ParseEntry(const QString& line) {
  if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'[')) return std::nullopt;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == u'\\') {
      ++i;
    } else if (line[i] == u'=') {
      if (i == 0) return std::nullopt;
      return Entry{UnescapeIniText(line.left(i)), UnescapeIniText(line.mid(i + 1))};
    }
  }
  return std::nullopt;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// What could not be kept in a file, by the file's path and the value's name (folded case): it holds
// for the rest of the run.
QHash<QString, QHash<QString, QString>>& KeptInMemory() {
  static QHash<QString, QHash<QString, QString>> values;
  return values;
}

QSet<QString>& ReportedFiles() {
  static QSet<QString> files;
  return files;
}

std::function<void(const QString&)>& ProblemListener() {
  static std::function<void(const QString&)> listener;
  return listener;
}

}  // namespace

QString EscapeIniText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\') {
      out += QLatin1String("\\\\");
    } else if (c == u'\n') {
      out += QLatin1String("\\n");
    } else if (c == u'\r') {
      out += QLatin1String("\\r");
    } else if (c == u'=') {
      out += QLatin1String("\\=");
    } else if (i == 0 && (c == u'[' || c == u';' || c == u'#')) {
      out += u'\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

QString UnescapeIniText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[++i];
    if (next == u'n') {
      out += u'\n';
    } else if (next == u'r') {
      out += u'\r';
    } else if (next == u'\\' || next == u'=' || next == u'[' || next == u';' || next == u'#') {
      out += next;
    } else {  // not one of ours: keep it as it stands
      out += c;
      out += next;
    }
  }
  return out;
}

SettingsStore::SettingsStore(QString iniPath) : path_(std::move(iniPath)) {}

void SettingsStore::BeginRun(std::function<void(const QString& path)> listener) {
  ProblemListener() = std::move(listener);
  ReportedFiles().clear();
  KeptInMemory().clear();
}

void SettingsStore::ReportProblem() const {
  if (ReportedFiles().contains(path_)) return;
  ReportedFiles().insert(path_);
  if (ProblemListener()) ProblemListener()(path_);
}

bool SettingsStore::Load(QStringList& lines) const {
  lines.clear();
  const QFileInfo info(path_);
  if (!info.exists() && !info.isSymLink()) return true;
  // Only the size is looked at in a file this large: it is never read, let alone parsed.
  if (!info.isFile() || info.size() > kLargestFile) return false;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(kLargestFile + 1);
  if (bytes.size() > kLargestFile) return false;
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  lines = text.split(u'\n');
  for (QString& line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
  }
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return true;
}

QString SettingsStore::Read(const QString& name) const {
  const auto kept = KeptInMemory().constFind(path_);
  if (kept != KeptInMemory().constEnd() && kept->contains(name.toCaseFolded())) return kept->value(name.toCaseFolded());
  QStringList lines;
  if (!Load(lines)) {
    ReportProblem();
    return {};
  }
  bool inSection = false;
  for (const QString& line : lines) {
    if (IsSectionLine(line)) {
      inSection = IsOurSection(line);
    } else if (inSection) {
      const auto entry = ParseEntry(line);
      if (entry && SameName(entry->name, name)) return entry->value;
    }
  }
  return {};
}

int SettingsStore::ReadInt(const QString& name, int def, int min, int max) const {
  const QString text = Read(name).trimmed();
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value < min || value > max) return def;
  return value;
}

void SettingsStore::Write(const QString& name, const QString& value) {
  const auto keepInMemory = [&] {
    KeptInMemory()[path_].insert(name.toCaseFolded(), value);
    ReportProblem();
  };
  // Rewriting a file we could not read would lose every other value in it.
  QStringList lines;
  if (!Load(lines)) return keepInMemory();

  // Replace the first entry of that name in our section and drop any later duplicates; append a new
  // entry after the section's last entry; add the section at the end when the file has none. One pass
  // that copies the lines it keeps, however many duplicates the file holds.
  const QString line = EscapeIniText(name) + u'=' + EscapeIniText(value);
  QStringList out;
  out.reserve(lines.size() + 3);
  qsizetype insertAt = -1;
  bool replaced = false;
  bool inSection = false;
  for (const QString& current : std::as_const(lines)) {
    if (IsSectionLine(current)) {
      inSection = IsOurSection(current);
      out << current;
      if (inSection && insertAt < 0) insertAt = out.size();
      continue;
    }
    const auto entry = inSection ? ParseEntry(current) : std::nullopt;
    if (!entry) {
      out << current;
      continue;
    }
    if (SameName(entry->name, name)) {
      if (replaced) continue;
      out << line;
      replaced = true;
    } else {
      out << current;
    }
    insertAt = out.size();
  }
  if (!replaced) {
    if (insertAt < 0) {
      if (!out.isEmpty() && !out.last().isEmpty()) out << QString();
      out << QLatin1Char('[') + QLatin1String(kSection) + QLatin1Char(']');
      insertAt = out.size();
    }
    out.insert(insertAt, line);
  }

  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return keepInMemory();
  QSaveFile file(path_);
  const QByteArray bytes = (out.join(u'\n') + u'\n').toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return keepInMemory();
  // Written: the file holds the value now, also for another copy of the program.
  const auto kept = KeptInMemory().find(path_);
  if (kept != KeptInMemory().end()) kept->remove(name.toCaseFolded());
}

}  // namespace morva
