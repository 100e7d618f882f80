// The update check: what the web service offers (the newest program version and the number of lesson
// articles of an edition) against this program's version and the local article count of that edition.
#pragma once

#include <QString>

namespace morva {

class Database;
class HttpClient;

struct UpdateInfo {
  QString countText;    // the service's lesson count for the edition, as sent
  QString versionText;  // the newest program version, as sent (line breaks included)
  bool serviceError = false;  // the reply said "error"
};

// Reads "count=N<br>ver=V" (fields missing or out of order give empty texts).
UpdateInfo ParseUpdateReply(const QString& reply);

enum class VersionOrder { Newer, NotNewer, Unusable };
// Compares the offered version with the program's own as decimal numbers, after trimming blanks and
// line breaks: 4.1 and 10.0 are newer than 4.03; 4.02 and "4.03\n" are not. A text that is not a
// decimal number (digits, at most one point) is unusable.
VersionOrder CompareVersion(const QString& offered, const QString& current);

// The service's lesson count: a whole number, -1 when empty or not a number.
int ParseServerCount(const QString& countText);

// 1: a newer program, 2: more articles of the edition on the service than here, 0: up to date,
// -1: no usable answer (no version, or a count that is not a number).
int DecideUpdate(const UpdateInfo& info, int localCount, const QString& currentVersion);

// Number of local articles of the courseware edition (column xxs), the count the service's answer
// is compared with.
int GetLessonArticleCount(Database& db, int edition);

// POSTs "sel=<edition>" to base + "updateinfo.asp". A failed request, a reply that is not text of
// a sensible size, or an empty reply gives empty fields.
UpdateInfo FetchUpdateInfo(HttpClient& http, const QString& baseUrl, int edition);

// Replies longer than this are no answer of the update service.
constexpr int kMaxUpdateReplyBytes = 16 * 1024;

}  // namespace morva
