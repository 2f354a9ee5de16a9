#include "services/werkzeuge/FotoQuelle.h"

#include "services/DateiAblegen.h"
#include "services/TeilListe.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Ordnerwahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Speicherdialog.h"
#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/Hintergrund.h"
#include "utils/werkzeuge/FotoBearbeiten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <filesystem>

namespace norvana {

namespace {

FotoEintrag rechnerEintrag(const QString& pfad, const QFileInfo* status)
{
    FotoEintrag e;
    e.id = pfad;
    e.pfad = pfad;
    const QString name = QUrl::fromLocalFile(pfad).fileName();
    e.name = name.isEmpty() ? pfad : name;
    if (status) {
        e.groesse = status->size();
        e.geaendert = status->lastModified();
    }
    return e;
}

// Far above any camera's photo; a file this large is not read into memory.
constexpr qint64 kFotoDateiGrenze = qint64(256) * 1024 * 1024;

QByteArray dateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Fehler(
            QStringLiteral("FileSystemException: Cannot open file, path = '%1' (%2)").arg(pfad, datei.errorString()));
    if (datei.size() > kFotoDateiGrenze)
        throw FormatFehler(QStringLiteral("Foto zu gro\u00df"));
    QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        throw Fehler(
            QStringLiteral("FileSystemException: Cannot read file, path = '%1' (%2)").arg(pfad, datei.errorString()));
    if (istHeicName(pfad))
        throw HeicNichtMoeglich();
    return bytes;
}

// Off the user-interface thread: a photo can be large, its folder slow.
QCoro::Task<QByteArray> dateiImHintergrund(QString pfad)
{
    auto arbeit = imHintergrund<QByteArray>([pfad] { return dateiLesen(pfad); });
    co_return co_await arbeit;
}

bool dateiLoeschen(const FotoEintrag& e)
{
    // Missing, refused or in use: all the file system's answer "no".
    return !e.id.isEmpty() && QFile::remove(e.id);
}

} // namespace

const QStringList& fotoEndungen()
{
    static const QStringList endungen{QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif"),
                                      QStringLiteral("bmp"),  QStringLiteral("gif")};
    return endungen;
}

QCoro::Task<QList<FotoEintrag>> LokalesEinzelFoto::auflisten()
{
    co_return QList<FotoEintrag>{m_eintrag};
}

QCoro::Task<QByteArray> LokalesEinzelFoto::lesen(FotoEintrag eintrag)
{
    auto lesen = dateiImHintergrund(eintrag.id);
    co_return co_await lesen;
}

QCoro::Task<std::optional<QString>> LokalesEinzelFoto::kopieSpeichern(QByteArray bytes, QString name)
{
    m_ueberOriginal = false;
    auto dialog =
        Plattform::hole<Speicherdialog>().speichern(sichererDateiname(name), std::move(bytes), Startordner::bilder);
    const std::optional<QString> pfad = co_await dialog;
    if (!pfad)
        co_return std::nullopt;
    // The same file under another spelling of its path counts as the original too.
    const QString geschrieben = QFileInfo(*pfad).canonicalFilePath();
    m_ueberOriginal = !geschrieben.isEmpty() && geschrieben == QFileInfo(m_eintrag.id).canonicalFilePath();
    const QString dateiname = QFileInfo(*pfad).fileName();
    co_return dateiname.isEmpty() ? *pfad : dateiname;
}

QCoro::Task<bool> LokalesEinzelFoto::originalLoeschen(FotoEintrag eintrag)
{
    co_return dateiLoeschen(eintrag);
}

QCoro::Task<> LokalesEinzelFoto::schliessen()
{
    co_return;
}

LokalerFotoOrdner::LokalerFotoOrdner(QString pfad) : m_ordner(std::move(pfad), TeilListe::standard()) {}

