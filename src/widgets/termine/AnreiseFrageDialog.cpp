#include "widgets/termine/AnreiseFrageDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "utils/StartFarben.h"
#include "utils/Zeitgeber.h"
#include "widgets/termine/AnreiseTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace norvana {

namespace {

// One of the question's own texts ("titel", "danke" ...).
std::optional<QString> afText(const AnreiseLinkFrage& f, const char* name)
{
    return f.text(QString::fromLatin1(name));
}

bool afOffen(const std::optional<AnreiseWahlStand>& s)
{
    return s && s->offen;
}

} // namespace

AnreiseFrageDialog::AnreiseFrageDialog(QList<AnreiseLinkFrage> fragen, QWidget* parent)
    : NachfrageRahmen(parent), m_fragen(std::move(fragen))
{
    setObjectName(QStringLiteral("anreise-frage-fenster"));
    inhalt()->setContentsMargins(16, 24, 16, 24);
    inhalt()->setSpacing(0);
    _setzen(m_fragen.value(0));
}

bool AnreiseFrageDialog::waehlenErlaubt() const
{
    return !m_sendet && !m_dankeZeigen && m_frage.aenderbar;
}

bool AnreiseFrageDialog::zweiSchritte() const
{
    return m_mitTreffpunkt && m_frage.wie.has_value();
}

bool AnreiseFrageDialog::_tpErledigt() const
{
    return !m_mitTreffpunkt || m_tpFest || !afOffen(m_frage.treffpunkt);
}

void AnreiseFrageDialog::_setzen(AnreiseLinkFrage frage)
{
    m_frage = std::move(frage);
    m_mitTreffpunkt = afOffen(m_frage.treffpunkt);
    m_tpFest = false;
    m_fehler = false;
    m_dankeZeigen = false;
    m_sendet.reset();
    aufbauen();
}

QCoro::Task<> AnreiseFrageDialog::_waehlen(std::optional<QString> treffpunkt, std::optional<QString> wie)
{
    if (m_sendet || m_dankeZeigen)
        co_return;
    QPointer<AnreiseFrageDialog> self(this);
    m_sendet = treffpunkt ? treffpunkt : wie;
    m_fehler = false;
    aufbauen();
    AnreiseLinkErgebnis<AnreiseLinkFrage> e;
    try {
        auto senden = Dienste::hole<TerminService>().anreiseLinkAntworten(m_frage.terminId, treffpunkt, wie);
        e = co_await senden;
    } catch (...) {
        e = {};
    }
    if (!self)
        co_return;
    if (e.wert) {
        anreiseBeantwortet().erhoehen();
        m_frage = *e.wert;
        m_sendet.reset();
        aufbauen();
        if (!afOffen(m_frage.treffpunkt) && !afOffen(m_frage.wie)) {
            auto danke = _danke();
            co_await danke;
        }
    } else if (e.status == 409 && e.fehler == QStringLiteral("fest") && treffpunkt) {
        m_tpFest = true;
        m_sendet.reset();
        aufbauen();
        if (!m_frage.wie) {
            auto danke = _danke();
            co_await danke;
        }
    } else if (e.status == 200 || e.status == 404 || e.status == 409) {
        anreiseBeantwortet().erhoehen();
        _weiter();
    } else {
        m_sendet.reset();
        m_fehler = true;
        aufbauen();
    }
}

QCoro::Task<> AnreiseFrageDialog::_danke()
{
    QPointer<AnreiseFrageDialog> self(this);
    m_dankeZeigen = true;
    aufbauen();
    _nachOben();
    auto warten = Zeitgeber::warten(dankeMs);
    co_await warten;
    if (self)
        _weiter();
}

void AnreiseFrageDialog::_weiter()
{
    if (m_index + 1 < m_fragen.size()) {
        ++m_index;
        _setzen(m_fragen[m_index]);
        _nachOben();
        return;
    }
    if (auto* meldungen = Dienste::vorhanden<NotificationService>()) {
        auto entfernen = meldungen->anreiseMeldungEntfernen();
        Q_UNUSED(entfernen)
    }
    Navigator::schliessen(this);
}

void AnreiseFrageDialog::_nachOben()
{
    auto* rolle = findChild<QScrollArea*>();
    if (!rolle)
        return;
    QScrollBar* leiste = rolle->verticalScrollBar();
    const int von = leiste->value();
    if (von <= 0)
        return;
    QPointer<QScrollBar> ziel(leiste);
    Animation::starten(leiste, nachObenMs, QEasingCurve::OutCubic, [ziel, von](double t) {
        if (ziel)
            ziel->setValue(int(von * (1.0 - t)));
    });
}

