#include "screens/anfrage/ErgoAnfrageScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "services/anfrage/ErgoTexte.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "utils/Uhr.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabenText.h"
#include "widgets/anfrage/ErgoAnfrageTeile.h"

#include <QLabel>
#include <QPointer>

namespace norvana {

namespace {

const ErgoAnfrage& ergoLeer()
{
    static const ErgoAnfrage leer;
    return leer;
}

// Day, weekday and time of the appointment question, when all three are known.
struct ErgoTerminTeile
{
    QString wochentag;
    QString datum;
    QString uhrzeit;
};

std::optional<ErgoTerminTeile> ergoTerminTeile(const AppLocalizations& t, const std::optional<ErgoTermin>& termin)
{
    if (!termin || !termin->datum || !termin->uhrzeit)
        return std::nullopt;
    const auto tag = termin->tag();
    if (!tag)
        return std::nullopt;
    return ErgoTerminTeile{ergoWochentag(t, *tag), ergoDatum(*termin->datum, t), *termin->uhrzeit};
}

} // namespace

ErgoAnfrageScreen::ErgoAnfrageScreen(AnfrageSteuerung* steuerung, QWidget* parent)
    : AnfrageScreen(steuerung, QStringLiteral("ergo-"), AppLocalizations::get().ergoKopf(), parent)
{
    const MitgliedAufgabe& aufgabe = steuerung->aufgabe();
    // The purpose and time boxes start with the answers the task was opened with.
    if (aufgabe.ergo) {
        m_wofuer = aufgabe.ergo->begleitungArt;
        m_wann = aufgabe.ergo->tageszeiten;
    }
    steuerung->setVorNeuLaden([this](const MitgliedAufgabe& neu) { _vorNeuLaden(neu); });
    aktualisieren();
}

QCoro::Task<std::optional<bool>> ErgoAnfrageScreen::oeffnen(QWidget* kontext, AnfrageSteuerung* steuerung)
{
    Navigator* n = Navigator::von(kontext);
    if (!n) {
        delete steuerung;
        co_return std::nullopt;
    }
    const Route route = steuerung->aufgabe().ergoFrage() ? Route::vollbildDialog() : Route::seite();
    auto t = zeigen(n, new ErgoAnfrageScreen(steuerung), route);
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void ErgoAnfrageScreen::eintragen()
{
    AufgabeArten::Art art;
    art.oeffnen = [](QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe a) {
        return ErgoAnfrageScreen::oeffnen(kontext, dienst.anfrageSteuerung(Anfrageart::ergo, std::move(a)));
    };
    art.karte = [](const MitgliedAufgabe& a, std::function<void()> tippen) {
        return ergoAufgabeKarte(a, std::move(tippen), Uhr::jetzt());
    };
    AufgabeArten::setzen(QStringLiteral("ergo_praxis"), std::move(art));
}

bool ErgoAnfrageScreen::_frageOffen() const
{
    return aufgabe().ergoFrage().has_value() && !m_zeigeZeit && !m_zeigeEnde && !m_zeigeTDank && !m_zeigeTEnde;
}

QString ErgoAnfrageScreen::_schluessel() const
{
    if (m_zeigeZeit)
        return QStringLiteral("zeit");
    if (m_zeigeEnde)
        return QStringLiteral("ende");
    if (m_zeigeTDank)
        return QStringLiteral("t-dank");
    if (m_zeigeTEnde)
        return QStringLiteral("t-ende");
    const MitgliedAufgabe& a = aufgabe();
    // The consent question is asked whatever the task's status says.
    if (a.ergoVOffen())
        return QStringLiteral("v");
    if (a.status == QLatin1String("abgelehnt"))
        return QStringLiteral("nein");
    if (a.status == QLatin1String("abgebrochen"))
        return QStringLiteral("gestoppt");
    if (a.status == QLatin1String("abgelaufen"))
        return QStringLiteral("abgelaufen");
    if (a.status == QLatin1String("erledigt"))
        return QStringLiteral("fertig");
    if (a.offen() && a.ergo)
        if (const auto code = a.ergo->frage())
            return *code;
    return QStringLiteral("stand");
}

bool ErgoAnfrageScreen::_nachAntwort(const QString& schritt, const AufgabeEingaben& felder)
{
    const MitgliedAufgabe& a = aufgabe();
    const bool ohneFrage = !a.ergoFrage();
    m_zeigeZeit = schritt == QLatin1String("f3a") && ohneFrage;
    m_zeigeEnde = schritt == QLatin1String("f3b") && ohneFrage;
    m_zeigeTDank = schritt == QLatin1String("t1b") && ohneFrage;
    m_zeigeTEnde = aufgabeCodeIn(schritt, {"t2", "t3a", "t3b"}) && ohneFrage;
    m_neinBeiF1 = schritt == QLatin1String("f1") && felder.textVon("antwort") == QStringLiteral("nein")
                  && a.status == QLatin1String("abgelehnt");
    return true;
}

void ErgoAnfrageScreen::_beantwortet(const QString& schritt, AnfrageSteuerung::Ergebnis e)
{
    // The calendar and the dashboard show the appointment too: they reload on
    // every answer the server took, even when its task could not be read.
    if (e != AnfrageSteuerung::Ergebnis::fehler && aufgabeCodeIn(schritt, {"t1", "t1b", "t2", "t3a", "t3b"}))
        ergoTerminBeantwortet().erhoehen();
}

void ErgoAnfrageScreen::_vorNeuLaden(const MitgliedAufgabe& neu)
{
    const auto terminSchritt = [](const MitgliedAufgabe& a) {
        return a.ergo && a.ergo->termin ? a.ergo->termin->schritt : QString();
    };
    if (terminSchritt(neu) != QLatin1String("t1") || terminSchritt(aufgabe()) == QLatin1String("t1"))
        return;
    m_tWann.reset();
    m_tWofuer.reset();
    m_zeigeTDank = false;
    m_zeigeTEnde = false;
}

QStringList& ErgoAnfrageScreen::_tWann()
{
    if (!m_tWann) {
        const MitgliedAufgabe& a = aufgabe();
        m_tWann = a.ergo && a.ergo->termin ? a.ergo->termin->tageszeiten : QStringList();
    }
    return *m_tWann;
}

QStringList& ErgoAnfrageScreen::_tWofuer()
{
    if (!m_tWofuer) {
        const MitgliedAufgabe& a = aufgabe();
        m_tWofuer = a.ergo && a.ergo->termin ? a.ergo->termin->begleitungArt : QStringList();
    }
    return *m_tWofuer;
}

std::optional<int> ErgoAnfrageScreen::_frageNummer(const QString& code) const { return ergoFrageNummer(code); }

QString ErgoAnfrageScreen::_frageText(const QString& code) const
{
    return ergoFrageText(AppLocalizations::get(), code, aufgabe().ergo && aufgabe().ergo->fuerName);
}

QWidget* ErgoAnfrageScreen::_kindBand() const
{
    if (aufgabe().ergo && aufgabe().ergo->fuerName)
        return new ErgoFuerKindBand(*aufgabe().ergo->fuerName, false);
    return nullptr;
}

QList<std::pair<QString, QString>> ErgoAnfrageScreen::_wannOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("vormittags"), t.ergoVormittags()},
            {QStringLiteral("nachmittags"), t.ergoNachmittags()},
            {QStringLiteral("abends"), t.ergoAbends()}};
}

