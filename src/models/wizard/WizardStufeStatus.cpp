#include "models/wizard/WizardStufeStatus.h"

#include "utils/FormatFehler.h"
#include "utils/Zahlbereich.h"

namespace norvana {

namespace {

// Absent and null read as none; any other kind than text is a broken reply.
std::optional<QString> stufeTextOderNichts(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (!f->is_string())
        throw FormatFehler(QStringLiteral("\"%1\" is no text").arg(QLatin1String(key)));
    return json::q(f->get<std::string>());
}

// An optional text field where another kind is simply none.
std::optional<QString> stufeLockererText(const Json& j, const char* key)
{
    return json::text(j, key);
}

} // namespace

WizardStufeApproval WizardStufeApproval::ausJson(const Json& j)
{
    WizardStufeApproval a;
    if (const std::optional<QString> d = stufeTextOderNichts(j, "decision"))
        a.decision = *d;
    const QString funktion = stufeLockererText(j, "approver_funktion").value_or(QString()).trimmed();
    if (!funktion.isEmpty())
        a.approverFunktion = funktion;
    a.approvedAt = WizardStufeStatus::_parseDt(json::feld(j, "approved_at"));
    return a;
}

bool WizardStufeStatus::isRejected() const
{
    if (status == QLatin1String("abgelehnt"))
        return true;
    for (const WizardStufeApproval& a : approvals)
        if (a.isRejection())
            return true;
    return false;
}

int WizardStufeStatus::approvalCount() const
{
    int n = 0;
    for (const WizardStufeApproval& a : approvals)
        if (a.isApproval())
            ++n;
    return n;
}

WizardStufeStatus WizardStufeStatus::ausJson(const Json& j)
{
    WizardStufeStatus s;
    const Json* stufe = json::feld(j, "stufe");
    if (!stufe || !stufe->is_number())
        throw FormatFehler(QStringLiteral("\"stufe\" is no number"));
    const std::optional<int> nummer = zahlbereich::abgeschnitten<int>(stufe->get<double>());
    if (!nummer)
        throw FormatFehler(QStringLiteral("\"stufe\" is out of range"));
    s.stufe = *nummer;
    if (const std::optional<QString> st = stufeTextOderNichts(j, "status"))
        s.status = *st;
    s.ausgefuelltAm = _parseDt(json::feld(j, "ausgefuellt_am"));
    s.geprueftAm = _parseDt(json::feld(j, "geprueft_am"));
    const QString funktion = stufeLockererText(j, "geprueft_von_funktion").value_or(QString()).trimmed();
    if (!funktion.isEmpty())
        s.geprueftVonFunktion = funktion;
    const std::optional<QString> notiz = stufeLockererText(j, "notiz");
    if (notiz && !notiz->isEmpty())
        s.notiz = notiz;
    if (const Json* liste = json::feld(j, "approvals"); liste && liste->is_array())
        for (const Json& e : *liste)
            if (e.is_object())
                s.approvals << WizardStufeApproval::ausJson(e);
    return s;
}

std::optional<QDateTime> WizardStufeStatus::_parseDt(const Json* wert)
{
    if (!wert || !wert->is_string())
        return std::nullopt;
    QString t = json::q(wert->get<std::string>());
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        t[blank] = QLatin1Char('T');
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    return d.toLocalTime();
}

} // namespace norvana