void AnreiseFrageDialog::changeEvent(QEvent* e)
{
    NachfrageRahmen::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aufbauen();
}

void AnreiseFrageDialog::aufbauen()
{
    if (m_spalte) {
        m_spalte->hide();
        m_spalte->setParent(nullptr);
        m_spalte->deleteLater();
    }
    const AnreiseLinkFrage& f = m_frage;
    setLayoutDirection(anreiseRichtung(f.sprache));
    m_spalte = new QWidget(this);
    m_spalte->setObjectName(QStringLiteral("anreise-frage-") + QString::number(f.terminId));
    auto* l = new QVBoxLayout(m_spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString titel = afText(f, "titel").value_or(afText(f, "titel_wie").value_or(QString()));
    l->addWidget(anreiseKopf(m_spalte, titel));
    if (m_dankeZeigen) {
        if (const std::optional<QString> danke = afText(f, "danke")) {
            l->addSpacing(8);
            auto* box = new AnreiseFlaeche(&StartFarben::okFill, {}, 12, m_spalte);
            box->setObjectName(QStringLiteral("anreise-danke"));
            auto* b = new QVBoxLayout(box);
            b->setContentsMargins(12, 10, 12, 2);
            b->addWidget(anreiseZeile(box, QStringLiteral("check_circle"), *danke, true, &StartFarben::okText));
            l->addWidget(box);
        }
    }
    l->addSpacing(8);
    l->addWidget(anreiseTerminKasten(
        m_spalte, {f.titel, f.terminDate, f.wann, f.ort, f.kind, afText(f, "kind"), afText(f, "begleitung")}));
    if (!m_mitTreffpunkt && f.treffen) {
        l->addSpacing(12);
        l->addWidget(anreiseZeile(m_spalte, QStringLiteral("schedule"), *f.treffen, true));
    }
    const bool zwei = zweiSchritte();
    const auto stufenTitel = [&](const char* schluessel) -> std::optional<QString> {
        std::optional<QString> t = f.text(QString::fromLatin1(schluessel));
        if (t && *t == titel)
            return std::nullopt;
        return t;
    };
    const auto knoepfe = [&](const AnreiseWahlStand& stand, const QString& vorn, bool istTreffpunkt) {
        for (const AnreiseWahl& w : stand.optionen) {
            std::function<void()> aktion;
            if (waehlenErlaubt() && stand.offen)
                aktion = [this, wort = w.wert, istTreffpunkt] {
                    auto waehlen = istTreffpunkt ? _waehlen(wort, std::nullopt) : _waehlen(std::nullopt, wort);
                    Q_UNUSED(waehlen)
                };
            auto* k =
                new AnreiseWahlKnopf(w, stand.gewaehlt == w.wert, m_sendet == w.wert, std::move(aktion), m_spalte);
            k->setObjectName(vorn + w.wert);
            l->addWidget(k);
            l->addSpacing(8);
        }
    };
    if (m_mitTreffpunkt && f.treffpunkt) {
        anreiseSchrittKopf(l, m_spalte, zwei ? afText(f, "schritt1") : std::nullopt, stufenTitel("titel_tp"));
        if (m_tpFest || f.treffpunkt->fest)
            l->addWidget(
                anreiseLeise(m_spalte, afText(f, "tp_fest").value_or(QString()), QStringLiteral("anreise-tp-fest")));
        else
            knoepfe(*f.treffpunkt, QStringLiteral("anreise-tp-"), true);
        if (!f.treffpunkt->offen && f.treffen)
            l->addWidget(anreiseZeile(m_spalte, QStringLiteral("schedule"), *f.treffen, true));
    }
    if (f.wie && _tpErledigt()) {
        anreiseSchrittKopf(l, m_spalte, zwei ? afText(f, "schritt2") : std::nullopt, stufenTitel("titel_wie"));
        knoepfe(*f.wie, QStringLiteral("anreise-wie-"), false);
        if (f.wie->vorgewaehlt && f.wie->offen)
            if (const std::optional<QString> vorwahl = afText(f, "vorwahl"))
                l->addWidget(anreiseLeise(m_spalte, *vorwahl));
        if (const std::optional<QString> spaeter = afText(f, "spaeter"))
            l->addWidget(anreiseLeise(m_spalte, *spaeter, QStringLiteral("anreise-spaeter")));
    }
    if (m_fehler)
        l->addWidget(anreiseZeile(m_spalte, QStringLiteral("error_outline"),
                                  AppLocalizations::get(this).errorConnection(), false, &StartFarben::warnText,
                                  QStringLiteral("anreise-fehler")));
    inhalt()->addWidget(m_spalte);
    m_spalte->show();
    hoeheNeu();
}

} // namespace norvana
