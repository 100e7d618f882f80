// The order form of the student centre without its window: the field checks, the full-width forms
// the service expects, the request's address and the meaning of the reply.
#pragma once

#include <QString>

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

}  // namespace morva
