#pragma once

#include "services/werkzeuge/PdfOeffner.h"
#include "utils/werkzeuge/PdfBilder.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

// What the PDF-to-pictures screen knows: the chosen PDF (owned here), the
// format, the page in work and whether the member asked to stop. The screen
// shows it; documents open through the opener it is given; this holds no widget.
//
// It has no parent: when its screen goes during a run, it finishes the page
// in work, releases the document and deletes itself.
class PdfBilderSteuerung : public QObject
{
    Q_OBJECT
public:
    enum class Ausgang { angehalten, angehaltenLeer, fertig, fehlerOrdner, fehlerAllgemein };
    // What the member is told after a run.
    struct Meldung
    {
        Ausgang art = Ausgang::fertig;
        int geschrieben = 0;
        // The folder's display name ("…" when it has none).
        QString ordner;
    };

    explicit PdfBilderSteuerung(std::shared_ptr<PdfOeffner> oeffner);
    ~PdfBilderSteuerung() override;

    const std::optional<QString>& pfad() const { return m_pfad; }
    PdfSeiten* dokument() const { return m_dokument.get(); }
    int seitenzahl() const { return m_dokument ? m_dokument->anzahl() : 0; }
    bool oeffnet() const { return m_oeffnet; }
    BildFormat format() const { return m_format; }
    // 0 while idle, else the number (from 1) of the page in work.
    int inArbeit() const { return m_inArbeit; }
    bool laeuft() const { return m_inArbeit > 0; }
    bool anhalten() const { return m_anhalten; }
    bool ordnerWahl() const { return m_ordnerWahl; }

    // Opens the chosen file; the new document replaces the earlier one, which is
    // released afterwards. false when it cannot be opened: the earlier one stays.
    bool oeffnen(QString pfad);
    // Only while idle.
    void formatWaehlen(BildFormat format);
    // The run ends before its next page.
    void anhaltenBitten();

    // Asks for a folder (with this title), writes every page into it and
    // logs the run. What to tell the member; none when there is nothing to
    // say or the screen has gone.
    QCoro::Task<std::optional<Meldung>> starten(QString ordnerTitel);

    // The page at 200 dpi (longer side at most 4096) on opaque white.
    // Throws when the renderer gives nothing.
    SeitenBild rendern(int index);

    // The screen goes: a run stops before its next page; the document is
    // released and this object deleted now, or when the run has ended.
    void verlassen();

signals:
    void geaendert();

private:
    QCoro::Task<SeitenBild> seiteAlsAufgabe(int index);
    void melden();
    // Once the screen has gone and nothing of this object is pending.
    void aufraeumenWennVerlassen();

    std::shared_ptr<PdfOeffner> m_oeffner;
    std::optional<QString> m_pfad;
    std::unique_ptr<PdfSeiten> m_dokument;
    bool m_oeffnet = false;
    BildFormat m_format = BildFormat::jpg;
    int m_inArbeit = 0;
    bool m_anhalten = false;
    bool m_ordnerWahl = false;
    bool m_gezeigt = true;
};

} // namespace norvana
