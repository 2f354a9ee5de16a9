#include "services/wizard/WizardFinalSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "models/wizard/WizardSchrittDaten.h"
#include "services/wizard/WizardService.h"
#include "services/account/MitgliedFelder.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace norvana {

namespace {

// A draft value as text: missing is empty, anything else its text form, trimmed.
QString antragText(const QVariantMap& data, const char* key)
{
    const auto it = data.constFind(QLatin1String(key));
    if (it == data.constEnd() || it->isNull())
        return {};
    return it->toString().trimmed();
}

QString antragVerbunden(const QString& a, const QString& b)
{
    QStringList teile;
    if (!a.isEmpty())
        teile << a;
    if (!b.isEmpty())
        teile << b;
    return teile.join(QLatin1Char(' '));
}

} // namespace

WizardFinalSteuerung::WizardFinalSteuerung(WizardService& dienst, WizardFinalizeResult result, QObject* parent)
    : QObject(parent), m_dienst(dienst), m_result(std::move(result))
{
    m_z.accountStatus = m_result.status;
}

bool WizardFinalSteuerung::pollt() const
{
    return m_takt && m_takt->isActive();
}

void WizardFinalSteuerung::_start()
{
    m_z.accountStatus = m_result.status;
    _kickOffStatusPolling();
    auto laden = _loadUserData();
    Q_UNUSED(laden);
}

void WizardFinalSteuerung::_kickOffStatusPolling()
{
    auto erste = _checkStatus();
    Q_UNUSED(erste);
    if (m_z.activated || m_z.withdrawn || m_z.leaving)
        return;
    if (!m_takt) {
        m_takt = new Zeitgeber(this);
        // A plain periodic timer: it goes on while the program is in the background.
        connect(m_takt, &Zeitgeber::timeout, this, [this] {
            auto t = _checkStatus();
            Q_UNUSED(t);
        });
    }
    m_takt->setIntervall(pollIntervallMs);
    m_takt->start();
}

void WizardFinalSteuerung::stoppen()
{
    if (m_takt)
        m_takt->stop();
}

QCoro::Task<> WizardFinalSteuerung::_checkStatus()
{
    QPointer<WizardFinalSteuerung> self(this);
    auto fragen = m_dienst.checkUserStatus();
    const std::optional<WizardStatusProbe> probe = co_await fragen;
    if (!self || !probe)
        co_return;
    // Checks may overlap: each replaces the list whole, the last answer wins.
    m_z.stufen = probe->stufen;
    if (probe->status)
        m_z.accountStatus = *probe->status;
    if (probe->isActive)
        m_z.activated = true;
    emit geaendert();
    if (self && m_z.activated)
        stoppen();
}

QCoro::Task<> WizardFinalSteuerung::_loadUserData()
{
    QPointer<WizardFinalSteuerung> self(this);
    auto holen = m_dienst.getState();
    const std::optional<WizardEntwurf> entwurf = co_await holen;
    if (!self)
        co_return;
    m_z.draftData = entwurf ? entwurf->data : QVariantMap();
    emit geaendert();
}

QCoro::Task<> WizardFinalSteuerung::_leaveToMenu()
{
    stoppen();
    m_dienst.suppressAutoResume();
    m_z.leaving = true;
    emit geaendert();
    // After the rebuild, so that the route's guard lets the page go.
    QTimer::singleShot(0, this, [this] { emit verlassen(); });
    co_return;
}

QCoro::Task<> WizardFinalSteuerung::_withdraw()
{
    if (m_z.withdrawing)
        co_return;
    QPointer<WizardFinalSteuerung> self(this);
    m_z.withdrawing = true;
    emit geaendert();
    auto senden = m_dienst.withdrawRequest();
    const WizardWithdrawOutcome ausgang = co_await senden;
    if (!self)
        co_return;
    if (ausgang == WizardWithdrawOutcome::failed) {
        m_z.withdrawing = false;
        emit geaendert();
        emit speichernFehlgeschlagen();
        co_return;
    }
    stoppen();
    auto vergessen = m_dienst.resetLocal();
    co_await vergessen;
    if (!self)
        co_return;
    // withdrawing stays set: the buttons stay off until the page is gone.
    m_z.withdrawn = true;
    emit geaendert();
    QTimer::singleShot(0, this, [this] { emit zurueckgezogen(); });
}

void WizardFinalSteuerung::setCorrecting(bool ja)
{
    if (m_z.correcting == ja)
        return;
    m_z.correcting = ja;
    emit geaendert();
}

