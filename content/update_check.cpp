/*
 * Turns the update service's reply into an offered version and article count, then decides between
 * a newer program, newer courseware or nothing. The version is compared first. The lesson count
 * matters only when the version is not newer, and an unusable version or count yields -1.
 */
#include "content/update_check.h"

#include <QRegularExpression>

#include "platform/database.h"
#include "platform/http_client.h"

namespace morva {

UpdateInfo ParseUpdateReply(const QString& reply) {
  UpdateInfo info;
  const QString br = QStringLiteral("<br>");
  const int countAt = reply.indexOf(QStringLiteral("count="));
  const int brAt = reply.indexOf(br);
  // Example "count=12<br>ver=4.1": countAt 0, brAt 8, so 8 - 0 - 6 = 2 characters from index 6
  // give "12".
  if (countAt >= 0 && brAt >= 0 && brAt >= countAt + 6) info.countText = reply.mid(countAt + 6, brAt - countAt - 6);
  if (reply.contains(QStringLiteral("ver="))) {
    // The version is searched after the first "<br>", so a "ver=" before it is not taken.
    // Everything after "ver=" is kept, trailing text included.
    const QString rest = brAt >= 0 ? reply.mid(brAt + br.size()) : reply;
    const int verAt = rest.indexOf(QStringLiteral("ver="));
    if (verAt >= 0) info.versionText = rest.mid(verAt + 4);
  }
  return info;
}

namespace {

// Splits "12.034" into its integer digits without leading zeros and its fraction digits without
// trailing zeros; false when the text is not a decimal number.
bool SplitDecimal(const QString& text, QString& whole, QString& fraction) {
  static const QRegularExpression decimal(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
  const auto m = decimal.match(text.trimmed());
  if (!m.hasMatch()) return false;
  whole = m.captured(1);
  while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
  fraction = m.captured(2);
  while (fraction.endsWith('0')) fraction.chop(1);
  return true;
}

}  // namespace

VersionOrder CompareVersion(const QString& offered, const QString& current) {
  QString ow, of, cw, cf;
  if (!SplitDecimal(offered, ow, of) || !SplitDecimal(current, cw, cf)) return VersionOrder::Unusable;
  // With leading zeros gone, a longer whole part is the larger number: "10" beats "4".
  if (ow.size() != cw.size()) return ow.size() > cw.size() ? VersionOrder::Newer : VersionOrder::NotNewer;
  if (ow != cw) return ow > cw ? VersionOrder::Newer : VersionOrder::NotNewer;
  // Same whole part: digit strings of the fractions compare left to right, a missing digit as 0.
  return of > cf ? VersionOrder::Newer : VersionOrder::NotNewer;
}

int ParseServerCount(const QString& countText) {
  bool ok = false;
  const int n = countText.trimmed().toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

// Example: offered "4.02", current "4.03" is NotNewer, so the count decides; a count of "30"
// against 25 local articles gives 2.
int DecideUpdate(const UpdateInfo& info, int localCount, const QString& currentVersion) {
  if (info.versionText.trimmed().isEmpty()) return -1;
  switch (CompareVersion(info.versionText, currentVersion)) {
    case VersionOrder::Unusable:
      return -1;
    case VersionOrder::Newer:
      return 1;
    case VersionOrder::NotNewer:
      break;
  }
  const int serverCount = ParseServerCount(info.countText);
  if (serverCount < 0) return -1;
  return localCount < serverCount ? 2 : 0;
}

int GetLessonArticleCount(Database& db, int edition) {
  // The count is filtered on column xxs equal to the edition passed in.
  const QVariant n = db.Scalar(QStringLiteral("select count(*) as ct from lession where xxs=?1"), {edition});
  // -1 when Scalar gives no valid value, which keeps it apart from a real count of 0.
  return n.isValid() ? n.toInt() : -1;
}

UpdateInfo FetchUpdateInfo(HttpClient& http, const QString& baseUrl, int edition) {
  const HttpResult reply =
      http.PostForm(baseUrl + QStringLiteral("updateinfo.asp"), {{QStringLiteral("sel"), QString::number(edition)}});
  // An oversized body counts like a failed request: an UpdateInfo with all fields empty and
  // serviceError false.
  if (!reply.ok || reply.body.size() > kMaxUpdateReplyBytes) return {};
  const QString text = QString::fromUtf8(reply.body);
  // Any occurrence of "error" anywhere in the text marks a service error, and nothing of the reply
  // is parsed.
  if (text.contains(QStringLiteral("error"))) {
    UpdateInfo info;
    info.serviceError = true;
    return info;
  }
  return ParseUpdateReply(text);
}

}  // namespace morva
