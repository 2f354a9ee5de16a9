#include "utils/account/FormTeil.h"

#include <QStringDecoder>

namespace norvana {

namespace {

int hexWert(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::optional<QString> formKomponente(QStringView komponente)
{
    QByteArray bytes;
    bytes.reserve(komponente.size());
    for (qsizetype i = 0; i < komponente.size(); ++i) {
        const QChar c = komponente[i];
        if (c == u'+') {
            bytes.append(' ');
        } else if (c == u'%') {
            if (i + 2 >= komponente.size())
                return std::nullopt;
            const int hoch = hexWert(komponente[i + 1]);
            const int tief = hexWert(komponente[i + 2]);
            if (hoch < 0 || tief < 0)
                return std::nullopt;
            bytes.append(static_cast<char>(hoch * 16 + tief));
            i += 2;
        } else if (c.unicode() > 127) {
            return std::nullopt;
        } else {
            bytes.append(static_cast<char>(c.unicode()));
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<QHash<QString, QString>> formTeilLesen(QStringView teil)
{
    QHash<QString, QString> paare;
    for (QStringView paar : teil.split(u'&')) {
        const qsizetype gleich = paar.indexOf(u'=');
        if (gleich == 0)
            continue;
        if (gleich < 0) {
            if (paar.isEmpty())
                continue;
            auto name = formKomponente(paar);
            if (!name)
                return std::nullopt;
            paare.insert(*name, QString());
            continue;
        }
        auto name = formKomponente(paar.first(gleich));
        auto wert = formKomponente(paar.sliced(gleich + 1));
        if (!name || !wert)
            return std::nullopt;
        paare.insert(*name, *wert);
    }
    return paare;
}

} // namespace norvana