void WizardFinalSteuerung::umschalten(int stufe)
{
    if (m_z.expandedStufe == stufe)
        m_z.expandedStufe.reset();
    else
        m_z.expandedStufe = stufe;
    emit geaendert();
}

QList<WizardStufeStatus> WizardFinalSteuerung::_rejectedStufen() const
{
    QList<WizardStufeStatus> r;
    for (const WizardStufeStatus& s : m_z.stufen)
        if (s.isRejected())
            r << s;
    return r;
}

int WizardFinalSteuerung::_geprueftCount() const
{
    return int(std::count_if(m_z.stufen.begin(), m_z.stufen.end(),
                             [](const WizardStufeStatus& s) { return s.isFullyApproved(); }));
}

WizardFinalSteuerung::KartenFall WizardFinalSteuerung::kartenFall() const
{
    if (!_rejectedStufen().isEmpty())
        return KartenFall::abgelehnt;
    if (m_z.activated)
        return KartenFall::aktiviert;
    return KartenFall::pruefung;
}

bool WizardFinalSteuerung::zeigtVerifizierung() const
{
    return m_z.accountStatus == QLatin1String("verifizierung") && !m_z.activated;
}

const WizardStufeStatus* WizardFinalSteuerung::stufe(int n) const
{
    for (const WizardStufeStatus& s : m_z.stufen)
        if (s.stufe == n)
            return &s;
    return nullptr;
}

std::optional<QString> WizardFinalSteuerung::_derivedEmailFromMnr() const
{
    return vereinsMailAusMitgliedsnummer(m_result.mitgliedernummer);
}

QList<WizardFinalSteuerung::NotizZeile> WizardFinalSteuerung::_parseNotiz(const QString& notiz)
{
    static const QRegularExpression muster(QStringLiteral("^\\s*([^:]+?):\\s*(.+?)\\s*$"));
    QList<NotizZeile> zeilen;
    for (const QString& roh : notiz.split(QLatin1Char('\n'))) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty())
            continue;
        const QRegularExpressionMatch m = muster.match(zeile);
        if (m.hasMatch()) {
            const QString label = m.captured(1).trimmed();
            const QString grund = m.captured(2).trimmed();
            if (!label.isEmpty() && !grund.isEmpty()) {
                zeilen.append({label, grund});
                continue;
            }
        }
        zeilen.append({QString(), zeile});
    }
    return zeilen;
}

