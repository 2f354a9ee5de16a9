#pragma once

#include "models/tickets/AnliegenFrage.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;

namespace norvana {

class AnliegenFrageService;

// The card on top of the chronology that asks how the association is to
// help with a concern: alone or with us, and when. Shows nothing when the
// ticket has no question; after an accepted answer it calls beiAenderung.
class AnliegenFrageKarte : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kOrange = 0xFFFB8C00;

    struct Zustand
    {
        std::optional<AnliegenFrage> geladeneFrage;
        bool laedt = true;
        bool sendet = false;
        bool zuSpaet = false;
        bool bedankt = false;
        bool fehler = false;
        bool aendern = false;
        std::optional<AnliegenBegleitung> begleitung;
        bool uebersetzung = false;
        bool begleiter = false;
        std::optional<AnliegenZeitArt> zeitArt;
        std::optional<QString> zeitVon;
        std::optional<QString> zeitBis;
        std::optional<QString> fehlerFeld;
    };

    // dienst: default the program's question service.
    AnliegenFrageKarte(qint64 ticketId, std::optional<qint64> kategorieId, std::function<void()> beiAenderung,
                       AnliegenFrageService* dienst = nullptr, QWidget* parent = nullptr);

    const Zustand& zustand() const { return m_z; }
    // The half-hour steps the time row offers for the chosen accompaniment.
    QStringList _stunden() const;
    bool _fertigGewaehlt() const;

    // The changes of the form, as the controls make them.
    void begleitungWaehlen(AnliegenBegleitung begleitung);
    void uebersetzungUmschalten();
    void begleiterUmschalten();
    void zeitArtWaehlen(AnliegenZeitArt art);
    void vonWaehlen(const QString& zeit);
    void bisWaehlen(const QString& zeit);
    void aendernBeginnen();
    void aendernAbbrechen();
    QCoro::Task<> _senden();

private:
    QCoro::Task<> _laden();
    void _aufbauen();
    void _inhaltBauen(QWidget* inhalt);
    void _kopf(QBoxLayout* l, bool fragen);
    void _antwortAnsicht(QBoxLayout* l);
    void _formular(QBoxLayout* l);
    void _fensterBand(QBoxLayout* l);
    void _uhrzeiten(QBoxLayout* l);
    QWidget* _knopf(const QString& key, const QString& icon, const QString& text, bool gewaehlt, bool haken,
                    std::function<void()> tippen);
    QComboBox* _feld(const QString& key, QStringList optionen, const QString& wert);

    qint64 m_ticketId;
    std::optional<qint64> m_kategorieId;
    std::function<void()> m_beiAenderung;
    AnliegenFrageService* m_dienst;
    Zustand m_z;
    QWidget* m_inhalt = nullptr;
};

} // namespace norvana
