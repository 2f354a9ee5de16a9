#include "screens/anfrage/HmFolgeScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "services/anfrage/HmRezept.h"
#include "services/anfrage/HmTexte.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabenText.h"
#include "widgets/anfrage/HmFolgeTeile.h"

#include <QHBoxLayout>

namespace norvana {

namespace {

HmFolge hmVon(const MitgliedAufgabe& a)
{
    return a.hm.value_or(HmFolge::standard());
}

} // namespace

HmFolgeScreen::HmFolgeScreen(AnfrageSteuerung* steuerung, QWidget* parent)
    : AnfrageScreen(steuerung, QStringLiteral("hm-"), hmKopfText(AppLocalizations::get(), hmVon(steuerung->aufgabe())),
                    parent),
      m_rezept(new HmRezeptSteuerung(steuerung))
{
    const MitgliedAufgabe& aufgabe = steuerung->aufgabe();
    // The platform's own word for closing, not the catalogue's.
    setSchliessenTipp(AppLocalizations::get().closeButtonTooltip());
    if (aufgabe.hm) {
        m_wofuer = aufgabe.hm->begleitungArt;
        m_wann = aufgabe.hm->tageszeiten;
    }
    aktualisieren();
}

QCoro::Task<std::optional<bool>> HmFolgeScreen::oeffnen(QWidget* kontext, AnfrageSteuerung* steuerung)
{
    Navigator* n = Navigator::von(kontext);
    if (!n) {
        delete steuerung;
        co_return std::nullopt;
    }
    const Route route = steuerung->aufgabe().hmFrageOffen() ? Route::vollbildDialog() : Route::seite();
    auto t = zeigen(n, new HmFolgeScreen(steuerung), route);
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void HmFolgeScreen::eintragen()
{
    AufgabeArten::Art art;
    art.oeffnen = [](QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe a) {
        return HmFolgeScreen::oeffnen(kontext, dienst.anfrageSteuerung(Anfrageart::hm, std::move(a)));
    };
    art.karte = [](const MitgliedAufgabe& a, std::function<void()> tippen) -> QWidget* {
        return new HmAufgabeKarte(a, std::move(tippen));
    };
    art.startKarte = [](const MitgliedAufgabe& a, std::function<void()> tippen) -> QWidget* {
        return new HmStartKarte(a, std::move(tippen));
    };
    AufgabeArten::setzen(QStringLiteral("hm_folge"), std::move(art));
}

HmFolge HmFolgeScreen::_h() const
{
    return hmVon(aufgabe());
}

bool HmFolgeScreen::_frageOffen() const
{
    return aufgabe().hmFrageOffen() && !m_zeigeZeit;
}

QString HmFolgeScreen::_schluessel() const
{
    if (m_zeigeZeit)
        return QStringLiteral("zeit");
    const HmFolge h = _h();
    if (const auto code = h.frage())
        return *code;
    if (aufgabeCodeIn(h.status, {"selbst", "keine_antwort", "kein_rezept", "beendet"}))
        return h.status;
    return QStringLiteral("stand");
}

std::optional<int> HmFolgeScreen::_frageNummer(const QString& code) const
{
    return hmFrageNummer(code);
}

QString HmFolgeScreen::_frageNrText(int nummer) const
{
    return QString::number(nummer) + QStringLiteral("/4");
}

QString HmFolgeScreen::_frageText(const QString& code) const
{
    return hmFrageText(AppLocalizations::get(), _h(), code);
}

QWidget* HmFolgeScreen::_kindBand() const
{
    if (const auto name = _h().fuerName)
        return new HmFuerKindBand(*name, false);
    return nullptr;
}

bool HmFolgeScreen::_nachAntwort(const QString& schritt, const AufgabeEingaben& felder)
{
    const MitgliedAufgabe& neu = aufgabe();
    const QString status = neu.hm ? neu.hm->status : QString();
    const bool nein = felder.textVon("antwort") == QStringLiteral("nein");
    const bool zeit = schritt == QLatin1String("f3a") && !neu.hmFrageOffen() && neu.hm
                      && hmZeitSatz(AppLocalizations::get(), neu.hm->dienstzeit).has_value();
    const bool f1 = schritt == QLatin1String("f1") && nein && status == QLatin1String("selbst");
    const bool f4 = schritt == QLatin1String("f4") && nein && status == QLatin1String("kein_rezept");
    const bool anders = zeit != m_zeigeZeit || f1 != m_neinBeiF1 || f4 != m_neinBeiF4;
    m_zeigeZeit = zeit;
    m_neinBeiF1 = f1;
    m_neinBeiF4 = f4;
    return anders;
}

QList<std::pair<QString, QString>> HmFolgeScreen::_wofuerOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("dolmetschen"), t.hmfDolmetschen()}, {QStringLiteral("weg"), t.hmfWeg()}};
}

