#include "utils/DateiAblage.h"

#include "utils/Fehler.h"
#include "utils/Festschreiben.h"
#include "utils/Uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace norvana {

namespace {

constexpr qsizetype kHoechstLaenge = 120;
constexpr qsizetype kHoechstEndung = 10;
constexpr int kVersuche = 10000;

// Windows opens the device instead of a file for these, with any extension.
bool geraeteName(const QString& name)
{
    static const QRegularExpression geraet(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return geraet.match(name.section(QLatin1Char('.'), 0, 0)).hasMatch();
}

bool randZeichen(QChar c)
{
    return c == QLatin1Char('.') || c.isSpace();
}

// Marks that reorder what follows: "\u202Efdp.exe" shows as "exe.pdf".
bool richtungsZeichen(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

QString sichererDateiname(const QString& name, const QString& ersatz)
{
    QString s;
    s.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A half pair names no character: the file system's conversion would refuse it.
        const bool paar = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        if (paar) {
            s += c;
            s += name.at(++i);
            continue;
        }
        // DEL and the zero-width space are as invisible in a name as a control character.
        const bool unsichtbar = c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0x200b;
        const bool verboten =
            unsichtbar || c.isSurrogate() || richtungsZeichen(c) || QStringLiteral("\\/<>:\"|?*").contains(c);
        s += verboten ? QLatin1Char('_') : c;
    }
    qsizetype anfang = 0;
    // " .pdf" keeps its extension: only the stem is blanks and dots.
    const qsizetype letzterPunkt = s.lastIndexOf(QLatin1Char('.'));
    if (letzterPunkt >= 0 && letzterPunkt + 1 < s.size() && !randZeichen(s.at(letzterPunkt + 1))
        && std::all_of(s.cbegin(), s.cbegin() + letzterPunkt, randZeichen))
        s = ersatz + s.mid(letzterPunkt);
    while (anfang < s.size() && randZeichen(s.at(anfang)))
        ++anfang;
    qsizetype ende = s.size();
    while (ende > anfang && randZeichen(s.at(ende - 1)))
        --ende;
    s = s.mid(anfang, ende - anfang);
    if (geraeteName(s))
        s.prepend(QLatin1Char('_'));
    if (s.size() > kHoechstLaenge) {
        const qsizetype punkt = s.lastIndexOf(QLatin1Char('.'));
        const QString endung = punkt > 0 && s.size() - punkt <= kHoechstEndung ? s.mid(punkt) : QString();
        QString stamm = s.left(kHoechstLaenge - endung.size());
        if (!stamm.isEmpty() && stamm.back().isHighSurrogate())
            stamm.chop(1);
        s = stamm + endung;
    }
    return s.isEmpty() ? ersatz : s;
}

QString freierDateiname(const QString& name, const std::function<bool(const QString&)>& belegt)
{
    if (!belegt(name))
        return name;
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    const QString endung = punkt > 0 ? name.mid(punkt) : QString();
    for (int n = 1; n < kVersuche; ++n) {
        const QString kandidat = stamm + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + endung;
        if (!belegt(kandidat))
            return kandidat;
    }
    return stamm + QLatin1Char('(') + QString::number(Uhr::jetzt().toMSecsSinceEpoch()) + QLatin1Char(')') + endung;
}

bool belegtIn(const QString& ordner, const QString& name)
{
    // The entry itself, not what a link points to: a broken link is taken too.
    std::error_code fehler;
    const auto art = std::filesystem::symlink_status(QDir(ordner).filePath(name).toStdU16String(), fehler);
    const bool fehlt = fehler == std::errc::no_such_file_or_directory || fehler == std::errc::not_a_directory;
    return std::filesystem::exists(art) || (fehler && !fehlt);
}

QString inOrdnerAblegen(const QString& ordner, const QString& name, const QByteArray& bytes, TeilVermerk* vermerk)
{
    const QDir dir(ordner);
    const auto belegt = [&ordner](const QString& n) { return belegtIn(ordner, n); };
    const QString endName = freierDateiname(sichererDateiname(name), belegt);
    const QString ziel = dir.filePath(endName);
    // A ".teil" left by someone else stays as it is.
    const QString teil = dir.filePath(freierDateiname(endName + QStringLiteral(".teil"), belegt));
    // Noted before the file exists, forgotten once it is renamed or removed: a crash in
    // between leaves it noted for the next start. One whose removal failed stays noted.
    struct Notiz
    {
        TeilVermerk* vermerk;
        const QString& pfad;
        ~Notiz()
        {
            if (vermerk && !belegtIn(QFileInfo(pfad).absolutePath(), QFileInfo(pfad).fileName()))
                vermerk->beendet(pfad);
        }
    };
    if (vermerk)
        vermerk->begonnen(teil);
    const Notiz notiz{vermerk, teil};
    QFile datei(teil);
    const auto aufgeben = [&](const QString& fehler) {
        datei.close();
        QFile::remove(teil);
        throw Fehler(QStringLiteral("FileSystemException: ") + fehler);
    };
    // NewOnly: never an existing file, never through a link.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Fehler(QStringLiteral("FileSystemException: ") + datei.errorString());
    if (datei.write(bytes) != bytes.size())
        aufgeben(datei.errorString());
    // On the disk before it gets its name, so the name never shows a short file.
    QString nichtFest;
    if (!festschreiben(datei, &nichtFest))
        aufgeben(nichtFest);
    datei.close();
    if (datei.error() != QFileDevice::NoError)
        aufgeben(datei.errorString());
    // QFile::rename never replaces an existing file.
    if (!datei.rename(ziel))
        aufgeben(datei.errorString());
    return QDir::toNativeSeparators(ziel);
}

} // namespace norvana
