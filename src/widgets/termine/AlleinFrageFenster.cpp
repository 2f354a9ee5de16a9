#include "widgets/termine/AlleinFrageFenster.h"

#include "l10n/AppLocalizations.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/termine/AlleinFragenSteuerung.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/termine/AlleinFrageKasten.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>

namespace norvana {

namespace {

constexpr int kFensterBreite = 480;

std::shared_ptr<AlleinFrageFenster::Lauf>& laufenderLauf()
{
    static std::shared_ptr<AlleinFrageFenster::Lauf> lauf;
    return lauf;
}

// Today's questions, one box each; closes itself a moment after the last answer.
class AlleinFrageDialog final : public NachfrageRahmen
{
public:
    // Takes the controller over.
    AlleinFrageDialog(AlleinFragenSteuerung* steuerung, const QString& mitgliedernummer) : m_steuerung(steuerung)
    {
        m_steuerung->setParent(this);
        connect(m_steuerung->antworten(), &AlleinAntwortSteuerung::beantwortet, this,
                [this](const QString&, AlleinErgebnis e) { alleinMelden(this, e); });
        connect(m_steuerung, &AlleinFragenSteuerung::fertig, this, [this] { Navigator::schliessen(this); });
        const QList<Termin>& termine = m_steuerung->fragen();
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
            auto* kasten = new AlleinFrageKasten(t, alleinKind(t, mitgliedernummer), m_steuerung->antworten(), this);
            kasten->setObjectName(QStringLiteral("allein-fenster-kasten-") + t.schluessel());
            l->addWidget(kasten);
        }
    }

private:
    AlleinFragenSteuerung* m_steuerung;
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
        auto steuerung = std::make_unique<AlleinFragenSteuerung>();
        auto laden = steuerung->laden(terminJetzt());
        co_await laden;
        if (!kontext || steuerung->fragen().isEmpty())
            co_return;
        Navigator* nav = Navigator::von(kontext);
        if (!nav)
            co_return;
        Route art = Route::dialog(true, QStringLiteral("allein-fenster"));
        art.maxBreite = kFensterBreite;
        auto dialog = nav->push<bool>(new AlleinFrageDialog(steuerung.release(), mitgliedernummer), art);
        co_await dialog;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AlleinFrageFenster] ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[AlleinFrageFenster] unknown error");
    }
}

} // namespace norvana
