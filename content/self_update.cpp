#include "content/self_update.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <sodium.h>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/http_client.h"
#include "services/settings.h"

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
    case HttpFailure::TooLarge:
      return UpdateFailure::TooLarge;
    case HttpFailure::Connection:
    case HttpFailure::Status:
      break;
  }
  return UpdateFailure::Network;
}

// Ed25519 verification with the message taken in pieces. The check is the one of libsodium's
// crypto_sign_verify_detached (RFC 8032, without the cofactor): S below the group order L, R and A
// points of the group, and [S]B = R + [k]A with k = SHA-512(R || A || message) mod L. The message
// enters only through that hash, so a file of any size is checked in a fixed amount of memory,
// against the very signatures the release script makes.
class SignatureCheck {
 public:
  SignatureCheck(const QByteArray& signature, const QByteArray& publicKey)
      : usable_(sodium_init() >= 0 && signature.size() == crypto_sign_BYTES &&
                publicKey.size() == crypto_sign_PUBLICKEYBYTES) {
    if (!usable_) return;
    std::memcpy(r_, signature.constData(), 32);
    std::memcpy(s_, signature.constData() + 32, 32);
    std::memcpy(a_, publicKey.constData(), 32);
    crypto_hash_sha512_init(&hash_);
    crypto_hash_sha512_update(&hash_, r_, 32);
    crypto_hash_sha512_update(&hash_, a_, 32);
  }
  void Add(const char* data, qint64 size) {
    if (usable_) crypto_hash_sha512_update(&hash_, reinterpret_cast<const unsigned char*>(data), quint64(size));
  }
  bool Verify() {
    if (!usable_) return false;
    // S in its one canonical form: reducing it mod L leaves it as it is.
    unsigned char wide[64] = {};
    std::memcpy(wide, s_, 32);
    unsigned char reduced[32];
    crypto_core_ed25519_scalar_reduce(reduced, wide);
    if (sodium_memcmp(reduced, s_, 32) != 0) return false;
    // R and A: canonical points of the prime-order group, none of small order.
    if (!crypto_core_ed25519_is_valid_point(r_) || !crypto_core_ed25519_is_valid_point(a_)) return false;
    unsigned char digest[64];
    crypto_hash_sha512_final(&hash_, digest);
    unsigned char k[32];
    crypto_core_ed25519_scalar_reduce(k, digest);
    unsigned char sb[32], ka[32], expected[32];
    if (crypto_scalarmult_ed25519_base_noclamp(sb, s_) != 0 || crypto_scalarmult_ed25519_noclamp(ka, k, a_) != 0 ||
        crypto_core_ed25519_sub(expected, sb, ka) != 0) {
      return false;
    }
    return crypto_verify_32(expected, r_) == 0;
  }

 private:
  bool usable_;
  unsigned char r_[32] = {}, s_[32] = {}, a_[32] = {};
  crypto_hash_sha512_state hash_{};
};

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
// Moves each file to its target, replacing what is there; all or nothing: when one move fails, the
// targets already moved get their old files back.
bool PlaceFiles(const std::vector<std::pair<QString, QString>>& moves) {
  std::vector<std::pair<QString, QString>> done;  // target, its old file kept aside ("" when none)
  auto undo = [&] {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      QFile::remove(it->first);
      if (!it->second.isEmpty()) QFile::rename(it->second, it->first);
    }
    return false;
  };
  for (const auto& [file, target] : moves) {
    if (!QDir().mkpath(QFileInfo(target).path())) return undo();
    QString aside;
    if (QFileInfo::exists(target)) {
      aside = target + QStringLiteral(".old");
      QFile::remove(aside);
      if (!QFile::rename(target, aside)) return undo();
    }
    done.emplace_back(target, aside);
    if (!QFile::rename(file, target)) return undo();
  }
  for (const auto& entry : done) {
    if (!entry.second.isEmpty()) QFile::remove(entry.second);
  }
  return true;
}

}  // namespace

QByteArray ReleasePublicKey() {
  const QByteArray fromSettings = QByteArray::fromHex(ReadSetting(QStringLiteral("UpdatePublicKey")).toLatin1());
  if (fromSettings.size() == crypto_sign_PUBLICKEYBYTES) return fromSettings;
  return QByteArray::fromHex(kBuiltInPublicKey);
}

