#include "StandinHilfen.h"

#include <QRandomGenerator>

#include <array>

namespace norvana::standin {

Antwort jsonAntwort(const Json& inhalt, int status)
{
    Antwort a = Antwort::json(json::schreiben(inhalt), status);
    a.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    return a;
}

Antwort fehlerAntwort(int status, const QString& text)
{
    Json j = Json::object();
    j["success"] = false;
    j["message"] = json::s(text);
    return jsonAntwort(j, status);
}

std::optional<Json> jsonKoerper(const Anfrage& anfrage)
{
    auto j = json::parsen(anfrage.body);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

QString bearerToken(const Anfrage& anfrage)
{
    const QByteArray wert = anfrage.header("Authorization").trimmed();
    static const QByteArray art = "Bearer ";
    if (!wert.startsWith(art))
        return {};
    return QString::fromLatin1(wert.mid(art.size()).trimmed());
}

QString zeitText(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString zufallsToken()
{
    std::array<quint32, 8> teile{};
    QRandomGenerator::system()->fillRange(teile.data(), teile.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(teile.data()), int(sizeof(teile))).toHex());
}

QString rufnummerMaske(const QString& nummer)
{
    QString ziffern;
    for (const QChar z : nummer)
        if (z.isDigit())
            ziffern += z;
    if (ziffern.size() < 7)
        return {};
    const QString rest = ziffern.startsWith(QLatin1String("49")) ? ziffern.mid(2) : ziffern.mid(1);
    return QStringLiteral("+49 %1 \u2022\u2022\u2022\u2022%2").arg(rest.left(3), ziffern.right(3));
}

// A plain PDF with one title and a few lines per page (Helvetica, not embedded).
QByteArray einfachesPdf(const QList<QStringList>& seiten)
{
    auto woerter = [](const QString& text) {
        QByteArray b = text.toLatin1();
        b.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return b;
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> lage;
    auto objekt = [&](const QByteArray& inhalt) {
        lage << pdf.size();
        pdf += QByteArray::number(lage.size()) + " 0 obj\n" + inhalt + "\nendobj\n";
    };
    QByteArray kinder;
    for (int i = 0; i < seiten.size(); ++i)
        kinder += QByteArray::number(4 + 2 * i) + " 0 R ";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(seiten.size()) + " >>");
    objekt("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    for (int i = 0; i < seiten.size(); ++i) {
        objekt("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents "
               + QByteArray::number(5 + 2 * i) + " 0 R >>");
        QByteArray text = "BT /F1 20 Tf 56 770 Td";
        for (int z = 0; z < seiten[i].size(); ++z) {
            text += " (" + woerter(seiten[i][z]) + ") Tj";
            text += z == 0 ? " /F1 12 Tf 0 -36 Td" : " 0 -20 Td";
        }
        text += " ET";
        objekt("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream");
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(lage.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype l : lage)
        pdf += QByteArray::number(l).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(lage.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace norvana::standin
