#include "content/self_update.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <sodium.h>

#include "platform/http_client.h"
#include "shell/services.h"

namespace morva {

namespace {
// A detached signature is 64 bytes; a longer reply is not one.
constexpr qint64 kMaxSignatureBytes = 512;

UpdateFailure FailureOf(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::None:
      return UpdateFailure::None;
    case HttpFailure::Cancelled:
      return UpdateFailure::Cancelled;
    case HttpFailure::Write:
      return UpdateFailure::SaveFailed;
    case HttpFailure::Cut:
    case HttpFailure::Stalled:
      return UpdateFailure::Interrupted;
    case HttpFailure::Connection:
    case HttpFailure::Status:
    case HttpFailure::TooLarge:
      break;
  }
  return UpdateFailure::Network;
}

// The release key; the secret half signs releases with scripts/sign-release.sh.
const char kBuiltInPublicKey[] = "8e22fb33fd2ade2544c5e7b74e954bab4ece8982292082ab0a60d05a9660d80f";

QString ShellQuote(const QString& s) {
  QString q = s;
  q.replace('\'', QStringLiteral("'\\''"));
  return '\'' + q + '\'';
}

QByteArray ReadHead(const QString& path, int n) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(n);
}
}  // namespace

QByteArray ReleasePublicKey() {
  const QByteArray fromSettings = QByteArray::fromHex(ReadRegString(QStringLiteral("UpdatePublicKey")).toLatin1());
  if (fromSettings.size() == crypto_sign_PUBLICKEYBYTES) return fromSettings;
  return QByteArray::fromHex(kBuiltInPublicKey);
}

bool VerifyDetachedSignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
  if (sodium_init() < 0) return false;
  if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                     reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

bool IsPlatformExecutable(const QByteArray& head) {
  static const QByteArray self = ReadHead(QStringLiteral("/proc/self/exe"), 20);
  if (head.size() < 20 || self.size() < 20 || !head.startsWith("\x7f" "ELF")) return false;
  // Class (4), byte order (5), and machine (18-19) as the running program's.
  return head[4] == self[4] && head[5] == self[5] && head.mid(18, 2) == self.mid(18, 2);
}

bool ProgramFolderWritable(const QString& programDir, const QString& exeName) {
  QTemporaryFile probe(QDir(programDir).filePath(QStringLiteral("update-probe-XXXXXX")));
  if (!probe.open()) return false;
  const QFileInfo exe(QDir(programDir).filePath(exeName));
  return !exe.exists() || exe.ownerId() == QFileInfo(probe.fileName()).ownerId();
}

QString SwapScript(qint64 pid, const QString& exeName) {
  const QString exe = ShellQuote(exeName);
  return QStringLiteral(
             "#!/bin/sh\n"
             "# Puts the downloaded program in place once the running one has ended, then starts it.\n"
             "cd \"$(dirname \"$0\")\" || exit 1\n"
             "while kill -0 %1 2>/dev/null; do sleep 0.1; done\n"
             "rm -f tmp.bak\n"
             "mv -f %2 tmp.bak || exit 1\n"
             "if mv -f tmp.rar %2 && chmod +x %2; then :; else mv -f tmp.bak %2; fi\n"
             "nohup ./%2 </dev/null >/dev/null 2>&1 &\n"
             "rm -f \"$0\"\n")
      .arg(pid)
      .arg(exe);
}

SoftwareUpdateResult PrepareSoftwareUpdate(HttpClient& http, const QString& baseUrl, const QString& programDir,
                                           const QString& exeName, qint64 waitPid, const std::function<void()>& transferBegins,
                                           const std::function<bool(qint64, qint64)>& progress) {
  SoftwareUpdateResult result;
  const QDir dir(programDir);
  if (!ProgramFolderWritable(programDir, exeName)) {
    result.failure = UpdateFailure::FolderNotWritable;
    return result;
  }
  auto download = [&](const QString& name, const QString& target) {
    if (transferBegins) transferBegins();
    const HttpResult r = http.Download(baseUrl + name, target, progress);
    return r.ok ? UpdateFailure::None : FailureOf(r.failure);
  };
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("sound/aa.mp3")))) {
    dir.mkpath(QStringLiteral("sound"));
    const std::pair<const char*, const char*> music[] = {
        {"aa.mp3", "sound/aa.mp3"}, {"3.mp3", "sound/海边冥想.mp3"}, {"bb.mp3", "sound/bb.mp3"}};
    for (const auto& [from, to] : music) {
      result.failure = download(QLatin1String(from), dir.filePath(QString::fromUtf8(to)));
      if (result.failure != UpdateFailure::None) return result;
    }
  }
  const QString newExe = dir.filePath(QStringLiteral("tmp.rar"));
  result.failure = download(QStringLiteral("lumorena_exe.rar"), newExe);
  if (result.failure != UpdateFailure::None) return result;

  auto reject = [&](UpdateFailure why) {
    QFile::remove(newExe);
    result.failure = why;
    return result;
  };
  http.SetMaxReplyBytes(kMaxSignatureBytes);
  const HttpResult sig = http.Get(baseUrl + QStringLiteral("lumorena_exe.rar.sig"));
  http.SetMaxReplyBytes(HttpClient::kDefaultMaxReplyBytes);
  QFile file(newExe);
  if (!file.open(QIODevice::ReadOnly)) return reject(UpdateFailure::SaveFailed);
  const QByteArray content = file.readAll();
  file.close();
  if (!sig.ok) {
    const bool refused = sig.failure == HttpFailure::Status || sig.failure == HttpFailure::TooLarge;
    return reject(refused ? UpdateFailure::BadSignature : FailureOf(sig.failure));
  }
  if (!VerifyDetachedSignature(content, sig.body, ReleasePublicKey())) return reject(UpdateFailure::BadSignature);
  if (!IsPlatformExecutable(content.left(64))) return reject(UpdateFailure::NotExecutable);

  const QString script = dir.filePath(QStringLiteral("update.sh"));
  QFile out(script);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(SwapScript(waitPid, exeName).toUtf8()) < 0 || !out.flush()) {
    out.close();
    QFile::remove(script);
    return reject(UpdateFailure::SaveFailed);
  }
  out.close();
  out.setPermissions(out.permissions() | QFile::ExeOwner);
  result.scriptPath = script;
  return result;
}

bool StartSwapScript(const QString& scriptPath) {
  return QProcess::startDetached(QStringLiteral("/bin/sh"), {scriptPath}, QFileInfo(scriptPath).absolutePath());
}

QString SoftwareUpdateMessage(UpdateFailure failure) {
  switch (failure) {
    case UpdateFailure::None:
    case UpdateFailure::Cancelled:
      return {};
    case UpdateFailure::Interrupted:
      return QStringLiteral("下载中断，请检查网络后重试，原程序没有改动！");
    case UpdateFailure::FolderNotWritable:
      return QStringLiteral("程序所在的文件夹不能由您写入，无法在这里安装更新，请用安装程序更新或联系管理员！");
    case UpdateFailure::Network:
      return QStringLiteral("网络连接不稳定，下载失败，请在网络正常后重试!");
    case UpdateFailure::SaveFailed:
      return QStringLiteral("下载的文件无法保存（磁盘空间不足或不能写入），原程序没有改动！");
    case UpdateFailure::BadSignature:
      return QStringLiteral("下载的程序没有通过签名校验，已放弃本次更新，原程序没有改动！");
    case UpdateFailure::NotExecutable:
      return QStringLiteral("下载的文件不是本系统能运行的程序，已放弃本次更新，原程序没有改动！");
  }
  return {};
}

}  // namespace morva