bool VerifyDetachedSignature(QIODevice& data, const QByteArray& signature, const QByteArray& publicKey) {
  SignatureCheck check(signature, publicKey);
  QByteArray piece(64 * 1024, Qt::Uninitialized);
  for (;;) {
    const qint64 n = data.read(piece.data(), piece.size());
    if (n < 0) return false;
    if (n == 0) break;
    check.Add(piece.constData(), n);
  }
  return data.atEnd() && check.Verify();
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
  // Everything is fetched beside the program under a name of its own; nothing is put in place
  // before the program's signature has checked out, so a refused update leaves every file as it was.
  struct Staged {
    QString file;    // where it waits
    QString target;  // where it goes once the update is good; empty for the program (the script moves it)
  };
  std::vector<Staged> staged;
  auto fail = [&](UpdateFailure why) {
    for (const Staged& s : staged) QFile::remove(s.file);
    result.failure = why;
    return result;
  };
  struct Cap {
    HttpClient& http;
    qint64 before = http.MaxDownloadBytes();
    ~Cap() { http.SetMaxDownloadBytes(before); }
  } cap{http};
  http.SetMaxDownloadBytes(kLargestUpdateFile);
  auto download = [&](const QString& name, const QString& file, const QString& target) {
    if (transferBegins) transferBegins();
    const HttpResult r = http.Download(baseUrl + name, file, progress);
    if (r.ok) {
      staged.push_back({file, target});
      return UpdateFailure::None;
    }
    return FailureOf(r.failure);
  };
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("sound/aa.mp3")))) {
    const std::pair<const char*, const char*> music[] = {
        {"aa.mp3", "sound/aa.mp3"}, {"3.mp3", "sound/海边冥想.mp3"}, {"bb.mp3", "sound/bb.mp3"}};
    for (const auto& [from, to] : music) {
      const QString name = QLatin1String(from);
      const UpdateFailure why =
          download(name, dir.filePath(QStringLiteral("tmp-") + name), dir.filePath(QString::fromUtf8(to)));
      if (why != UpdateFailure::None) return fail(why);
    }
  }
  const QString newExe = dir.filePath(QStringLiteral("tmp.rar"));
  if (const UpdateFailure why = download(QStringLiteral("lumorena_exe.rar"), newExe, {}); why != UpdateFailure::None) {
    return fail(why);
  }

  http.SetMaxReplyBytes(kMaxSignatureBytes);
  const HttpResult sig = http.Get(baseUrl + QStringLiteral("lumorena_exe.rar.sig"));
  http.SetMaxReplyBytes(HttpClient::kDefaultMaxReplyBytes);
  QFile file(newExe);
  if (!file.open(QIODevice::ReadOnly)) return fail(UpdateFailure::SaveFailed);
  if (!sig.ok) {
    const bool refused = sig.failure == HttpFailure::Status || sig.failure == HttpFailure::TooLarge;
    return fail(refused ? UpdateFailure::BadSignature : FailureOf(sig.failure));
  }
  // The program is read in pieces, never whole: it may be as large as the download's cap.
  if (!VerifyDetachedSignature(file, sig.body, ReleasePublicKey())) return fail(UpdateFailure::BadSignature);
  if (!file.seek(0) || !IsPlatformExecutable(file.read(64))) return fail(UpdateFailure::NotExecutable);
  file.close();

  const QString script = dir.filePath(QStringLiteral("update.sh"));
  QFile out(script);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(SwapScript(waitPid, exeName).toUtf8()) < 0 || !out.flush()) {
    out.close();
    QFile::remove(script);
    return fail(UpdateFailure::SaveFailed);
  }
  out.close();
  out.setPermissions(out.permissions() | QFile::ExeOwner);

  // The update is good: the music goes in place (the program is the script's, once this one has ended).
  std::vector<std::pair<QString, QString>> music;
  for (const Staged& s : staged) {
    if (!s.target.isEmpty()) music.emplace_back(s.file, s.target);
  }
  if (!PlaceFiles(music)) {
    QFile::remove(script);
    return fail(UpdateFailure::SaveFailed);
  }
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
    case UpdateFailure::TooLarge:
      return QStringLiteral("下载的文件大于%1MB，不是有效的更新，已放弃本次更新，原程序没有改动！").arg(kLargestUpdateFile >> 20);
  }
  return {};
}

}  // namespace morva
