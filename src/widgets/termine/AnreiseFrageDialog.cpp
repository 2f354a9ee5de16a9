#include "widgets/termine/AnreiseFrageDialog.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "utils/StartFarben.h"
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

} // namespace

AnreiseFrageDialog::AnreiseFrageDialog(QList<AnreiseLinkFrage> fragen, QWidget* parent)
    : NachfrageRahmen(parent), m_steuerung(new AnreiseFrageSteuerung(std::move(fragen), nullptr, this))
{
    setObjectName(QStringLiteral("anreise-frage-fenster"));
    inhalt()->setContentsMargins(16, 24, 16, 24);
    inhalt()->setSpacing(0);
    connect(m_steuerung, &AnreiseFrageSteuerung::geaendert, this, &AnreiseFrageDialog::aufbauen);
    connect(m_steuerung, &AnreiseFrageSteuerung::nachOben, this, &AnreiseFrageDialog::_nachOben);
    connect(m_steuerung, &AnreiseFrageSteuerung::erledigt, this, [this] { Navigator::schliessen(this); });
    aufbauen();
}

void AnreiseFrageDialog::_setzen(AnreiseLinkFrage frage)
{
    m_steuerung->setzen(std::move(frage));
}

QCoro::Task<> AnreiseFrageDialog::_waehlen(std::optional<QString> treffpunkt, std::optional<QString> wie)
{
    return m_steuerung->waehlen(std::move(treffpunkt), std::move(wie));
}

QCoro::Task<> AnreiseFrageDialog::_danke()
{
    return m_steuerung->danke();
}

void AnreiseFrageDialog::_weiter()
{
    m_steuerung->weiter();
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
    const AnreiseFrageSteuerung& z = *m_steuerung;
    const AnreiseLinkFrage& f = z.frage();
    setLayoutDirection(anreiseRichtung(f.sprache));
    m_spalte = new QWidget(this);
    m_spalte->setObjectName(QStringLiteral("anreise-frage-") + QString::number(f.terminId));
    auto* l = new QVBoxLayout(m_spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString titel = afText(f, "titel").value_or(afText(f, "titel_wie").value_or(QString()));
    l->addWidget(anreiseKopf(m_spalte, titel));
    if (z.dankeZeigen()) {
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
    if (!z.mitTreffpunkt() && f.treffen) {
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
                    if (istTreffpunkt)
                        m_steuerung->losschicken(wort, std::nullopt);
                    else
                        m_steuerung->losschicken(std::nullopt, wort);
                };
            auto* k =
                new AnreiseWahlKnopf(w, stand.gewaehlt == w.wert, z.sendet() == w.wert, std::move(aktion), m_spalte);
            k->setObjectName(vorn + w.wert);
            l->addWidget(k);
            l->addSpacing(8);
        }
    };
    if (z.mitTreffpunkt() && f.treffpunkt) {
        anreiseSchrittKopf(l, m_spalte, zwei ? afText(f, "schritt1") : std::nullopt, stufenTitel("titel_tp"));
        if (z.tpFest() || f.treffpunkt->fest)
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
    if (z.fehler())
        l->addWidget(anreiseZeile(m_spalte, QStringLiteral("error_outline"),
                                  AppLocalizations::get(this).errorConnection(), false, &StartFarben::warnText,
                                  QStringLiteral("anreise-fehler")));
    inhalt()->addWidget(m_spalte);
    m_spalte->show();
    hoeheNeu();
}

} // namespace norvana
