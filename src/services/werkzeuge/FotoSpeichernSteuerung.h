#pragma once

#include "services/werkzeuge/FotoQuelle.h"
#include "utils/werkzeuge/FotoBearbeiten.h"

#include <QMetaType>
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

// Saving an edited copy of one photo: encode, write, optionally delete the
// original (after asking), and in a folder read the list again so that the
// screen can go on with the copy. The screen only shows the state and asks.
class FotoSpeichernSteuerung : public QObject
{
    Q_OBJECT
public:
    enum class Phase { bereit, speichert, loeschtOriginal };
    enum class Meldung {
        keine,
        fehlerSpeichern,
        nichtGespeichert,
        gespeichert,
        originalGeloescht,
        originalNichtGeloescht
    };
    // What the screen does once a save has ended.
    enum class Danach { bleiben, schliessen, neuLaden };

    // Whether the member wants the original deleted, given the copy's and the original's names.
    using LoeschenFragen = std::function<QCoro::Task<bool>(QString kopie, QString original)>;

    explicit FotoSpeichernSteuerung(std::shared_ptr<FotoQuelle> quelle, QObject* parent = nullptr);
    ~FotoSpeichernSteuerung() override;

    void setLoeschenFragen(LoeschenFragen fragen) { m_fragen = std::move(fragen); }

    Phase phase() const { return m_phase; }
    bool speichert() const { return m_phase != Phase::bereit; }
    Meldung meldung() const { return m_meldung; }
    Danach danach() const { return m_danach; }
    // After neuLaden: the folder's photos and the one to show (the copy when it is listed).
    const QList<FotoEintrag>& eintraege() const { return m_eintraege; }
    int index() const { return m_index; }

    // bild: the edited picture as it is being captured; zusatz: the copy's name suffix.
    // Ignored while a save runs.
    QCoro::Task<> speichern(QCoro::Task<QByteArray> bild, FotoEintrag eintrag, int index, FotoGroesse groesse,
                            QString zusatz);

signals:
    void geaendert();
    // A save has ended; danach() says what comes next.
    void beendet();

private:
    void setzen(Phase p, Meldung m = Meldung::keine);
    void ende(Danach d);
    QCoro::Task<> ordnerNeu(QString kopie, int index);

    std::shared_ptr<FotoQuelle> m_quelle;
    LoeschenFragen m_fragen;
    Phase m_phase = Phase::bereit;
    Meldung m_meldung = Meldung::keine;
    Danach m_danach = Danach::bleiben;
    QList<FotoEintrag> m_eintraege;
    int m_index = 0;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::FotoSpeichernSteuerung::Meldung)
Q_DECLARE_METATYPE(norvana::FotoSpeichernSteuerung::Danach)
