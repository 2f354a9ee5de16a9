#include "widgets/termine/AnreiseFenster.h"

#include "services/termine/AnreiseHinweisSteuerung.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "widgets/termine/AlleinFrageFenster.h"
#include "widgets/termine/AnreiseFrageDialog.h"
#include "widgets/termine/AnreiseWegDialog.h"

#include <QDebug>
#include <exception>

namespace norvana {

namespace {

constexpr int kAnreiseFensterBreite = 480;

std::shared_ptr<AnreiseFenster::Lauf>& anreiseLauf()
{
    static std::shared_ptr<AnreiseFenster::Lauf> lauf;
    return lauf;
}

Route anreiseRoute(const QString& name)
{
    Route art = Route::dialog(true, name);
    art.maxBreite = kAnreiseFensterBreite;
    return art;
}

} // namespace

std::shared_ptr<AnreiseFenster::Lauf> AnreiseFenster::laufend()
{
    return anreiseLauf();
}

QCoro::Task<> AnreiseFenster::zeigenFallsNoetig(QWidget* kontext)
{
    std::shared_ptr<Lauf> lauf = anreiseLauf();
    if (!lauf) {
        lauf = std::make_shared<Lauf>();
        anreiseLauf() = lauf;
        [](std::shared_ptr<Lauf> lauf, QPointer<QWidget> kontext) -> QCoro::Task<> {
            auto zeigen = _zeigen(kontext);
            co_await zeigen;
            if (anreiseLauf() == lauf)
                anreiseLauf().reset();
            lauf->beenden(true);
        }(lauf, QPointer<QWidget>(kontext));
    }
    Lauf::Warten warten{lauf};
    co_await warten;
}

QCoro::Task<> AnreiseFenster::_zeigen(QPointer<QWidget> kontext)
{
    try {
        if (std::shared_ptr<AlleinFrageFenster::Lauf> allein = AlleinFrageFenster::laufend()) {
            AlleinFrageFenster::Lauf::Warten warten{allein};
            co_await warten;
        }
        if (!kontext)
            co_return;
        AnreiseHinweisSteuerung steuerung;
        auto laden = steuerung.laden();
        const bool geladen = co_await laden;
        if (!geladen || !kontext)
            co_return;
        if (!steuerung.fragen().isEmpty()) {
            Navigator* nav = Navigator::von(kontext);
            if (!nav)
                co_return;
            auto dialog = nav->push<bool>(new AnreiseFrageDialog(steuerung.fragen()),
                                          anreiseRoute(QStringLiteral("anreise-frage-fenster")));
            co_await dialog;
            if (!kontext)
                co_return;
        }
        while (true) {
            auto holen = steuerung.naechsterWeg();
            const std::optional<std::pair<AnreiseWegHinweis, AnreiseLinkWeg>> weg = co_await holen;
            if (!weg || !kontext)
                co_return;
            Navigator* nav = Navigator::von(kontext);
            if (!nav)
                co_return;
            auto dialog = nav->push<bool>(new AnreiseWegDialog(weg->first, weg->second),
                                          anreiseRoute(QStringLiteral("anreise-weg-fenster")));
            co_await dialog;
            if (!kontext)
                co_return;
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AnreiseFenster] ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[AnreiseFenster] unknown error");
    }
}

} // namespace norvana
