// The self-update: the signature and executable checks, the downloads and their failures against the
// web double, and the real swap of a signed test program in a temporary program folder.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QBuffer>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <csignal>
#include <signal.h>
#include <sys/resource.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/self_update.h"
#include "content/update_window.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/scheduler.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "services/web.h"
#include "support/courseware_fixture.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

// Each KeyPair is a fresh libsodium signing key pair. sodium_init returns 0, or 1 when already
// initialised, and a negative value only on failure.
struct KeyPair {
  QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, 0);
  QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, 0);
  KeyPair() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
  }
  // Makes a detached signature of crypto_sign_BYTES (64 bytes) over the data, the form
  // VerifyDetachedSignature is given.
  QByteArray Sign(const QByteArray& data) const {
    QByteArray sig(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return sig;
  }
};

// The probe is a signed test program built separately, with its path taken from a build macro; it
// is a real executable of this platform.
QByteArray ProbeProgram() { return ReadAll(QStringLiteral(MORVA_UPDATE_PROBE)); }

TEST(SignatureTable, GoodBadMissingAndAnotherFile) {
  const KeyPair key, otherKey;
  const QByteArray program = ProbeProgram();
  ASSERT_FALSE(program.isEmpty());
  QByteArray flipped = key.Sign(program);
  // Toggles one bit in byte 10 of an otherwise good signature.
  flipped[10] = char(flipped[10] ^ 0x01);
  QByteArray changedProgram = program;
  // Changes one byte in the middle of the program after it was signed.
  changedProgram[changedProgram.size() / 2] = char(changedProgram[changedProgram.size() / 2] ^ 0x40);
  const struct {
    const char* what;
    QByteArray data, signature, publicKey;
    bool valid;
  } cases[] = {
      {"good", program, key.Sign(program), key.publicKey, true},
      {"missing", program, {}, key.publicKey, false},
      {"an error page instead", program, "<html>404</html>", key.publicKey, false},
      {"one bit wrong", program, flipped, key.publicKey, false},
      {"for another file", program, key.Sign("another file"), key.publicKey, false},
      {"file changed after signing", changedProgram, key.Sign(program), key.publicKey, false},
      {"another key", program, otherKey.Sign(program), key.publicKey, false},
      {"no key", program, key.Sign(program), {}, false},
  };
  for (const auto& c : cases) {
    // A QBuffer feeds the bytes through the same QIODevice interface as a file on disk.
    QBuffer file;
    file.setData(c.data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(VerifyDetachedSignature(file, c.signature, c.publicKey), c.valid) << c.what;
  }
}

TEST(ExecutableKind, OnlyExecutablesOfThisPlatform) {
  const QByteArray program = ProbeProgram();
  // The first 64 bytes, the length of a 64-bit ELF header, are what gets judged; the probe's own
  // header must pass.
  QByteArray otherMachine = program.left(64);
  otherMachine[18] = char(0xB7);  // AArch64
  otherMachine[19] = 0;
  QByteArray otherClass = program.left(64);
  // Byte 4 is the ELF class (1 for 32-bit, 2 for 64-bit); swapping it gives a header of the other
  // width.
  otherClass[4] = char(otherClass[4] == 2 ? 1 : 2);
  EXPECT_TRUE(IsPlatformExecutable(program.left(64)));
  EXPECT_FALSE(IsPlatformExecutable("<!DOCTYPE html><html><body>404 Not Found</body></html>"));
  // The magic alone is too short to judge and is refused.
  EXPECT_FALSE(IsPlatformExecutable(QByteArray("\x7f" "ELF")));
  EXPECT_FALSE(IsPlatformExecutable(otherMachine));
  EXPECT_FALSE(IsPlatformExecutable(otherClass));
  EXPECT_FALSE(IsPlatformExecutable("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff\x00\x00\xb8\x00\x00\x00"));
}

TEST(ReleaseKey, TheSettingReplacesTheBuiltInKeyOnlyWithAKey) {
  QTemporaryDir dir;
  // A temporary data folder keeps these settings apart from any real ones.
  SetDataDir(dir.path());
  WriteSetting("UpdatePublicKey", "");
  const QByteArray builtIn = ReleasePublicKey();
  // With the setting empty, the built-in key is used; it is 32 bytes long.
  EXPECT_EQ(builtIn.size(), 32);
  WriteSetting("UpdatePublicKey", "not a key");
  // Text that is not a hex key is ignored, and the built-in key stays.
  EXPECT_EQ(ReleasePublicKey(), builtIn);
  const KeyPair key;
  WriteSetting("UpdatePublicKey", QString::fromLatin1(key.publicKey.toHex()));
  EXPECT_EQ(ReleasePublicKey(), key.publicKey);
}

class SelfUpdate : public ProgramTest {
 protected:
  // Each test uses a web double as the server and trusts the test's own key. It finds "the old
  // program" as an executable morva in the program folder, so whether a swap happened shows in the
  // bytes.
  void SetUp() override {
    ProgramTest::SetUp();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
    WriteSetting("UpdatePublicKey", QString::fromLatin1(key.publicKey.toHex()));
    program = ProbeProgram();
    Write(ProgramPath("morva"), "the old program");
    QFile::setPermissions(ProgramPath("morva"), QFile::permissions(ProgramPath("morva")) | QFile::ExeOwner);
  }
  void TearDown() override {
    // The pump hook is reset and the global window deleted, with its pointer cleared, so neither
    // carries into the next test.
    HttpClient::SetPumpHook({});
    delete TheUpdateWindow;
    TheUpdateWindow = nullptr;
    ProgramTest::TearDown();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // With withSignature false, the .sig path is not served at all.
  void Serve(const QByteArray& exe, const QByteArray& signature, bool withSignature = true) {
    web.ServeFile("/lumorena_exe.rar", exe);
    if (withSignature) web.ServeFile("/lumorena_exe.rar.sig", signature);
  }
  // pid is the process the swap script waits on; its default of 1 is used only where the script is
  // never run.
  SoftwareUpdateResult Prepare(qint64 pid = 1) {
    HttpClient http;
    return PrepareSoftwareUpdate(http, web.BaseUrl(), ProgramDir(), "morva", pid);
  }
  QStringList Paths() const {
    QStringList paths;
    for (const auto& r : web.Requests()) paths << QString::fromStdString(r.path);
    return paths;
  }
  // Only top-level files, sorted by name, so leftovers such as tmp.rar or update.sh show up.
  QStringList FolderFiles() const {
    return QDir(ProgramDir()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Every file under the program folder with its bytes.
  std::map<QString, QByteArray> Tree() const {
    std::map<QString, QByteArray> tree;
    // Hidden files and subfolders are included, so a part file or dot file left by a failed run
    // also breaks a before/after comparison.
    QDirIterator it(ProgramDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      tree[QDir(ProgramDir()).relativeFilePath(path)] = ReadAll(path);
    }
    return tree;
  }
  KeyPair key;
  QByteArray program;
  WebDouble web;
};

TEST_F(SelfUpdate, MusicFirstWhenItIsMissingThenTheProgram) {
  // No sound folder exists yet, so the three tracks are all fetched, in this order, before the
  // program.
  web.ServeFile("/aa.mp3", "aa");
  web.ServeFile("/3.mp3", "sea");
  web.ServeFile("/bb.mp3", "bb");
  Serve(program, key.Sign(program));
  const SoftwareUpdateResult result = Prepare();
  EXPECT_EQ(result.failure, UpdateFailure::None);
  EXPECT_EQ(Paths(), (QStringList{"/aa.mp3", "/3.mp3", "/bb.mp3", "/lumorena_exe.rar", "/lumorena_exe.rar.sig"}));
  // /3.mp3 is stored under the name sound/海边冥想.mp3.
  EXPECT_EQ(ReadAll(ProgramPath("sound/海边冥想.mp3")), "sea");
  EXPECT_EQ(ReadAll(ProgramPath("tmp.rar")), program);
  EXPECT_EQ(ReadAll(ProgramPath("morva")), "the old program") << "the swap is the script's, later";
  EXPECT_EQ(result.scriptPath, ProgramPath("update.sh"));
  // The download sits as tmp.rar beside the unchanged program, with update.sh to do the swap
  // later.
  EXPECT_EQ(FolderFiles(), (QStringList{"morva", "tmp.rar", "update.sh"})) << "nothing of the download is left aside";

  // The music present: the program only.
  QFile::remove(ProgramPath("update.sh"));
  // With sound/ now filled, a second run makes only the program and signature requests.
  const size_t before = web.Requests().size();
  EXPECT_EQ(Prepare().failure, UpdateFailure::None);
  EXPECT_EQ(web.Requests().size() - before, 2u);
}

TEST_F(SelfUpdate, WhatIsRefusedLeavesTheOldProgramAndNoScript) {
  // With sound/aa.mp3 present the music counts as there, so each case fetches only the program and
  // its signature.
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/aa.mp3"), "aa");
  const QByteArray errorPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";
  // A missing, altered or foreign signature gives BadSignature. A correctly signed file that is
  // not an executable gives NotExecutable. Every refusal leaves only morva, unchanged.
  const struct {
    const char* what;
    QByteArray exe, signature;
    bool signatureServed;
    UpdateFailure failure;
  } cases[] = {
      {"signature missing", program, {}, false, UpdateFailure::BadSignature},
      {"signature wrong", program, key.Sign(program).replace(0, 4, "abcd"), true, UpdateFailure::BadSignature},
      {"signature of another file", program, key.Sign("an older release"), true, UpdateFailure::BadSignature},
      {"an error page, signed", errorPage, key.Sign(errorPage), true, UpdateFailure::NotExecutable},
  };
  for (const auto& c : cases) {
    // A fresh double per case gives each case its own served files and request log.
    WebDouble fresh;
    WriteSetting("ServerBaseUrl", fresh.BaseUrl());
    fresh.ServeFile("/lumorena_exe.rar", c.exe);
    if (c.signatureServed) fresh.ServeFile("/lumorena_exe.rar.sig", c.signature);
    HttpClient http;
    const auto result = PrepareSoftwareUpdate(http, fresh.BaseUrl(), ProgramDir(), "morva", 1);
    EXPECT_EQ(result.failure, c.failure) << c.what;
    EXPECT_EQ(FolderFiles(), QStringList{"morva"}) << c.what;
    EXPECT_EQ(ReadAll(ProgramPath("morva")), "the old program");
  }
  // The program's download itself fails, or its signature is no signature.
  const struct {
    const char* what;
    std::function<void(WebDouble&)> serve;
    UpdateFailure failure;
  } transfers[] = {
      {"nothing served", [](WebDouble&) {}, UpdateFailure::Network},
      {"cut off mid-way", [&](WebDouble& w) { w.ServeCut("/lumorena_exe.rar", program, program.size() / 2); },
       UpdateFailure::Interrupted},
      {"an endless signature", [&](WebDouble& w) {
         w.ServeFile("/lumorena_exe.rar", program);
         w.Flood("/lumorena_exe.rar.sig");
       }, UpdateFailure::BadSignature},
  };
  // Nothing served gives Network, a body cut at half gives Interrupted, and an endless signature
  // is stopped as BadSignature. Each leaves only morva in the folder.
  for (const auto& t : transfers) {
    WebDouble fresh;
    t.serve(fresh);
    HttpClient http;
    EXPECT_EQ(PrepareSoftwareUpdate(http, fresh.BaseUrl(), ProgramDir(), "morva", 1).failure, t.failure) << t.what;
    EXPECT_EQ(FolderFiles(), QStringList{"morva"}) << t.what;
  }
  EXPECT_EQ(SoftwareUpdateMessage(UpdateFailure::Interrupted), "下载中断，请检查网络后重试，原程序没有改动！");
}

TEST_F(SelfUpdate, AHangingUpdateIsCancelledAtOnceByTheCloseButton) {
  // The program request never answers. With the music present it is the first request, and a
  // tmp.rar from an earlier try must survive the cancel.
  web.Hang("/lumorena_exe.rar");
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/aa.mp3"), "aa");
  Write(ProgramPath("tmp.rar"), "left by an earlier try");
  TheUpdateWindow = new UpdateWindow(nullptr);
  TheUpdateWindow->SetProgramToReplace("morva", QCoreApplication::applicationPid());
  TheUpdateWindow->ShowSoftwarePage();
  TheUpdateWindow->Show();
  QElapsedTimer sinceClick;
  // Once the first request reaches the double, the clock starts and the close button is clicked.
  When([&] { return !web.Requests().empty(); }, "close", [&] {
    sinceClick.start();
    Click(Find<TSpeedButton>(TheUpdateWindow, "softwareCloseButton"));
  });
  Click(Find<TButton>(TheUpdateWindow, "updateSoftwareButton"));
  ASSERT_TRUE(sinceClick.isValid());
  EXPECT_LT(sinceClick.elapsed(), 2000) << "at once, not at the 30 s stall";
  EXPECT_FALSE(TheUpdateWindow->isVisible());
  EXPECT_TRUE(dialogs.asked.empty()) << "a cancel needs no message";
  // A cancel does not end the program and leaves the earlier tmp.rar as it was.
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(FolderFiles(), (QStringList{"morva", "tmp.rar"}));
  EXPECT_EQ(ReadAll(ProgramPath("morva")), "the old program");
  EXPECT_EQ(ReadAll(ProgramPath("tmp.rar")), "left by an earlier try");
}

TEST_F(SelfUpdate, ARefusedUpdateLeavesTheMusicAsItWas) {
  // sound/aa.mp3 is missing, so the music comes with the update; the other two tracks are there.
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/海边冥想.mp3"), "the learner's sea");
  Write(ProgramPath("sound/bb.mp3"), "the learner's bb");
  // A snapshot of every file and its bytes, compared after each refused run.
  const auto before = Tree();
  const QByteArray errorPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";
  const struct {
    const char* what;
    bool musicServed;
    QByteArray exe, signature;
    bool signatureServed;
    UpdateFailure failure;
  } cases[] = {
      {"an error page for everything", true, errorPage, errorPage, true, UpdateFailure::BadSignature},
      {"signature missing", true, program, {}, false, UpdateFailure::BadSignature},
      {"signature of another file", true, program, key.Sign("an older release"), true, UpdateFailure::BadSignature},
      {"an error page, signed", true, errorPage, key.Sign(errorPage), true, UpdateFailure::NotExecutable},
      {"no program", true, {}, {}, false, UpdateFailure::Network},
      {"no music", false, program, key.Sign(program), true, UpdateFailure::Network},
  };
  for (const auto& c : cases) {
    WebDouble fresh;
    if (c.musicServed) {
      // The music is served as error pages when served at all. None of them may replace the
      // learner's own tracks.
      for (const char* name : {"/aa.mp3", "/3.mp3", "/bb.mp3"}) fresh.ServeFile(name, errorPage);
    }
    if (!c.exe.isEmpty()) fresh.ServeFile("/lumorena_exe.rar", c.exe);
    if (c.signatureServed) fresh.ServeFile("/lumorena_exe.rar.sig", c.signature);
    HttpClient http;
    EXPECT_EQ(PrepareSoftwareUpdate(http, fresh.BaseUrl(), ProgramDir(), "morva", 1).failure, c.failure) << c.what;
    // The "no music" case fails as Network even with a good, signed program. In every case each
    // file is byte for byte as before.
    EXPECT_TRUE(Tree() == before) << c.what << ": every file as it was";
  }
}

TEST_F(SelfUpdate, ADiskThatFillsDuringTheDownloadLeavesTheOldProgram) {
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/aa.mp3"), "aa");
  QByteArray bigProgram = program;
  // 1 MiB of padding after the probe makes the download larger than the 256 KiB file-size limit
  // set below.
  bigProgram.append(QByteArray(1024 * 1024, 'x'));
  Serve(bigProgram, key.Sign(bigProgram));
  // The file size limit plays the full disk.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered, and it is put back straight after Prepare so the checks and
  // later tests write freely.
  small.rlim_cur = 256 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const SoftwareUpdateResult result = Prepare();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result.failure, UpdateFailure::SaveFailed);
  EXPECT_EQ(SoftwareUpdateMessage(result.failure), "下载的文件无法保存（磁盘空间不足或不能写入），原程序没有改动！");
  // The partial download is gone and only morva remains.
  EXPECT_EQ(FolderFiles(), QStringList{"morva"});
  EXPECT_EQ(ReadAll(ProgramPath("morva")), "the old program");
}

TEST_F(SelfUpdate, AProgramFolderThatIsNotTheLearnersDownloadsNothing) {
  Serve(program, key.Sign(program));
  TheUpdateWindow = new UpdateWindow(nullptr);
  TheUpdateWindow->SetProgramToReplace("morva", QCoreApplication::applicationPid());
  auto* button = Find<TButton>(TheUpdateWindow, "updateSoftwareButton");
  TheUpdateWindow->ShowSoftwarePage();
  TheUpdateWindow->Show();
  ASSERT_TRUE(button->Enabled());
  // The folder stops being the learner's while the page is up: the press finds it out.
  if (geteuid() == 0) {
    // As root, permission bits do not block writes, so the program file is handed to another owner
    // instead.
    ASSERT_EQ(chown(QFile::encodeName(ProgramPath("morva")).constData(), 65534, 65534), 0);
  } else {
    // Without root, the program folder loses its write permission.
    QFile::setPermissions(ProgramDir(), QFile::ReadOwner | QFile::ExeOwner);
  }
  Click(button);
  EXPECT_TRUE(dialogs.Asked("程序所在的文件夹不能由您写入，无法在这里安装更新，请用安装程序更新或联系管理员！"));
  // The check runs before any download: no request reaches the double, and the button is switched
  // off.
  EXPECT_TRUE(web.Requests().empty());
  EXPECT_FALSE(button->Enabled());
  // The page shown again says so at once and keeps the button off.
  TheUpdateWindow->ShowSoftwarePage();
  // Showing the page again keeps the button off and states why in the status label.
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(Find<TLabel>(TheUpdateWindow, "softwareStatus")->Caption(), "程序文件夹不能由您写入，无法在这里更新");
  // Write permission is given back so the temporary folder can be removed afterwards.
  QFile::setPermissions(ProgramDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SelfUpdate, TheScriptSwapsInTheSignedProgramAfterTheOldOneEndsAndStartsIt) {
  Serve(program, key.Sign(program));
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/aa.mp3"), "aa");
  // A backup from an earlier update, which the swap must replace with the current old program.
  Write(ProgramPath("tmp.bak"), "a backup of an older update");
  // The running old program: a process that ends when the test says so.
  QProcess old;
  old.start("/bin/sleep", {"30"});
  ASSERT_TRUE(old.waitForStarted());
  const SoftwareUpdateResult result = Prepare(old.processId());
  ASSERT_EQ(result.failure, UpdateFailure::None);
  ASSERT_TRUE(StartSwapScript(result.scriptPath));
  // For 400 ms, while that process lives, the script must leave morva alone.
  QThread::msleep(400);
  EXPECT_EQ(ReadAll(ProgramPath("morva")), "the old program") << "nothing moves while the old program runs";
  old.kill();
  old.waitForFinished();

  const QString log = ProgramPath("probe.log");
  // The probe writes probe.log when it starts. Polling waits up to 400 × 50 ms = 20 s for it, then
  // waits likewise for update.sh to vanish.
  for (int i = 0; i < 400 && !QFileInfo::exists(log); ++i) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(log)) << "the new program was started";
  for (int i = 0; i < 400 && QFileInfo::exists(ProgramPath("update.sh")); ++i) QThread::msleep(50);
  // The probe logs the folder it started in, compared by canonical path so a symlinked temporary
  // folder still matches.
  EXPECT_EQ(QString::fromUtf8(ReadAll(log)).trimmed(),
            "started in " + QFileInfo(ProgramDir()).canonicalFilePath());
  EXPECT_EQ(ReadAll(ProgramPath("morva")), program);
  EXPECT_TRUE(QFileInfo(ProgramPath("morva")).isExecutable());
  // tmp.bak now holds the old program, replacing the earlier backup.
  EXPECT_EQ(ReadAll(ProgramPath("tmp.bak")), "the old program");
  EXPECT_FALSE(QFileInfo::exists(ProgramPath("tmp.rar")));
  EXPECT_FALSE(QFileInfo::exists(ProgramPath("update.sh"))) << "the script deletes itself";
}

TEST_F(SelfUpdate, ThePageFollowsTheDownloadAndEndsTheProgram) {
  QByteArray bigProgram = program;
  bigProgram.append(QByteArray(2 * 1024 * 1024, 'x'));
  // ServeFileHeld sends part of the body and holds back the rest until Release.
  web.ServeFileHeld("/lumorena_exe.rar", bigProgram);  // the rest comes once the bar was seen midway
  web.ServeFile("/lumorena_exe.rar.sig", key.Sign(bigProgram));
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/aa.mp3"), "aa");
  QProcess old;  // the running program the script waits for
  old.start("/bin/sleep", {"30"});
  ASSERT_TRUE(old.waitForStarted());
  TheUpdateWindow = new UpdateWindow(nullptr);
  TheUpdateWindow->SetProgramToReplace("morva", old.processId());
  TheUpdateWindow->ShowSoftwarePage();
  TheUpdateWindow->Show();
  QImage midway;
  // When the bar sits strictly between 0 and the full size, the window is rendered and the double
  // released so the download can finish.
  When([&] {
    const int p = Find<TProgressBar>(TheUpdateWindow, "softwareProgress")->Position();
    return p > 0 && p < bigProgram.size();
  }, "midway", [&] {
    midway = RenderToPng(TheUpdateWindow, "update-window-software-downloading.png");
    web.Release();
  });
  Click(Find<TButton>(TheUpdateWindow, "updateSoftwareButton"));
  EXPECT_FALSE(midway.isNull());
  EXPECT_TRUE(dialogs.Asked("开始更新系统，完成后请登录使用！"));
  // Success terminates the application so the script can swap, and detaches the bar from any later
  // transfer.
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(TheUpdateWindow->TransferBar(), nullptr) << "the bar follows no later transfer";
  // Ending the old process lets the script proceed. After update.sh disappears, morva holds the
  // downloaded program.
  old.kill();
  old.waitForFinished();
  for (int i = 0; i < 400 && QFileInfo::exists(ProgramPath("update.sh")); ++i) QThread::msleep(50);
  EXPECT_EQ(ReadAll(ProgramPath("morva")), bigProgram);
}

}  // namespace
}  // namespace morva::test

namespace morva::test {
namespace {

// The program is checked in pieces with the same verdict as libsodium's one-shot check of the whole
// file, for files shorter and longer than a piece and for signatures changed in every way that
// matters: a bit of R or S, S in its second form S + L, R or the key of small order, a changed file.
TEST(SignatureTable, ThePieceByPieceCheckAgreesWithTheWholeFileCheck) {
  const KeyPair key, otherKey;
  // The group order L, little-endian.
  const unsigned char order[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                   0xa2, 0xde, 0xf9, 0xde, 0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
  // Adds L to S byte by byte with carry, S being bytes 32 to 63. For example, an S byte of 0x20
  // plus L's first byte 0xed gives 0x10d, stored as 0x0d with carry 1. The final carry is dropped.
  auto plusOrder = [&](QByteArray sig) {  // S + L: the same point, in the form a signature may not take
    int carry = 0;
    for (int i = 0; i < 32; ++i) {
      const int sum = quint8(sig[32 + i]) + order[i] + carry;
      sig[32 + i] = char(sum & 0xff);
      carry = sum >> 8;
    }
    return sig;
  };
  // Toggles the lowest bit of one byte. Byte 3 lies in R (bytes 0–31) and byte 40 in S (bytes
  // 32–63).
  auto flipped = [](QByteArray bytes, int at) {
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
  };
  QByteArray smallOrderPoint(32, 0);
  smallOrderPoint[0] = 1;  // the neutral point
  // Sizes run from empty to 300 KiB, so both short files and reads of several pieces are covered.
  for (const int size : {0, 1, 64, 65 * 1024 + 7, 300 * 1024}) {
    QByteArray data(size, Qt::Uninitialized);
    // Fills the data with random bytes; a size of 0 writes nothing.
    randombytes_buf(data.data(), size_t(size));
    const QByteArray good = key.Sign(data);
    const struct {
      const char* what;
      QByteArray data, signature, publicKey;
    } cases[] = {
        {"good", data, good, key.publicKey},
        {"a bit of R", data, flipped(good, 3), key.publicKey},
        {"a bit of S", data, flipped(good, 40), key.publicKey},
        {"S + L", data, plusOrder(good), key.publicKey},
        {"R of small order", data, smallOrderPoint + good.mid(32), key.publicKey},
        {"a key of small order", data, good, smallOrderPoint},
        {"another key", data, good, otherKey.publicKey},
        {"the file changed", data + "x", good, key.publicKey},
        {"all zeros", data, QByteArray(64, 0), key.publicKey},
    };
    for (const auto& c : cases) {
      // whole is libsodium's own verdict on the whole buffer. Only the untouched signature may
      // pass, and the piece-by-piece check must agree for every case and size.
      const bool whole = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(c.signature.constData()),
                                                     reinterpret_cast<const unsigned char*>(c.data.constData()),
                                                     quint64(c.data.size()),
                                                     reinterpret_cast<const unsigned char*>(c.publicKey.constData())) == 0;
      EXPECT_EQ(whole, std::string(c.what) == "good") << c.what << ", " << size << " bytes";
      QBuffer file;
      file.setData(c.data);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(VerifyDetachedSignature(file, c.signature, c.publicKey), whole) << c.what << ", " << size << " bytes";
    }
  }
}

// A program that never ends downloading is stopped at the cap, with its message on the page, and
// every file is as it was.
TEST_F(SelfUpdate, AProgramPastTheCapIsStoppedThereWithItsMessage) {
  // Flood serves the program without end, so only the cap can stop it.
  web.Flood("/lumorena_exe.rar");
  QDir(ProgramDir()).mkpath("sound");
  Write(ProgramPath("sound/aa.mp3"), "aa");
  const auto before = Tree();
  TheUpdateWindow = new UpdateWindow(nullptr);
  TheUpdateWindow->SetProgramToReplace("morva", QCoreApplication::applicationPid());
  TheUpdateWindow->ShowSoftwarePage();
  TheUpdateWindow->Show();
  qint64 largestWritten = 0;
  // Samples the part file's size on each check and never fires; ClearActions removes the watcher
  // after the press.
  When([&] {
    largestWritten = std::max(largestWritten, QFileInfo(ProgramPath("tmp.rar.part")).size());
    return false;
  }, "watch the part file", [] {});
  Click(Find<TButton>(TheUpdateWindow, "updateSoftwareButton"));
  Scheduler::Instance().ClearActions();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "下载的文件大于128MB，不是有效的更新，已放弃本次更新，原程序没有改动！");
  // The part file never grows past kLargestUpdateFile.
  EXPECT_LE(largestWritten, kLargestUpdateFile);
  // The part file is removed, and every other file is unchanged.
  EXPECT_TRUE(Tree() == before);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Find<TButton>(TheUpdateWindow, "updateSoftwareButton")->Enabled()) << "the learner may try again";
  // The window's client ends with the same cap as a new HttpClient, not the cap used for the
  // program download.
  EXPECT_EQ(TheUpdateWindow->Http().MaxDownloadBytes(), HttpClient().MaxDownloadBytes()) << "the window's client keeps its own cap";
}

}  // namespace
}  // namespace morva::test
