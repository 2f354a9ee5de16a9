#pragma once

#include "utils/OrdnerAblage.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

namespace norvana {

// One photo of a source.
struct FotoEintrag
{
    // What reading and deleting work on (the full path here); empty: the
    // original cannot be deleted.
    QString id;
    // The file name with its extension.
    QString name;
    // Where a thumbnail is read from.
    QString pfad;
    // From the file's status; none when it was not read.
    std::optional<qint64> groesse;
    std::optional<QDateTime> geaendert;
};

// Reading a HEIC or HEIF photo, which the editor cannot open.
class HeicNichtMoeglich : public std::exception
{
public:
    const char* what() const noexcept override { return "HeicNichtMoeglich"; }
};

// Where the photo editor's photos come from and where its copies go.
class FotoQuelle
{
public:
    virtual ~FotoQuelle() = default;
    virtual QString name() const = 0;
    // Whether the editor may page through several photos (and list again after saving).
    virtual bool kannBlaettern() const = 0;
    virtual QCoro::Task<QList<FotoEintrag>> auflisten() = 0;
    // Throws the read error, or HeicNichtMoeglich after reading a HEIC/HEIF file.
    virtual QCoro::Task<QByteArray> lesen(FotoEintrag eintrag) = 0;
    // The file name of the stored copy; none when nothing was stored.
    virtual QCoro::Task<std::optional<QString>> kopieSpeichern(QByteArray bytes, QString name) = 0;
    // True when the original is gone; false when the file system refused.
    virtual QCoro::Task<bool> originalLoeschen(FotoEintrag eintrag) = 0;
    virtual QCoro::Task<> schliessen() = 0;
    // The last stored copy went onto the original itself (the member chose
    // its file in the save dialog): there is no original left to delete.
    virtual bool kopieUeberOriginal() const { return false; }
};

// One photo the member picked; its copy goes where the save dialog says.
class LokalesEinzelFoto final : public FotoQuelle
{
public:
    explicit LokalesEinzelFoto(FotoEintrag eintrag) : m_eintrag(std::move(eintrag)) {}

    QString name() const override { return {}; }
    bool kannBlaettern() const override { return false; }
    QCoro::Task<QList<FotoEintrag>> auflisten() override;
    QCoro::Task<QByteArray> lesen(FotoEintrag eintrag) override;
    // The file name the save dialog really wrote.
    QCoro::Task<std::optional<QString>> kopieSpeichern(QByteArray bytes, QString name) override;
    QCoro::Task<bool> originalLoeschen(FotoEintrag eintrag) override;
    QCoro::Task<> schliessen() override;
    bool kopieUeberOriginal() const override { return m_ueberOriginal; }

private:
    FotoEintrag m_eintrag;
    bool m_ueberOriginal = false;
};

// A folder the member picked; copies go next to the originals.
class LokalerFotoOrdner final : public FotoQuelle
{
public:
    explicit LokalerFotoOrdner(QString pfad);

    const QString& pfad() const { return m_ordner.pfad(); }
    QString name() const override { return m_ordner.name(); }
    bool kannBlaettern() const override { return true; }
    // The plain files with a photo extension, not hidden, links not
    // followed, newest first.
    QCoro::Task<QList<FotoEintrag>> auflisten() override;
    QCoro::Task<QByteArray> lesen(FotoEintrag eintrag) override;
    // The file name written (a free variant of the safe name); throws when writing fails.
    QCoro::Task<std::optional<QString>> kopieSpeichern(QByteArray bytes, QString name) override;
    QCoro::Task<bool> originalLoeschen(FotoEintrag eintrag) override;
    QCoro::Task<> schliessen() override;

private:
    PfadOrdner m_ordner;
};

// jpg, jpeg, png, webp, heic, heif, bmp, gif: the picker's filter in this order.
const QStringList& fotoEndungen();

struct EinzelFoto
{
    std::shared_ptr<FotoQuelle> quelle;
    FotoEintrag eintrag;
};

// The file picker for one photo; none when the member picked nothing.
QCoro::Task<std::optional<EinzelFoto>> einzelFotoWaehlen();
// The folder picker with this title; null when the member picked nothing.
QCoro::Task<std::shared_ptr<FotoQuelle>> fotoOrdnerWaehlen(QString titel);

// Newest first, then by the lower-case names. Entries with a time come
// before those without one, so that the order is one for any list.
QList<FotoEintrag>& sortieren(QList<FotoEintrag>& liste);

} // namespace norvana