QList<WizardFinalSteuerung::VorschauEintrag>
WizardFinalSteuerung::_previewEntriesFor(int n, const QVariantMap& data, const QList<WizardStufeStatus>& stufen,
                                         const std::optional<QString>& vereinsMail, const AppLocalizations& l)
{
    QList<VorschauEintrag> e;
    if (data.isEmpty() && n <= 5)
        return e;
    const auto t = [&data](const char* key) { return antragText(data, key); };
    const auto wahlweise = [&e](const QString& label, const QString& wert) {
        if (!wert.isEmpty())
            e.append({label, wert});
    };
    switch (n) {
    case 1:
        e.append({l.firstNameLabel(), t(wizardFeld::vorname)});
        wahlweise(l.wizardStufe1aVorname2Label(), t(wizardFeld::vorname2));
        wahlweise(l.wizardStufe1aVorname3Label(), t(wizardFeld::vorname3));
        e.append({l.wizardStufe1aNachnameLabel(), t(wizardFeld::nachname)});
        wahlweise(l.wizardStufe1aGeburtsnameLabel(), t(wizardFeld::geburtsname));
        e.append({l.wizardStufe1bGeburtsdatumLabel(), _fmtBirthdate(t(wizardFeld::geburtsdatum))});
        e.append({l.wizardStufe1bGeburtsortLabel(), t(wizardFeld::geburtsort)});
        e.append({l.wizardStufe1cGeschlechtLabel(), geschlechtAnzeige(t(wizardFeld::geschlecht), l)});
        e.append({l.wizardStufe1cFamilienstandLabel(), familienstandAnzeige(t(wizardFeld::familienstand), l)});
        e.append({l.wizardStufe1dStaatLabel(), t(wizardFeld::staatsangehoerigkeit)});
        e.append({l.wizardStufe1dAufenthaltLabel(), aufenthaltAnzeige(t(wizardFeld::aufenthaltsstatus), l)});
        e.append({l.wizardStufe1dMutterspracheLabel(), t(wizardFeld::muttersprache)});
        e.append({l.wizardStufe1eStrasseLabel(), antragVerbunden(t(wizardFeld::strasse), t(wizardFeld::hausnummer))});
        e.append({l.wizardStufe1ePlzLabel(), antragVerbunden(t(wizardFeld::plz), t(wizardFeld::ort))});
        e.append({l.wizardStufe1eLandLabel(), t(wizardFeld::land)});
        e.append({l.wizardStufe1fTelefonLabel(), t(wizardFeld::telefonMobil)});
        wahlweise(l.wizardStufe1fFestnetzLabel(), t(wizardFeld::telefonFix));
        e.append({l.wizardStufe1fEmailLabel(), vereinsMail.value_or(t(wizardFeld::email))});
        break;
    case 2:
        e.append({l.wizardStufe2Title(), mitgliedsartAnzeige(t(wizardFeld::mitgliedsart), l)});
        break;
    case 3:
        e.append({l.wizardStufe3Title(), finanzielleSituationAnzeige(t(wizardFeld::finanzielleSituation), l)});
        break;
    case 4: {
        const QString f = t(wizardFeld::finanzielleSituation);
        if (!zahlungswegEntfaellt(f)) {
            // Fixed German labels, as the board's forms name them.
            e.append({QStringLiteral("Zahlungsmethode"), zahlungsmethodeAnzeige(t(wizardFeld::zahlungsmethode), l)});
            e.append({QStringLiteral("Zahlungstag"), t(wizardFeld::zahlungstag)});
        } else {
            e.append({l.wizardStufe4Title(),
                      istBeitragsfreiMinderjaehrig(f) ? l.finanzMinderjaehrig() : l.ermaessigungBeantragtTitel()});
        }
        break;
    }
    case 5: {
        const QString o = t(wizardFeld::beginnOption);
        const QString d = t(wizardFeld::beginnDatum);
        QString wert = _mitgliedschaftsbeginnLabel(o, l);
        if (o == QLatin1String("anderes_datum") && !d.isEmpty())
            wert += QStringLiteral(" (") + _fmtBirthdate(d) + QLatin1Char(')');
        e.append({l.wizardStufe5Title(), wert});
        break;
    }
    case 6:
    case 7:
    case 8: {
        QString wert = QStringLiteral("—");
        for (const WizardStufeStatus& s : stufen) {
            if (s.stufe != n)
                continue;
            if (s.ausgefuelltAm)
                wert = _fmtDateTime(*s.ausgefuelltAm);
            break;
        }
        e.append({l.wizardFinalStufeReadAt(), wert});
        break;
    }
    default:
        break;
    }
    return e;
}

QList<WizardFinalSteuerung::VorschauEintrag>
WizardFinalSteuerung::_previewEntriesFor(int n, const AppLocalizations& l10n) const
{
    return _previewEntriesFor(n, m_z.draftData, m_z.stufen, _derivedEmailFromMnr(), l10n);
}

QString WizardFinalSteuerung::_fmtDateTime(const QDateTime& zeit)
{
    return zeit.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString WizardFinalSteuerung::_fmtBirthdate(const QString& text)
{
    if (text.isEmpty())
        return text;
    // An ISO 8601 date, with or without a time after it.
    static const QRegularExpression iso(QStringLiteral("^([+-]?\\d{4,6})-(\\d{2})-(\\d{2})(?:[T ].*)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return text;
    const QDate tag(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!tag.isValid())
        return text;
    return QStringLiteral("%1.%2.%3")
        .arg(tag.day(), 2, 10, QLatin1Char('0'))
        .arg(tag.month(), 2, 10, QLatin1Char('0'))
        .arg(tag.year());
}

QString WizardFinalSteuerung::_mitgliedschaftsbeginnLabel(const QString& option, const AppLocalizations& l)
{
    if (option == QLatin1String("ab_verifizierung"))
        return l.wizardFinalStufeBeginAtVerification();
    if (option == QLatin1String("gruendungsdatum"))
        return l.wizardFinalStufeBeginAtFoundation();
    if (option == QLatin1String("anderes_datum"))
        return l.wizardFinalStufeBeginAtCustom();
    return option;
}

QString WizardFinalSteuerung::_stufeTitle(int n, const AppLocalizations& l)
{
    switch (n) {
    case 1:
        return l.wizardStufe1aTitle();
    case 2:
        return l.wizardStufe2Title();
    case 3:
        return l.wizardStufe3Title();
    case 4:
        return l.wizardStufe4Title();
    case 5:
        return l.wizardStufe5Title();
    // The documents keep their German names in every language.
    case 6:
        return QStringLiteral("Satzung");
    case 7:
        return QStringLiteral("Datenschutzerklärung");
    case 8:
        return QStringLiteral("Widerrufsbelehrung");
    default:
        return QStringLiteral("Stufe ") + QString::number(n);
    }
}

} // namespace norvana
