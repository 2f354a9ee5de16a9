#include "services/werkzeuge/FotoSpeichernSteuerung.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/werkzeuge/FotoEditorTexte.h"
#include "utils/FehlerTyp.h"

#include <QPointer>
#include <algorithm>

namespace norvana {

FotoSpeichernSteuerung::FotoSpeichernSteuerung(std::shared_ptr<FotoQuelle> quelle, QObject* parent)
    : QObject(parent), m_quelle(std::move(quelle))
{
}

FotoSpeichernSteuerung::~FotoSpeichernSteuerung() = default;

void FotoSpeichernSteuerung::setzen(Phase p, Meldung m)
{
    m_phase = p;
    m_meldung = m;
    emit geaendert();
}

void FotoSpeichernSteuerung::ende(Danach d)
{
    m_danach = d;
    emit beendet();
}

QCoro::Task<> FotoSpeichernSteuerung::speichern(QCoro::Task<QByteArray> bild, FotoEintrag e, int index,
                                                FotoGroesse groesse, QString zusatz)
{
    QPointer<FotoSpeichernSteuerung> self(this);
    if (speichert())
        co_return;
    const FotoFormat format = groesse.format.value_or(wieOriginal(e.name));
    setzen(Phase::speichert);
    std::optional<QString> kopie;
    try {
        const QByteArray erfasst = co_await bild;
        if (!self)
            co_return;
        auto kodieren = fotoKodieren(erfasst, groesse, format);
        const FotoErgebnis ergebnis = co_await kodieren;
        if (!self)
            co_return;
        auto ablegen = m_quelle->kopieSpeichern(ergebnis.bytes, kopieName(e.name, zusatz, format));
        kopie = co_await ablegen;
        if (!self)
            co_return;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(fotoEditTag,
                                               QStringLiteral("Speichern: ") + fehlerTypName(std::current_exception()));
        if (self) {
            setzen(Phase::bereit, Meldung::fehlerSpeichern);
            ende(Danach::bleiben);
        }
        co_return;
    }
    if (!kopie) {
        setzen(Phase::bereit, Meldung::nichtGespeichert);
        ende(Danach::bleiben);
        co_return;
    }
    Dienste::hole<LoggerService>().info(fotoEditTag,
                                        QStringLiteral("Kopie gespeichert (") + formatName(format) + QLatin1Char(')'));
    // Written onto the original itself: nothing is left to delete.
    const bool ohneOriginal = e.id.isEmpty() || m_quelle->kopieUeberOriginal();
    if (ohneOriginal) {
        setzen(Phase::bereit, Meldung::gespeichert);
    } else {
        setzen(Phase::bereit);
        bool loeschen = false;
        if (m_fragen) {
            auto frage = m_fragen(*kopie, e.name);
            loeschen = co_await frage;
            if (!self)
                co_return;
        }
        if (loeschen) {
            setzen(Phase::loeschtOriginal);
            bool geloescht = false;
            try {
                auto weg = m_quelle->originalLoeschen(e);
                geloescht = co_await weg;
            } catch (...) {
                Dienste::hole<LoggerService>().warning(fotoEditTag, QStringLiteral("Original l\u00f6schen: ")
                                                                        + fehlerTypName(std::current_exception()));
            }
            Dienste::hole<LoggerService>().info(fotoEditTag, geloescht
                                                                 ? QStringLiteral("Original gel\u00f6scht")
                                                                 : QStringLiteral("Original nicht gel\u00f6scht"));
            if (!self)
                co_return;
            setzen(Phase::bereit, geloescht ? Meldung::originalGeloescht : Meldung::originalNichtGeloescht);
        }
    }
    if (!m_quelle->kannBlaettern()) {
        ende(Danach::schliessen);
        co_return;
    }
    auto neu = ordnerNeu(*kopie, index);
    co_await neu;
}

QCoro::Task<> FotoSpeichernSteuerung::ordnerNeu(QString kopie, int index)
{
    QPointer<FotoSpeichernSteuerung> self(this);
    QList<FotoEintrag> neu;
    try {
        auto liste = m_quelle->auflisten();
        neu = co_await liste;
        if (!self)
            co_return;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(fotoEditTag, QStringLiteral("Ordner neu lesen: ")
                                                                + fehlerTypName(std::current_exception()));
        if (self)
            ende(Danach::bleiben);
        co_return;
    }
    if (neu.isEmpty()) {
        ende(Danach::schliessen);
        co_return;
    }
    const auto it = std::find_if(neu.begin(), neu.end(), [&](const FotoEintrag& e) { return e.name == kopie; });
    m_index = it != neu.end() ? int(it - neu.begin()) : std::clamp(index, 0, int(neu.size()) - 1);
    m_eintraege = std::move(neu);
    ende(Danach::neuLaden);
}

} // namespace norvana
