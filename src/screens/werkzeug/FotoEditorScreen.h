#pragma once

#include "services/werkzeuge/FotoQuelle.h"
#include "services/werkzeuge/FotoSpeichernSteuerung.h"
#include "utils/werkzeuge/FotoBearbeiten.h"
#include "widgets/fotoeditor/FotoEditorEinstellungen.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace norvana {

class AppLocalizations;
class DunklerKnopf;
class FotoEditorAnsicht;
class Fortschrittsring;
class Knopf;

// The page on which the member edits one photo of a source at a time and
// saves edited copies; the original is never written over. In a folder the
// member pages through the photos.
class FotoEditorScreen : public QWidget
{
    Q_OBJECT
public:
    FotoEditorScreen(std::shared_ptr<FotoQuelle> quelle, QList<FotoEintrag> eintraege, int startIndex,
                     QWidget* parent = nullptr);
    ~FotoEditorScreen() override;

    const QList<FotoEintrag>& eintraege() const { return m_eintraege; }
    int index() const { return m_index; }
    const FotoEintrag& eintrag() const { return m_eintraege[m_index]; }
    const FotoGroesse& groesse() const { return m_groesse; }
    bool speichert() const { return m_speichernSteuerung->speichert(); }
    FotoSpeichernSteuerung* speichernSteuerung() const { return m_speichernSteuerung; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    int ladeZaehler() const { return m_ladeZaehler; }
    FotoEditorAnsicht* editor() const { return m_editor; }

    QCoro::Task<> _laden(bool erstesMal = false);
    QCoro::Task<> _wechseln(int ziel);
    QCoro::Task<bool> _verwerfenFragen();
    QCoro::Task<> _groesseOeffnen();
    QCoro::Task<> _speichern();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    static void _pruefen(const QByteArray& bytes);
    FotoEditorEinstellungen _einstellungen(const AppLocalizations& t);
    QWidget* _obereLeiste();
    QWidget* _untereLeiste();
    QWidget* _werkzeug(const QString& schluessel, const QString& icon, DunklerKnopf*& knopf);
    void editorBauen();
    void editorEntfernen();
    // The editor could not decode what the check let through.
    void nichtLesbar();
    void blaetternNach(QWidget* ort);
    void aktualisieren();
    void speichernMelden();
    void speichernBeendet();
    void _meldung(const QString& text, bool erfolg = false, bool fehler = false);

    std::shared_ptr<FotoQuelle> m_quelle;
    QList<FotoEintrag> m_eintraege;
    int m_index;
    std::optional<QByteArray> m_bytes;
    std::optional<QString> m_fehler;
    FotoGroesse m_groesse;
    FotoSpeichernSteuerung* m_speichernSteuerung;
    int m_ladeZaehler = 0;
    // Each load; a result of an older one is dropped.
    int m_ladeWunsch = 0;

    QStackedWidget* m_stapel;
    // Loading or failure.
    QLabel* m_ladenTitel;
    Fortschrittsring* m_ladenRing;
    QLabel* m_ladenFehler;
    QWidget* m_ladenUnten;
    // The paging row moves between the loading view and the editor's bottom bar.
    QWidget* m_blaettern;
    DunklerKnopf* m_vorher;
    QLabel* m_position;
    DunklerKnopf* m_weiter;
    // The editor and its bars.
    QWidget* m_editorPlatz;
    QPointer<FotoEditorAnsicht> m_editor;
    QPointer<DunklerKnopf> m_zurueck;
    QPointer<DunklerKnopf> m_rueckgaengig;
    QPointer<DunklerKnopf> m_wiederholen;
    QPointer<Knopf> m_speichern;
    QPointer<QWidget> m_untenBlaettern;
    QList<QPointer<DunklerKnopf>> m_werkzeuge;
    // Saving.
    QWidget* m_sperre;
    QLabel* m_sperreText;
};

} // namespace norvana
