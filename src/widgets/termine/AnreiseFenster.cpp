#include "widgets/termine/AnreiseFenster.h"

#include "services/Dienste.h"
#include "services/termine/AnreiseWegGesehen.h"
#include "services/termine/TerminService.h"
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

bool anreiseOffen(const std::optional<AnreiseWahlStand>& s)
{
    return s && s->offen;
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
        TerminService& dienst = Dienste::hole<TerminService>();
        auto fragen = dienst.anreiseOffen();
        const std::optional<AnreiseOffen> offen = co_await fragen;
        if (!offen || !kontext)
            co_return;
        QList<AnreiseLinkFrage> liste;
        for (const AnreiseLinkFrage& f : offen->fragen)
            if (anreiseOffen(f.treffpunkt) || anreiseOffen(f.wie))
                liste << f;
        if (!liste.isEmpty()) {
            Navigator* nav = Navigator::von(kontext);
            if (!nav)
                co_return;
            auto dialog =
                nav->push<bool>(new AnreiseFrageDialog(liste), anreiseRoute(QStringLiteral("anreise-frage-fenster")));
            co_await dialog;
            if (!kontext)
                co_return;
        }
        auto laden = AnreiseWegGesehen::laden();
        const QSet<QString> gesehen = co_await laden;
        for (const AnreiseWegHinweis& h : offen->wege) {
            const QString key = AnreiseWegGesehen::eintrag(h.terminId, h.gesendetAm);
            if (gesehen.contains(key))
                continue;
            auto holen = dienst.anreiseLinkWeg(h.terminId);
            const AnreiseLinkErgebnis<AnreiseLinkWeg> weg = co_await holen;
            if (!kontext)
                co_return;
            // Not marked: tried again on the next run.
            if (!weg.wert)
                continue;
            auto merken = AnreiseWegGesehen::merken(key);
            co_await merken;
            if (!kontext)
                co_return;
            Navigator* nav = Navigator::von(kontext);
            if (!nav)
                co_return;
            auto dialog = nav->push<bool>(new AnreiseWegDialog(h, *weg.wert),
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