QList<std::pair<QString, QString>> ErgoAnfrageScreen::_wofuerOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("dolmetschen"), t.ergoDolmetschen()}, {QStringLiteral("weg"), t.ergoWeg()}};
}

QStringList ErgoAnfrageScreen::_wofuerErklaerungen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {t.ergoDolmetschenText(), t.ergoWegText()};
}

QWidget* ErgoAnfrageScreen::_karte(const QString& key, const QList<QWidget*>& elemente) const
{
    auto* k = new AufgabeKarte(elemente);
    k->setObjectName(key);
    return k;
}

QWidget* ErgoAnfrageScreen::_hinweis(const QString& text, const QString& key) const
{
    auto* h = aufgabenText(text, 14, QFont::Normal, &AufgabeFarben::textLeise);
    h->setObjectName(key);
    return h;
}

QList<QWidget*> ErgoAnfrageScreen::_inhalt(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    const MitgliedAufgabe& a = aufgabe();
    const ErgoAnfrage& e = a.ergo ? *a.ergo : ergoLeer();
    const bool kind = e.fuerName.has_value();

    if (schluessel == QLatin1String("f1")) {
        const QString dank = e.arzt ? t.ergoF1Dank(*e.arzt) : t.ergoF1DankOhneArzt();
        return {
            _abzeichen(QStringLiteral("pan_tool"), false),
            _karte(QStringLiteral("ergo-f1-karte"),
                   {_satz(dank, false, QStringLiteral("ergo-f1-dank")), _frage(schluessel),
                    _hinweis(kind ? t.ergoF1HinweisKind() : t.ergoF1Hinweis(), QStringLiteral("ergo-f1-hinweis"))})};
    }
    if (schluessel == QLatin1String("v")) {
        QList<QWidget*> l;
        if (a.status == QLatin1String("offen") && !e.begleitung) {
            auto* band = new AufgabeOkBand(t.ergoF1JaDank());
            band->setObjectName(QStringLiteral("ergo-v-dank"));
            l << band;
        } else {
            l << _abzeichenIn(QStringLiteral("description"), &AufgabeFarben::lila, &AufgabeFarben::lilaFlaeche);
        }
        l << _karte(QStringLiteral("ergo-v-karte"),
                    {_frage(schluessel), _hinweis(t.ergoVHinweis(), QStringLiteral("ergo-v-hinweis"))});
        return l;
    }
    if (schluessel == QLatin1String("f2")) {
        QList<QWidget*> l;
        if (!e.voKopie || !e.voKopie->antwort) {
            auto* band = new AufgabeOkBand(t.ergoF1JaDank());
            band->setObjectName(QStringLiteral("ergo-f2-dank"));
            l << band;
        }
        l << _karte(QStringLiteral("ergo-f2-karte"), {_satz(t.ergoF2Info()), _frage(schluessel)});
        return l;
    }
    if (schluessel == QLatin1String("f3a")) {
        auto* band = new AufgabeOkBand(t.ergoF3aDank());
        band->setObjectName(QStringLiteral("ergo-f3a-dank"));
        QList<QWidget*> karte{_frage(schluessel)};
        karte += _kaestchen(schluessel, _wofuerOptionen(), m_wofuer, t.ergoBeides(), _wofuerErklaerungen());
        return {band, _karte(QStringLiteral("ergo-f3a-karte"), karte)};
    }
    if (schluessel == QLatin1String("f3b")) {
        QList<QWidget*> karte{_frage(schluessel)};
        karte += _kaestchen(schluessel, _wannOptionen(), m_wann, t.ergoMehrere());
        return {_karte(QStringLiteral("ergo-f3b-karte"), karte)};
    }
    if (schluessel == QLatin1String("zeit")) {
        auto* band = new AufgabeOkBand(t.ergoBegleitungBand());
        band->setObjectName(QStringLiteral("ergo-zeit-band"));
        QList<QWidget*> l{band};
        if (auto satz = ergoDienstzeitSatz(t, e.dienstzeit))
            l << _karte(QStringLiteral("ergo-zeit-karte"),
                        {_satz(*satz, true, QStringLiteral("ergo-zeit-satz")), _satz(t.ergoF3aZeitNur())});
        return l;
    }
    if (schluessel == QLatin1String("ende")) {
        auto* leise = new AufgabeLeise(t.ergoEndeText(), true);
        leise->setObjectName(QStringLiteral("ergo-ende-text"));
        QList<QWidget*> l{_abzeichen(QStringLiteral("check"), true, true), _titel(t.ergoEndeTitel(), true), leise};
        if (a.offen())
            l << _karte(QStringLiteral("ergo-ende-stand"), {new ErgoStand(a, Uhr::jetzt())});
        return l;
    }
    if (schluessel == QLatin1String("nein"))
        return {_abzeichen(QStringLiteral("favorite"), false),
                _titel(m_neinBeiF1 ? t.ergoF1NeinDank() : t.ergoSelbst())};
    if (schluessel.startsWith(QLatin1Char('t')))
        return _terminInhalt(schluessel);
    return _stand(schluessel);
}

