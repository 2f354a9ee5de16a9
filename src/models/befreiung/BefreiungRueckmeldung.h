#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/befreiung/BefreiungTerminTag.h"
#include "utils/Json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// The exemption endpoint's answer to an action on the task: whether it was
// taken, the task as it stands now, the refusal code and the few details
// that some answers carry.
struct BefreiungRueckmeldung
{
    // "success" is JSON true and there is no "fehler".
    bool erfolg = false;
    // "success" is not false and there is no "fehler": an answer without "success" counts.
    bool nichtAbgelehnt = false;
    // "aufgabe", when it is an exemption task and the answer is no refusal.
    std::optional<MitgliedAufgabe> aufgabe;
    // "fehler" as sent; empty when there is none or it is no text.
    QString fehler;
    // "max" of a refused household: the form's room, as text.
    std::optional<QString> max;
    // "gesendet_an" of a code request, trimmed; none when empty.
    std::optional<QString> gesendetAn;

    // Never fails on an object.
    static std::optional<BefreiungRueckmeldung> ausJson(const Json& antwort);
};

// The free days for collecting the printed form.
struct BefreiungTerminTage
{
    QList<BefreiungTerminTag> tage;

    // None for a refused answer or one without a "tage" list.
    static std::optional<BefreiungTerminTage> ausJson(const Json& antwort);
};

// The exemption application's PDF, or the server's error word.
struct BefreiungPdfDatei
{
    std::optional<QByteArray> bytes;
    std::optional<QString> fehler;
};

} // namespace norvana
