#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

namespace norvana {

// Decodes one form-encoded part of a link, such as a query or a fragment
// ("k=email&c=123+456"): "+" is a blank, percent escapes are UTF-8. A pair
// without "=" is the name with an empty value, one starting with "=" is
// ignored, a later name wins. A broken escape, bytes that are no UTF-8 or a
// character that would need escaping give none for the whole part, so a
// damaged link never yields half its values (QUrlQuery would keep them).
std::optional<QHash<QString, QString>> formTeilLesen(QStringView teil);

// One form-encoded component; none when it cannot be decoded.
std::optional<QString> formKomponente(QStringView komponente);

} // namespace norvana