QList<std::pair<QString, QString>> HmFolgeScreen::_wannOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("vormittags"), t.hmfVormittags()},
            {QStringLiteral("nachmittags"), t.hmfNachmittags()},
            {QStringLiteral("abends"), t.hmfAbends()}};
}

QWidget* HmFolgeScreen::_hmAbzeichen(const QString& icon, AufgabeTon farbe, AufgabeTon hintergrund) const
{
    // Always at the start of the line.
    auto* rahmen = new QWidget;
    auto* l = new QHBoxLayout(rahmen);
    l->setContentsMargins(0, 0, 0, 0);
    auto* a = new AufgabeAbzeichen(icon, farbe, hintergrund);
    a->setObjectName(QStringLiteral("hm-abzeichen-") + icon);
    l->addWidget(a);
    l->addStretch(1);
    return rahmen;
}

QList<QWidget*> HmFolgeScreen::_inhalt(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    const HmFolge h = _h();
    const QString bereich = hmBereichText(t, h);
    const auto rosa = [this](const QString& icon) {
        return _hmAbzeichen(icon, &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche);
    };
    const auto gruen = [this](const QString& icon) {
        return _hmAbzeichen(icon, &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    };
    const auto grau = [this](const QString& icon) {
        return _hmAbzeichen(icon, &AufgabeFarben::textLeise, &AufgabeFarben::grauFlaeche);
    };

    if (schluessel == QLatin1String("f1")) {
        QList<QWidget*> teile;
        if (const auto rest = h.verordnung.rest)
            teile << _satz(*rest < 1 ? t.hmfF1RestNull(bereich) : t.hmfF1Rest(bereich, int(*rest)), true,
                           QStringLiteral("hm-f1-rest"));
        teile << _satz(h.arztName ? t.hmfF1Arzt(*h.arztName) : t.hmfF1ArztOhne(), false, QStringLiteral("hm-f1-arzt"));
        auto* karte = new AufgabeKarte(teile);
        karte->setObjectName(QStringLiteral("hm-f1-karte"));
        return {rosa(QStringLiteral("receipt_long")), karte, _frage(schluessel)};
    }
    if (schluessel == QLatin1String("f2"))
        return {rosa(QStringLiteral("group")), _frage(schluessel)};
    if (schluessel == QLatin1String("f3a"))
        return QList<QWidget*>{_frage(schluessel)} + _kaestchen(schluessel, _wofuerOptionen(), m_wofuer, t.hmfBeides());
    if (schluessel == QLatin1String("f3b"))
        return QList<QWidget*>{_frage(schluessel)} + _kaestchen(schluessel, _wannOptionen(), m_wann, t.hmfMehrere());
    if (schluessel == QLatin1String("f4")) {
        QList<QWidget*> teile{rosa(QStringLiteral("receipt_long"))};
        if (h.termin) {
            QString zeit = hmTerminZeitText(t, *h.termin);
            if (h.arztName)
                zeit += QStringLiteral(" · ") + *h.arztName;
            auto* leise = new AufgabeLeise(zeit);
            leise->setObjectName(QStringLiteral("hm-f4-termin"));
            teile << leise;
        }
        teile << _frage(schluessel);
        return teile;
    }
    if (schluessel == QLatin1String("f5"))
        return {rosa(QStringLiteral("photo_camera")), _frage(schluessel)};
    if (schluessel == QLatin1String("zeit")) {
        auto* karte = new AufgabeKarte(
            {_satz(hmZeitSatz(t, h.dienstzeit).value_or(QString()), true, QStringLiteral("hm-zeit-satz"))});
        karte->setObjectName(QStringLiteral("hm-zeit-karte"));
        return {gruen(QStringLiteral("check")), karte};
    }
    if (schluessel == QLatin1String("selbst"))
        return {rosa(QStringLiteral("favorite")), _titel(m_neinBeiF1 ? t.hmfF1NeinDank() : t.hmfSelbst())};
    if (schluessel == QLatin1String("keine_antwort"))
        return {grau(QStringLiteral("event_busy")), _titel(t.hmfKeineAntwort())};
    if (schluessel == QLatin1String("kein_rezept"))
        return {gruen(QStringLiteral("check")), _titel(m_neinBeiF4 ? t.hmfF4NeinDank() : t.hmfBeendet())};
    if (schluessel == QLatin1String("beendet"))
        return {grau(QStringLiteral("pause")), _titel(t.hmfBeendet())};
    return _stand();
}

QList<QWidget*> HmFolgeScreen::_stand()
{
    const AppLocalizations& t = AppLocalizations::get();
    const HmFolge h = _h();
    QList<QWidget*> teile;
    if (h.status == QLatin1String("erledigt")) {
        teile << _hmAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche)
              << _titel(hmErgebnisSatz(t, aufgabe()).value_or(t.hmfErledigt()));
    } else if (h.status == QLatin1String("rezept_da")) {
        teile << _hmAbzeichen(QStringLiteral("receipt_long"), &AufgabeFarben::orange, &AufgabeFarben::orangeFlaeche)
              << _titel(t.hmfF5Dank());
    } else if (h.termin) {
        teile << _hmAbzeichen(QStringLiteral("event_available"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche)
              << _titel(t.hmfTerminTitel());
    } else {
        teile << _hmAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche)
              << _titel(t.hmfEndeTitel());
    }
    if (HmStand::zeigt(aufgabe())) {
        auto* karte = new AufgabeKarte({new HmStand(aufgabe(), false, false)});
        karte->setObjectName(QStringLiteral("hm-stand-karte"));
        teile << karte;
    }
    return teile;
}

