#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// Staff's travel questions and prepared route descriptions. Every parser takes
// any JSON value and never throws: a wrong shape gives none, an empty list or
// a default.
namespace norvana {

// One option of a question.
struct AnreiseWahl
{
    QString wert;
    QString text;

    static QList<AnreiseWahl> liste(const Json& wert);
};

// One walking instruction.
struct AnreisePfeil
{
    QString pfeil;
    QString text;

    static QList<AnreisePfeil> liste(const Json& wert);
};

// The state of one question.
struct AnreiseWahlStand
{
    bool offen = false;
    std::optional<QString> gewaehlt;
    bool fest = false;
    bool vorgewaehlt = false;
    QList<AnreiseWahl> optionen;

    static std::optional<AnreiseWahlStand> ausJson(const Json& wert);
};

// One appointment's open travel questions.
struct AnreiseLinkFrage
{
    qint64 terminId = 0;
    QString titel;
    std::optional<QDateTime> terminDate;
    std::optional<QString> wann;
    QString ort;
    std::optional<QString> kind;
    QString sprache = QStringLiteral("de");
    bool aenderbar = true;
    std::optional<QString> treffen;
    std::optional<AnreiseWahlStand> treffpunkt;
    std::optional<AnreiseWahlStand> wie;
    QMap<QString, QString> texte;

    static std::optional<AnreiseLinkFrage> ausJson(const Json& wert);
    std::optional<QString> text(const QString& key) const;
};

// One row of a prepared journey.
struct AnreiseFahrtZeile
{
    QString icon;
    QString text;
    std::optional<QString> zeit;
    bool umsteigen = false;
    bool amZiel = false;
    std::optional<QString> unter;
    QList<AnreisePfeil> schritte;

    static std::optional<AnreiseFahrtZeile> ausJson(const Json& wert);
};

// The content of a prepared route.
struct AnreiseWegModell
{
    QString art = QStringLiteral("oepnv");
    std::optional<QString> titel;
    std::optional<QString> los;
    std::optional<QString> zuSpaet;
    std::optional<QString> kopf;
    std::optional<QString> ziel;
    std::optional<QString> parken;
    std::optional<QString> stand;
    QList<AnreiseFahrtZeile> zeilen;
    QList<AnreisePfeil> schritte;

    static std::optional<AnreiseWegModell> ausJson(const Json& wert);
};

// The prepared route description of one appointment.
struct AnreiseLinkWeg
{
    qint64 terminId = 0;
    QString sprache = QStringLiteral("de");
    std::optional<QString> wann;
    std::optional<QString> ort;
    std::optional<QString> kind;
    std::optional<QString> wie;
    bool aenderbar = false;
    QList<AnreiseWahl> optionen;
    std::optional<QString> treffen;
    std::optional<AnreiseWegModell> weg;
    QMap<QString, QString> texte;

    static std::optional<AnreiseLinkWeg> ausJson(const Json& wert);
    std::optional<QString> text(const QString& key) const;
};

// Notice that staff sent a prepared route.
struct AnreiseWegHinweis
{
    qint64 terminId = 0;
    QString gesendetAm; // exactly as received: it identifies the sending
    QString titel;
    std::optional<QDateTime> terminDate;
    std::optional<QString> wann;
    std::optional<QString> titelWeg;

    static std::optional<AnreiseWegHinweis> ausJson(const Json& wert);
};

// What is open for the member.
struct AnreiseOffen
{
    QList<AnreiseLinkFrage> fragen;
    QList<AnreiseWegHinweis> wege;

    static AnreiseOffen ausJson(const Json& wert);
};

// Result of an "antworten" or "weg" request.
template <typename T>
struct AnreiseLinkErgebnis
{
    int status = 0; // 0 when the request threw
    std::optional<T> wert;
    std::optional<QString> fehler;
};

} // namespace norvana
