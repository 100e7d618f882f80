/*
 * Each call opens a settings store on SettingsPath() afresh, so nothing is cached here and every
 * read or write goes straight to that file; ReportSettingsProblems gives the store a callback that
 * warns the learner, naming the file's path.
 */
#include "services/settings.h"

#include <QDir>

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace morva {

QString ReadSetting(const QString& name) { return SettingsStore(SettingsPath()).Read(name); }

void WriteSetting(const QString& name, const QString& value) { SettingsStore(SettingsPath()).Write(name, value); }

int ReadIntSetting(const QString& name, int def, int min, int max) {
  return SettingsStore(SettingsPath()).ReadInt(name, def, min, max);
}

void ReportSettingsProblems() {
  SettingsStore::BeginRun([](const QString& path) {
    MessageBox(QStringLiteral("无法读取或保存设置文件“%1”，程序将使用默认设置运行，本次更改的设置不会保存。")
                   .arg(QDir::toNativeSeparators(path)),
               QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
  });
}

QString GetLearnerName() { return ReadSetting(QStringLiteral("usr")); }

}  // namespace morva