QList<QWidget*> ErgoAnfrageScreen::_terminInhalt(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    const MitgliedAufgabe& a = aufgabe();
    const ErgoAnfrage& e = a.ergo ? *a.ergo : ergoLeer();
    const auto teile = ergoTerminTeile(t, e.termin);

    if (schluessel == QLatin1String("t1")) {
        QList<QWidget*> karte;
        if (e.termin)
            if (auto info = ergoT1InfoSatz(t, *e.termin))
                karte << _satz(*info, true, QStringLiteral("ergo-t1-info"));
        karte << _frage(schluessel);
        return {_abzeichen(QStringLiteral("event_available"), true), _karte(QStringLiteral("ergo-t1-karte"), karte)};
    }
    if (schluessel == QLatin1String("t1b")) {
        QList<QWidget*> karte{_frage(schluessel)};
        karte += _kaestchen(schluessel, _wannOptionen(), _tWann(), t.ergoMehrere());
        return {_karte(QStringLiteral("ergo-t1b-karte"), karte)};
    }
    if (schluessel == QLatin1String("t-dank"))
        return {_abzeichenIn(QStringLiteral("phone"), &AufgabeFarben::lila, &AufgabeFarben::lilaFlaeche),
                _titel(t.ergoT1bDank())};
    if (schluessel == QLatin1String("t2")) {
        QList<QWidget*> l;
        if (teile) {
            auto* band = new AufgabeOkBand(t.ergoTermin(teile->wochentag, teile->datum, teile->uhrzeit));
            band->setObjectName(QStringLiteral("ergo-t2-termin"));
            l << band;
        }
        l << _karte(QStringLiteral("ergo-t2-karte"), {_frage(schluessel)});
        return l;
    }
    if (schluessel == QLatin1String("t3a")) {
        QList<QWidget*> karte{_frage(schluessel)};
        karte += _kaestchen(schluessel, _wofuerOptionen(), _tWofuer(), t.ergoBeides(), _wofuerErklaerungen());
        return {_karte(QStringLiteral("ergo-t3a-karte"), karte)};
    }
    if (schluessel == QLatin1String("t3b"))
        return {
            _abzeichenIn(QStringLiteral("phone_in_talk"), &AufgabeFarben::lila, &AufgabeFarben::lilaFlaeche),
            _titel(t.ergoT3bTitel()),
            _karte(QStringLiteral("ergo-t3b-karte"), {_satz(t.ergoT3bText(), false, QStringLiteral("ergo-t3b-text"))})};
    if (schluessel == QLatin1String("t-ende")) {
        std::optional<QString> satz;
        if (e.termin)
            satz = ergoTEndeSatz(t, *e.termin);
        QList<QWidget*> l{_abzeichen(QStringLiteral("check"), true, true), _titel(satz.value_or(t.ergoFertig()), true)};
        if (e.termin)
            if (auto hinweis = ergoTerminHinweis(t, *e.termin)) {
                auto* h = new AufgabeLeise(*hinweis, true);
                h->setObjectName(QStringLiteral("ergo-t-ende-hinweis"));
                l << h;
            }
        return l;
    }
    return _stand(schluessel);
}