QList<QWidget*> HmFolgeScreen::_knoepfe(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    if (aufgabeCodeIn(schluessel, {"f1", "f2", "f4"}))
        return {_jaNein(schluessel, QStringLiteral("hm-") + schluessel + QStringLiteral("-ja"),
                        QStringLiteral("hm-") + schluessel + QStringLiteral("-nein"), t.hmfJa(), t.hmfNein())};
    if (aufgabeCodeIn(schluessel, {"f3a", "f3b"})) {
        const bool wofuer = schluessel == QLatin1String("f3a");
        AufgabeKnopf* k =
            _kaestchenKnopf(schluessel, wofuer ? QStringLiteral("begleitung_art") : QStringLiteral("tageszeiten"),
                            t.hmfSenden(), wofuer ? _wofuerOptionen() : _wannOptionen(), wofuer ? m_wofuer : m_wann);
        k->setObjectName(QStringLiteral("hm-") + schluessel + QStringLiteral("-senden"));
        return {k};
    }
    if (schluessel == QLatin1String("f5")) {
        const std::optional<QString>& laedt = m_rezept->laedtHoch();
        std::function<void()> waehlen;
        if (!laedt)
            waehlen = [this] { _rezept(); };
        auto* k = new AufgabeKnopf(t.hmfF5Datei(), waehlen, true, laedt == QStringLiteral("datei"));
        k->setObjectName(QStringLiteral("hm-f5-datei"));
        return {k};
    }
    if (schluessel == QLatin1String("zeit")) {
        auto* k = new AufgabeKnopf(t.hmfWeiter(), [this] {
            m_zeigeZeit = false;
            aktualisieren();
        });
        k->setObjectName(QStringLiteral("hm-zeit-weiter"));
        return {k};
    }
    return {_gataKnopf()};
}

QWidget* HmFolgeScreen::_gataKnopf()
{
    auto* k = new AufgabeKnopf(
        AppLocalizations::get().hmfGata(), [this] { _schliessen(); }, false);
    k->setObjectName(QStringLiteral("hm-gata"));
    return k;
}

void HmFolgeScreen::_rezept()
{
    m_rezept->hochladen();
}

} // namespace norvana
