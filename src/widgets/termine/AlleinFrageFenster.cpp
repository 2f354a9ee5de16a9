#include "widgets/termine/AlleinFrageFenster.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/termine/AlleinFrage.h"
#include "services/termine/AlleinFrageBeantwortet.h"
#include "services/termine/TerminService.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "utils/Zeitgeber.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/termine/AlleinFrageKasten.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QSet>

namespace norvana {

namespace {

constexpr int kFensterBreite = 480;
constexpr qint64 kSchliessenNachMs = 1200;

std::shared_ptr<AlleinFrageFenster::Lauf>& laufenderLauf()
{
    static std::shared_ptr<AlleinFrageFenster::Lauf> lauf;
    return lauf;
}

// Today's questions, one box each; closes itself a moment after the last answer.
class AlleinFrageDialog final : public NachfrageRahmen
{
public:
    AlleinFrageDialog(const QList<Termin>& termine, const QString& mitgliedernummer) : m_anzahl(int(termine.size()))
    {
        setObjectName(QStringLiteral("allein-fenster"));
        QVBoxLayout* l = inhalt();
        l->setSpacing(0);
        for (int i = 0; i < termine.size(); ++i) {
            const Termin& t = termine[i];
            if (i > 0)
                l->addSpacing(16);
            auto* kopf = new QHBoxLayout;
            kopf->setSpacing(8);
            QLabel* zeile = Typo::textZeile(this, TextStil{16, QFont::Bold, &StartFarben::text});
            zeile->setObjectName(QStringLiteral("allein-fenster-zeile-") + t.schluessel());
            zeile->setWordWrap(true);
            zeile->setText(uhrzeit(t.terminDate) + QStringLiteral(" · ") + t.title);
            kopf->addWidget(zeile, 1);
            if (i == 0) {
                auto* zu = new IconKnopf(QStringLiteral("close"), AppLocalizations::get(this).close(), this);
                zu->setObjectName(QStringLiteral("allein-fenster-schliessen"));
                QObject::connect(zu, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
                kopf->addWidget(zu, 0, Qt::AlignTop);
            }
            l->addLayout(kopf);
            l->addSpacing(8);
            auto* kasten = new AlleinFrageKasten(
                t, alleinKind(t, mitgliedernummer), [this, i] { return _fertig(i); }, this);
            kasten->setObjectName(QStringLiteral("allein-fenster-kasten-") + t.schluessel());
            l->addWidget(kasten);
        }
    }

    QCoro::Task<> _fertig(int index)
    {
        QPointer<QWidget> self(this);
        m_beantwortet.insert(index);
        alleinFrageBeantwortet().erhoehen();
        if (m_beantwortet.size() < m_anzahl)
            co_return;
        if (auto* meldungen = Dienste::vorhanden<NotificationService>()) {
            auto entfernen = meldungen->terminFrageEntfernen();
            Q_UNUSED(entfernen)
        }
        auto warten = Zeitgeber::warten(kSchliessenNachMs);
        co_await warten;
        if (self)
            Navigator::schliessen(this);
    }

private:
    int m_anzahl;
    QSet<int> m_beantwortet;
};

} // namespace

std::shared_ptr<AlleinFrageFenster::Lauf> AlleinFrageFenster::laufend()
{
    return laufenderLauf();
}

QCoro::Task<> AlleinFrageFenster::zeigenFallsNoetig(QWidget* kontext, QString mitgliedernummer)
{
    std::shared_ptr<Lauf> lauf = laufenderLauf();
    if (!lauf) {
        lauf = std::make_shared<Lauf>();
        laufenderLauf() = lauf;
        [](std::shared_ptr<Lauf> lauf, QPointer<QWidget> kontext, QString nummer) -> QCoro::Task<> {
            auto zeigen = _zeigen(kontext, nummer);
            co_await zeigen;
            if (laufenderLauf() == lauf)
                laufenderLauf().reset();
            lauf->beenden(true);
        }(lauf, QPointer<QWidget>(kontext), std::move(mitgliedernummer));
    }
    Lauf::Warten warten{lauf};
    co_await warten;
}

QCoro::Task<> AlleinFrageFenster::_zeigen(QPointer<QWidget> kontext, QString mitgliedernummer)
{
    try {
        const QDateTime jetzt = terminJetzt();
        auto laden = alleinFragenLaden(Dienste::hole<TerminService>(), jetzt);
        const std::optional<QList<Termin>> fragen = co_await laden;
        if (!kontext || !fragen || fragen->isEmpty())
            co_return;
        Navigator* nav = Navigator::von(kontext);
        if (!nav)
            co_return;
        Route art = Route::dialog(true, QStringLiteral("allein-fenster"));
        art.maxBreite = kFensterBreite;
        auto dialog = nav->push<bool>(new AlleinFrageDialog(*fragen, mitgliedernummer), art);
        co_await dialog;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AlleinFrageFenster] ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[AlleinFrageFenster] unknown error");
    }
}

} // namespace norvana
