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
    return !_sendet && !_dankeZeigen && _frage.aenderbar;
}

bool AnreiseFrageDialog::zweiSchritte() const
{
    return _mitTreffpunkt && _frage.wie.has_value();
}

bool AnreiseFrageDialog::_tpErledigt() const
{
    return !_mitTreffpunkt || _tpFest || !afOffen(_frage.treffpunkt);
}

void AnreiseFrageDialog::_setzen(AnreiseLinkFrage frage)
{
    _frage = std::move(frage);
    _mitTreffpunkt = afOffen(_frage.treffpunkt);
    _tpFest = false;
    _fehler = false;
    _dankeZeigen = false;
    _sendet.reset();
    aufbauen();
}

QCoro::Task<> AnreiseFrageDialog::_waehlen(std::optional<QString> treffpunkt, std::optional<QString> wie)
{
    if (_sendet || _dankeZeigen)
        co_return;
    QPointer<AnreiseFrageDialog> self(this);
    _sendet = treffpunkt ? treffpunkt : wie;
    _fehler = false;
    aufbauen();
    AnreiseLinkErgebnis<AnreiseLinkFrage> e;
    try {
        auto senden = Dienste::hole<TerminService>().anreiseLinkAntworten(_frage.terminId, treffpunkt, wie);
        e = co_await senden;
    } catch (...) {
        e = {};
    }
    if (!self)
        co_return;
    if (e.wert) {
        anreiseBeantwortet().erhoehen();
        _frage = *e.wert;
        _sendet.reset();
        aufbauen();
        if (!afOffen(_frage.treffpunkt) && !afOffen(_frage.wie)) {
            auto danke = _danke();
            co_await danke;
        }
    } else if (e.status == 409 && e.fehler == QStringLiteral("fest") && treffpunkt) {
        _tpFest = true;
        _sendet.reset();
        aufbauen();
        if (!_frage.wie) {
            auto danke = _danke();
            co_await danke;
        }
    } else if (e.status == 200 || e.status == 404 || e.status == 409) {
        anreiseBeantwortet().erhoehen();
        _weiter();
    } else {
        _sendet.reset();
        _fehler = true;
        aufbauen();
    }
}

QCoro::Task<> AnreiseFrageDialog::_danke()
{
    QPointer<AnreiseFrageDialog> self(this);
    _dankeZeigen = true;
    aufbauen();
    _nachOben();
    auto warten = Zeitgeber::warten(dankeMs);
    co_await warten;
    if (self)
        _weiter();
}

void AnreiseFrageDialog::_weiter()
{
    if (_index + 1 < m_fragen.size()) {
        ++_index;
        _setzen(m_fragen[_index]);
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
    const AnreiseLinkFrage& f = _frage;
    setLayoutDirection(anreiseRichtung(f.sprache));
    m_spalte = new QWidget(this);
    m_spalte->setObjectName(QStringLiteral("anreise-frage-") + QString::number(f.terminId));
    auto* l = new QVBoxLayout(m_spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString titel = afText(f, "titel").value_or(afText(f, "titel_wie").value_or(QString()));
    l->addWidget(anreiseKopf(m_spalte, titel));
    if (_dankeZeigen) {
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
    if (!_mitTreffpunkt && f.treffen) {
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
            auto* k = new AnreiseWahlKnopf(w, stand.gewaehlt == w.wert, _sendet == w.wert, std::move(aktion), m_spalte);
            k->setObjectName(vorn + w.wert);
            l->addWidget(k);
            l->addSpacing(8);
        }
    };
    if (_mitTreffpunkt && f.treffpunkt) {
        anreiseSchrittKopf(l, m_spalte, zwei ? afText(f, "schritt1") : std::nullopt, stufenTitel("titel_tp"));
        if (_tpFest || f.treffpunkt->fest)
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
    if (_fehler)
        l->addWidget(anreiseZeile(m_spalte, QStringLiteral("error_outline"),
                                  AppLocalizations::get(this).errorConnection(), false, &StartFarben::warnText,
                                  QStringLiteral("anreise-fehler")));
    inhalt()->addWidget(m_spalte);
    m_spalte->show();
    hoeheNeu();
}

} // namespace norvana
