#include "utils/chat/ChatUpload.h"

#include "utils/Fehler.h"
#include "utils/Json.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace norvana {

namespace {

const QString kDatei = QStringLiteral("«Datei»");

// PCRE2 matches nothing in a text with half a surrogate pair: such a text
// would pass unscrubbed.
QString gueltigUpload(QString s)
{
    if (s.isValidUtf16())
        return s;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            s[i] = QChar::ReplacementCharacter;
    }
    return s;
}

QString gekuerzt(const QString& s, qsizetype maximum)
{
    if (s.size() <= maximum)
        return s;
    qsizetype n = maximum;
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n) + QStringLiteral("…");
}

// Longest first, so that a name inside a longer one cannot leave a rest behind.
QString namenErsetzen(QString s, QStringList namen)
{
    namen.erase(std::remove_if(namen.begin(), namen.end(), [](const QString& n) { return n.size() <= 2; }),
                namen.end());
    // A name listed twice would be found again inside its own placeholder.
    namen.removeDuplicates();
    std::stable_sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : std::as_const(namen))
        s.replace(name, kDatei);
    return s;
}

QString endungUpload(const QString& basisname)
{
    const qsizetype punkt = basisname.lastIndexOf(QLatin1Char('.'));
    if (punkt <= 0 || punkt == basisname.size() - 1)
        return {};
    return basisname.mid(punkt + 1).toLower();
}

} // namespace

QString chatUploadBasisname(const QString& pfad)
{
    const qsizetype schnitt = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    return pfad.mid(schnitt + 1);
}

QString chatUploadProtokollZeile(int anzahl, qint64 gesamtBytes, const QStringList& basisnamen, const QString& grund,
                                 const QString& ergebnis)
{
    const QString groesse = gesamtBytes < 0
                                ? QStringLiteral("? MB")
                                : QString::number(double(gesamtBytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    QSet<QString> gesehen;
    QStringList endungen;
    for (const QString& name : basisnamen) {
        const QString e = endungUpload(name);
        if (!e.isEmpty() && !gesehen.contains(e)) {
            gesehen.insert(e);
            endungen << e;
        }
    }
    endungen.sort();
    const QString liste = endungen.isEmpty() ? QStringLiteral("–") : endungen.join(QStringLiteral(", "));
    return QStringLiteral("Chat-Upload ") + ergebnis + QStringLiteral(" · „") + grund + QStringLiteral("“ · ")
           + QString::number(anzahl) + QStringLiteral(" Datei(en), ") + groesse + QStringLiteral(" · ") + liste;
}

qint64 chatUploadGroesse(const QStringList& pfade)
{
    qint64 summe = 0;
    for (const QString& pfad : pfade) {
        std::error_code fehler;
        const auto laenge = std::filesystem::file_size(std::filesystem::path(pfad.toStdU16String()), fehler);
        if (fehler)
            return -1;
        summe += qint64(laenge);
    }
    return summe;
}

QString chatUploadGrundAusAntwort(const QString& antwortText, const QStringList& basisnamen)
{
    const std::optional<Json> antwort = json::parsen(antwortText.toUtf8());
    if (!antwort)
        return QStringLiteral("Antwort ohne JSON (") + QString::number(antwortText.size()) + QStringLiteral(" Zeichen)");
    const Json* meldung = nullptr;
    if (antwort->is_object()) {
        for (const char* key : {"message", "error"}) {
            const Json* wert = json::feld(*antwort, key);
            if (wert && !wert->is_null()) {
                meldung = wert;
                break;
            }
        }
    }
    if (!meldung)
        return QStringLiteral("Antwort ohne Meldung");

    return chatUploadMeldungOhneNamen(meldung->is_string()
                                          ? json::q(meldung->get<std::string>())
                                          : json::q(meldung->dump(-1, ' ', false, Json::error_handler_t::replace)),
                                      basisnamen);
}

QString chatUploadMeldungOhneNamen(QString s, const QStringList& basisnamen)
{
    // The server names the file right after these phrases.
    static const QString phrasen[] = {
        QStringLiteral("Upload error for file: "),
        QStringLiteral("Failed to save file: "),
        QStringLiteral("Failed to store file securely: "),
        QStringLiteral("Virus/Malware erkannt in "),
    };
    for (const QString& phrase : phrasen) {
        const qsizetype stelle = s.indexOf(phrase);
        if (stelle >= 0)
            s = s.left(stelle + phrase.size()) + kDatei;
    }
    return gekuerzt(namenErsetzen(s, basisnamen), 200);
}

QString chatUploadAusnahmeOhneNamen(std::exception_ptr fehler, const QStringList& pfade)
{
    return chatUploadAusnahmeOhneNamen(fehlerText(fehler), pfade);
}

QString chatUploadAusnahmeOhneNamen(const QString& fehlerText, const QStringList& pfade)
{
    QStringList namen = pfade;
    for (const QString& pfad : pfade)
        namen << chatUploadBasisname(pfad);
    QString s = gueltigUpload(namenErsetzen(fehlerText, namen));

    static const QRegularExpression pfadArtig(
        QStringLiteral(R"((?:/(?:data|storage|sdcard|mnt|tmp|var|home|Users)/|[A-Za-z]:\\)[^'"\s)]*)"));
    static const QRegularExpression dokument(QStringLiteral(R"([^\s'"()/\\«»]+\.(?:pdf|png|jpe?g|txt)(?![A-Za-z0-9]))"),
                                             QRegularExpression::CaseInsensitiveOption);
    s.replace(pfadArtig, kDatei);
    s.replace(dokument, kDatei);
    return gekuerzt(s, 300);
}

} // namespace norvana
