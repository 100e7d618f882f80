/*
 * Provides helpers for the order form and one asynchronous send. The URL builder converts the name
 * and address to full-width forms, pads them to an even length and percent-encodes every value.
 * SendOrderInBackground hands the reply from the worker to `done` through a shared result.
 */
#include "content/order_form.h"

#include <QByteArray>
#include <QUrl>
#include <memory>

namespace morva {

QString ToFullWidth(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    switch (u) {
      case u' ': out += QChar(0x3000); break;
      case u'$': out += QChar(0xFFE5); break;
      case u'^': out += QChar(0x2026); break;
      case u'*': out += QChar(0x00D7); break;
      case u'_': out += QChar(0x2014); break;
      case u'`': out += QChar(0x00B7); break;
      default:
        // Other printable ASCII shifts by 0xFEE0 into the full-width block: 'A' (0x41) becomes
        // U+FF21. Control characters and non-ASCII pass through unchanged.
        out += (u > 0x20 && u < 0x7F) ? QChar(char16_t(u + 0xFEE0)) : c;
    }
  }
  return out;
}

QString CheckOrderForm(const QString& name, const QString& telephone, const QString& address) {
  // Lengths count UTF-16 units, not digits or letters.
  if (name.size() < 2) return QStringLiteral("姓名为空或者不完整，请检查！");
  if (telephone.size() < 11) return QStringLiteral("电话号码不正确请认真检查，如果填写错误！有可能收不到包裹！");
  if (address.size() < 6) return QStringLiteral("地址太短，请认真检查，如果填写错误！有可能收不到包裹！");
  return {};
}

namespace {
QString EvenFullWidth(const QString& text) {
  QString s = ToFullWidth(text);
  // For example, a three-character name gains one U+3000 and is sent as four characters.
  if (s.size() % 2 == 1) s += QChar(0x3000);
  return s;
}
QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
}  // namespace

QString OrderFormUrl(const QString& baseUrl, const QString& name, const QString& telephone, const QString& address,
                     const QString& quantity) {
  return baseUrl + QStringLiteral("get_saoma.asp?names=") + Encoded(EvenFullWidth(name)) + QStringLiteral("&mobile=") +
         Encoded(telephone) + QStringLiteral("&addr=") + Encoded(EvenFullWidth(address)) + QStringLiteral("&cct=") +
         Encoded(quantity);
}

OrderReply ClassifyOrderReply(const QByteArray& body) {
  if (body.contains("error")) return OrderReply::Failed;
  if (body.contains("isok")) return OrderReply::Accepted;
  return OrderReply::Unknown;
}

void SendOrderInBackground(QObject* context, const QString& url, std::function<void(const HttpResult&)> done) {
  // Shared by both lambdas: the worker fills it, and the done lambda, which runs after the worker,
  // reads it.
  auto reply = std::make_shared<HttpResult>();
  RunHttpInBackground(
      context,
      [reply, url](HttpClient& http) {
        http.SetAcceptCharset(QStringLiteral("utf-8"));
        *reply = http.Get(url);
      },
      [reply, done = std::move(done)] { done(*reply); });
}

}  // namespace morva
