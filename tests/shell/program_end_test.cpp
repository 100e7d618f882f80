// The program's end: once the learner has closed it, the process ends before the libraries' static
// destructors run (shell/main_entry.cpp). The real program runs to its end with a library preloaded
// into it (tests/support/end_probe) that clicks the start window's close button and whose own static
// destructor leaves a marker file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/settings_store.h"

namespace morva {
namespace {

// A copy of the program folder, which is then also its data folder. The executable is a file of its
// own (a hard link), for the program finds its folder through it.
bool CopyProgramFolder(const QString& to) {
  const QDir from(QStringLiteral(MORVA_PROGRAM_DIR));
  if (::link(QFile::encodeName(from.filePath("morva")).constData(), QFile::encodeName(to + "/morva").constData()) != 0 &&
      !QFile::copy(from.filePath("morva"), to + "/morva"))
    return false;
  for (const QString& shipped : {from.filePath("data.mdb"), from.filePath("pic"), from.filePath("sound"),
                                 QStringLiteral(MORVA_AUDIO_MODULE_PATH), QStringLiteral(MORVA_CHART_MODULE_PATH)}) {
    if (!QFile::link(shipped, to + "/" + QFileInfo(shipped).fileName())) return false;
  }
  // The start window's update check is refused at once.
  SettingsStore(to + "/settings.ini").Write(QStringLiteral("ServerBaseUrl"), QStringLiteral("http://127.0.0.1:9/"));
  return true;
}

TEST(ProgramEnd, TheProgramClosedByTheLearnerEndsBeforeAnyStaticDestructor) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(CopyProgramFolder(folder.path()));
  const QString returnsFromMain = QStandardPaths::findExecutable(QStringLiteral("true"));
  ASSERT_FALSE(returnsFromMain.isEmpty());
  const struct {
    const char* what;
    QString executable;
    bool destructorsRun;
  } runs[] = {
      // The marker's own check: a program that returns from main runs the preloaded library's destructor.
      {"a program that returns from main", returnsFromMain, true},
      {"the program", folder.filePath("morva"), false},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const QString marker = folder.filePath(QStringLiteral("static destructors ran"));
    QFile::remove(marker);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", MORVA_END_PROBE);
    env.insert("MORVA_END_PROBE_MARKER", marker);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // A build with the address sanitizer wants its library first; the probe comes before it here.
    // The stand-in that returns from main loads Qt through the probe and never starts it: what Qt keeps
    // from its loading is not the program's, and the leak check would end it with an error.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0" +
                                   (run.destructorsRun ? ":detect_leaks=0" : ""));
    p.setProcessEnvironment(env);
    p.start(run.executable, {});
    ASSERT_TRUE(p.waitForFinished(60'000)) << "still running";
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << qPrintable(err);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(err);
    EXPECT_EQ(QFile::exists(marker), run.destructorsRun) << qPrintable(err);
    if (!run.destructorsRun) {
      EXPECT_TRUE(err.contains("end probe: clicked the close button of startWindow")) << qPrintable(err);
    }
  }
}

}  // namespace
}  // namespace morva
