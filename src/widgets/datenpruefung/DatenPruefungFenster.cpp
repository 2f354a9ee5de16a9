#include "widgets/datenpruefung/DatenPruefungFenster.h"

#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/datenpruefung/DatenPruefungDialog.h"
#include "widgets/termine/AlleinFrageFenster.h"
#include "widgets/termine/AnreiseFenster.h"

#include <QDebug>

namespace norvana {

namespace {

constexpr int kFensterBreite = 480;

std::shared_ptr<DatenPruefungFenster::Lauf>& laufenderLauf()
{
    static std::shared_ptr<DatenPruefungFenster::Lauf> lauf;
    return lauf;
}

bool& spaeter()
{
    static bool gewaehlt = false;
    return gewaehlt;
}

void meldungEntfernen()
{
    if (auto* meldungen = Dienste::vorhanden<NotificationService>()) {
        auto entfernen = meldungen->datenPruefungEntfernen();
        Q_UNUSED(entfernen)
    }
}

} // namespace

std::shared_ptr<DatenPruefungFenster::Lauf> DatenPruefungFenster::laufend()
{
    return laufenderLauf();
}

bool DatenPruefungFenster::spaeterGewaehlt()
{
    return spaeter();
}

void DatenPruefungFenster::setSpaeterGewaehlt(bool ja)
{
    spaeter() = ja;
}

QCoro::Task<> DatenPruefungFenster::zeigenFallsNoetig(QWidget* kontext)
{
    std::shared_ptr<Lauf> lauf = laufenderLauf();
    if (!lauf) {
        if (spaeter())
            co_return;
        lauf = std::make_shared<Lauf>();
        laufenderLauf() = lauf;
        [](std::shared_ptr<Lauf> lauf, QPointer<QWidget> kontext) -> QCoro::Task<> {
            auto zeigen = _zeigen(kontext);
            co_await zeigen;
            if (laufenderLauf() == lauf)
                laufenderLauf().reset();
            lauf->beenden(true);
        }(lauf, QPointer<QWidget>(kontext));
    }
    Lauf::Warten warten{lauf};
    co_await warten;
}

std::shared_ptr<DatenPruefungFenster::Lauf> DatenPruefungFenster::_davor()
{
    if (auto allein = AlleinFrageFenster::laufend())
        return allein;
    return AnreiseFenster::laufend();
}

QCoro::Task<> DatenPruefungFenster::_zeigen(QPointer<QWidget> kontext)
{
    try {
        // Another pop-up may start while one is awaited: look again after each.
        for (;;) {
            std::shared_ptr<Lauf> davor = _davor();
            if (!davor)
                break;
            Lauf::Warten warten{davor};
            co_await warten;
            if (!kontext)
                co_return;
        }
        auto fragen = Dienste::hole<DatenPruefungService>().offenStand();
        const DatenPruefungOffen stand = co_await fragen;
        if (!stand.anfrage || !stand.anfrage->schritt) {
            if (stand.nichtsOffen)
                meldungEntfernen();
            co_return;
        }
        if (!kontext)
            co_return;
        Navigator* nav = Navigator::von(kontext);
        if (!nav)
            co_return;
        const DatenPruefungAnfrage anfrage = *stand.anfrage;
        Route art = Route::dialog(false, QStringLiteral("daten-pruefung-fenster"));
        art.maxBreite = kFensterBreite;
        auto dialog = nav->push<DatenPruefungEnde>(new DatenPruefungDialog(anfrage), art);
        const std::optional<DatenPruefungEnde> ende = co_await dialog;
        if (ende == DatenPruefungEnde::fertig || ende == DatenPruefungEnde::vorbei) {
            meldungEntfernen();
            co_return;
        }
        spaeter() = true;
        const QString infoText = QStringLiteral("spaeter_info"); // a key of the server's texts
        const std::optional<QString> info = anfrage.text(infoText);
        if (info && kontext) {
            SnackBar bar{.text = *info, .dauerMs = 4000};
            bar.schluessel = QStringLiteral("daten-pruefung-spaeter-info");
            bar.textRichtung = anfrage.rtl ? Qt::RightToLeft : Qt::LeftToRight;
            SnackBarHost::zeigen(kontext, bar);
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[DatenPruefungFenster] ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[DatenPruefungFenster] unknown error");
    }
}

} // namespace norvana