QCoro::Task<QList<FotoEintrag>> LokalerFotoOrdner::auflisten()
{
    namespace fs = std::filesystem;
    const auto gescheitert = [this](const std::error_code& f) {
        return Fehler(QStringLiteral("FileSystemException: Directory listing failed, path = '%1' (%2)")
                          .arg(pfad(), QString::fromStdString(f.message())));
    };
    QList<FotoEintrag> liste;
    std::error_code fehler;
    fs::directory_iterator eintraege(fs::path(pfad().toStdU16String()), fehler);
    if (fehler)
        throw gescheitert(fehler);
    for (; eintraege != fs::directory_iterator(); eintraege.increment(fehler)) {
        // The entry itself: a link is no plain file, whatever it points to.
        const fs::file_status art = eintraege->symlink_status(fehler);
        if (fehler)
            throw gescheitert(fehler);
        if (!fs::is_regular_file(art))
            continue;
        const QString pfad = QString::fromStdU16String(eintraege->path().u16string());
        if (!fotoEndungen().contains(endungVon(pfad)))
            continue;
        if (QString::fromStdU16String(eintraege->path().filename().u16string()).startsWith(QLatin1Char('.')))
            continue;
        const QFileInfo status(pfad);
        if (!status.exists())
            throw Fehler(QStringLiteral("FileSystemException: Cannot read the status, path = '%1'").arg(pfad));
        liste.append(rechnerEintrag(pfad, &status));
    }
    if (fehler)
        throw gescheitert(fehler);
    co_return sortieren(liste);
}

QCoro::Task<QByteArray> LokalerFotoOrdner::lesen(FotoEintrag eintrag)
{
    auto lesen = dateiImHintergrund(eintrag.id);
    co_return co_await lesen;
}

QCoro::Task<std::optional<QString>> LokalerFotoOrdner::kopieSpeichern(QByteArray bytes, QString name)
{
    auto schreiben = m_ordner.schreiben(std::move(name), std::move(bytes));
    co_return co_await schreiben;
}

QCoro::Task<bool> LokalerFotoOrdner::originalLoeschen(FotoEintrag eintrag)
{
    co_return dateiLoeschen(eintrag);
}

QCoro::Task<> LokalerFotoOrdner::schliessen()
{
    co_return;
}

QCoro::Task<std::optional<EinzelFoto>> einzelFotoWaehlen()
{
    auto wahl = Plattform::hole<Dateiwahl>().einenWaehlen(fotoEndungen(), Startordner::bilder);
    const QString pfad = co_await wahl;
    if (pfad.isEmpty())
        co_return std::nullopt;
    FotoEintrag eintrag = rechnerEintrag(pfad, nullptr);
    co_return EinzelFoto{std::make_shared<LokalesEinzelFoto>(eintrag), eintrag};
}

QCoro::Task<std::shared_ptr<FotoQuelle>> fotoOrdnerWaehlen(QString titel)
{
    auto wahl = Plattform::hole<Ordnerwahl>().ordnerWaehlen(std::move(titel), Startordner::bilder);
    const QString pfad = co_await wahl;
    if (pfad.isEmpty())
        co_return std::shared_ptr<FotoQuelle>();
    co_return std::shared_ptr<FotoQuelle>(std::make_shared<LokalerFotoOrdner>(pfad));
}

QList<FotoEintrag>& sortieren(QList<FotoEintrag>& liste)
{
    // A strict weak order on any list: by (has a time, the time descending, the lower-case name).
    std::sort(liste.begin(), liste.end(), [](const FotoEintrag& a, const FotoEintrag& b) {
        const bool zeitA = a.geaendert.has_value();
        const bool zeitB = b.geaendert.has_value();
        if (zeitA != zeitB)
            return zeitA;
        if (zeitA && *a.geaendert != *b.geaendert)
            return *a.geaendert > *b.geaendert;
        return a.name.toLower() < b.name.toLower();
    });
    return liste;
}

} // namespace norvana
