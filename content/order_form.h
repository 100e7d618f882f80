// The order form of the student centre without its window: the field checks, the full-width forms
// the service expects, the request's address, its sending and the meaning of the reply.
#pragma once

#include <QString>
#include <functional>

#include "platform/http_client.h"

class QObject;

namespace morva {

// Printable ASCII to its full-width form (the blank to U+3000, "$" to "￥", "^" to "…", "*" to "×",
// "_" to "—", "`" to "·"); every other character stays.
QString ToFullWidth(const QString& text);

// The message of the first failing check (name, telephone, address), empty when all pass.
QString CheckOrderForm(const QString& name, const QString& telephone, const QString& address);

// base + "get_saoma.asp?names=..&mobile=..&addr=..&cct=..": name and address in full-width forms
// padded to an even length with U+3000, every value percent-encoded as UTF-8.
QString OrderFormUrl(const QString& baseUrl, const QString& name, const QString& telephone, const QString& address,
                     const QString& quantity);

enum class OrderReply { Failed, Accepted, Unknown };
// "error" anywhere is a failure (also with "isok"); else "isok" is success.
OrderReply ClassifyOrderReply(const QByteArray& body);

// Sends the order (a GET of `url`) on a worker thread; `done` gets the reply on this thread, unless
// `context` has gone by then.
void SendOrderInBackground(QObject* context, const QString& url, std::function<void(const HttpResult&)> done);

}  // namespace morva