QList<QWidget*> ErgoAnfrageScreen::_knoepfe(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    const auto jaNein = [this, &schluessel] {
        return QList<QWidget*>{_jaNein(schluessel, QStringLiteral("ergo-") + schluessel + QStringLiteral("-ja"),
                                       QStringLiteral("ergo-") + schluessel + QStringLiteral("-nein"))};
    };
    if (aufgabeCodeIn(schluessel, {"f1", "v", "f2", "t1", "t2"}))
        return jaNein();
    if (schluessel == QLatin1String("f3a"))
        return {
            _kaestchenKnopf(schluessel, QStringLiteral("begleitung_art"), t.ergoWeiter(), _wofuerOptionen(), m_wofuer)};
    if (schluessel == QLatin1String("f3b"))
        return {_kaestchenKnopf(schluessel, QStringLiteral("tageszeiten"), t.ergoSenden(), _wannOptionen(), m_wann,
                                QStringLiteral("senden"))};
    if (schluessel == QLatin1String("t1b"))
        return {_kaestchenKnopf(schluessel, QStringLiteral("tageszeiten"), t.ergoSenden(), _wannOptionen(), _tWann(),
                                QStringLiteral("senden"))};
    if (schluessel == QLatin1String("t3a"))
        return {_kaestchenKnopf(schluessel, QStringLiteral("begleitung_art"), t.ergoWeiter(), _wofuerOptionen(),
                                _tWofuer())};
    if (schluessel == QLatin1String("t3b")) {
        auto* k = new AufgabeKnopf(
            t.ergoBine(), [this] { _antworten(QStringLiteral("t3b"), AufgabeEingaben("antwort", "ok")); }, true,
            steuerung().sendet());
        k->setObjectName(QStringLiteral("ergo-t3b-bine"));
        return {k};
    }
    if (schluessel == QLatin1String("zeit")) {
        auto* k = new AufgabeKnopf(t.ergoVerstanden(), [this] {
            m_zeigeZeit = false;
            m_zeigeEnde = true;
            aktualisieren();
        });
        k->setObjectName(QStringLiteral("ergo-zeit-verstanden"));
        return {k};
    }
    return {_schliessenKnopf()};
}

