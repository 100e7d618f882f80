// The program's own update: the downloaded executable is installed only when its detached Ed25519
// signature verifies against the release key and it is an executable of this platform. A small shell
// script does the swap once this process has ended: it keeps the old executable as tmp.bak, renames
// the new one into place with its run bit, starts it in the program folder and deletes itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace morva {

class HttpClient;

// The program is some tens of megabytes, the music a few; a file of the update larger than this is
// not one of them and its download is stopped.
constexpr qint64 kLargestUpdateFile = 128 * 1024 * 1024;

// The release public key (32 bytes): the setting "UpdatePublicKey" (hex) when it holds a key, else
// the key built into the program.
QByteArray ReleasePublicKey();
// True when `signature` (64 bytes) is the Ed25519 signature of everything `data` holds from where it
// stands, under `publicKey`. Read in pieces: memory stays the same whatever the size. False also when
// it can't be read to its end.
bool VerifyDetachedSignature(QIODevice& data, const QByteArray& signature, const QByteArray& publicKey);
// True when the bytes begin like an executable of the running platform (ELF of the same class, byte
// order and machine as this program).
bool IsPlatformExecutable(const QByteArray& head);
// True when the program folder and its executable can be replaced by this user.
bool ProgramFolderWritable(const QString& programDir, const QString& exeName);

// The swap script for the process `pid` and the executable `exeName` of the script's folder.
QString SwapScript(qint64 pid, const QString& exeName);

enum class UpdateFailure {
  None,
  FolderNotWritable,
  Network,
  Interrupted,  // a download broke off or stalled
  Cancelled,    // the learner cancelled: nothing to say
  SaveFailed,
  BadSignature,
  NotExecutable,
  TooLarge,     // a file grew past kLargestUpdateFile
};

struct SoftwareUpdateResult {
  UpdateFailure failure = UpdateFailure::None;
  QString scriptPath;  // the written swap script when all went well
};

// Downloads everything of the update first: the music (when sound/aa.mp3 is missing) under names of
// its own beside the program, and the new executable as tmp.rar; then checks the executable's
// signature (url + ".sig") and kind, writes update.sh that waits for the process waitPid (this
// program) to end, and only then puts the music in place. The signature may be a few hundred bytes
// at most.
// On failure every file is as it was: no script, no tmp.rar, no downloaded music, the executable
// and the old music untouched.
SoftwareUpdateResult PrepareSoftwareUpdate(HttpClient& http, const QString& baseUrl, const QString& programDir,
                                           const QString& exeName, qint64 waitPid,
                                           const std::function<void()>& transferBegins = {},
                                           const std::function<bool(qint64, qint64)>& progress = {});
// Starts the swap script detached, in the program folder.
bool StartSwapScript(const QString& scriptPath);

// The learner's message for a failure (empty for a cancel).
QString SoftwareUpdateMessage(UpdateFailure failure);

}  // namespace morva