QList<QWidget*> ErgoAnfrageScreen::_stand(const QString& schluessel)
{
    const AppLocalizations& t = AppLocalizations::get();
    const MitgliedAufgabe& a = aufgabe();
    QList<QWidget*> l;
    if (schluessel == QLatin1String("fertig"))
        l << _abzeichen(QStringLiteral("check"), true);
    else if (schluessel == QLatin1String("gestoppt"))
        l << _abzeichenIn(QStringLiteral("pause"), &AufgabeFarben::textLeise, &AufgabeFarben::grauFlaeche);
    else if (schluessel == QLatin1String("abgelaufen"))
        l << _abzeichenIn(QStringLiteral("event_busy"), &AufgabeFarben::rot, &AufgabeFarben::rotFlaeche);
    else
        l << _abzeichen(QStringLiteral("pan_tool"), false);
    l << _titel(t.ergoTitel()) << _karte(QStringLiteral("ergo-stand-karte"), {new ErgoStand(a, Uhr::jetzt())});
    if (a.ergo && ErgoVoKopieKarte::sichtbar(a.ergo->voKopie))
        l << new AufgabeKarte({new ErgoVoKopieKarte(
            *a.ergo->voKopie, [this] { _voKopieWiderrufen(); }, steuerung().sendet())});
    return l;
}

QCoro::Task<> ErgoAnfrageScreen::_voKopieWiderrufen()
{
    const AppLocalizations& t = AppLocalizations::get();
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    const MitgliedAufgabe& a = aufgabe();
    std::optional<QDateTime> am;
    if (a.ergo && a.ergo->voKopie)
        am = a.ergo->voKopie->am;
    auto* dialog = new MaterialDialog(t.ergoVWiderrufKnopf());
    dialog->setObjectName(QStringLiteral("ergo-vo-kopie-frage"));
    if (am)
        dialog->setText(t.ergoVStatus(ergoDatum(am->date(), t)));
    else
        dialog->setText(QString());
    dialog->addAktion(t.cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("ergo-vo-kopie-abbrechen"));
    dialog->addAktion(t.ergoVWiderrufKnopf(), Knopf::Art::gefuellt, true)
        ->setObjectName(QStringLiteral("ergo-vo-kopie-ja"));
    QPointer<ErgoAnfrageScreen> self(this);
    auto frage = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> ja = co_await frage;
    if (!self || ja != true)
        co_return;
    auto widerruf = steuerung().voKopieWiderrufen();
    co_await widerruf;
}

} // namespace norvana
