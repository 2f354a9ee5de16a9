#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "services/vollmacht/KkVollmachtDienst.h"

#include <QCoroTask>
#include <QMap>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;

namespace norvana {

class Knopf;
class KkVollmachtAblehnung;
class NachfrageRahmen;
class TextFeld;

// Asks the member to confirm declining the power-of-attorney request, with
// ten optional reasons and a free text, posts the refusal and says when it is
// too late. Keys "kkva-ablehnen-dialog", "kkva-ablehnen-liste", "kkva-grund-<code>",
// "kkva-ablehnen-grund", "kkva-ablehnen-folge", "kkva-ablehnen-fehler",
// "kkva-ablehnen-bestaetigen", "kkva-ablehnen-abbrechen", "kkva-ablehnen-zu-spaet", "kkva-ablehnen-ok".
class KkVollmachtAblehnenDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBreite = 520;

    KkVollmachtAblehnenDialog(KkVollmachtDienst dienst, KkVollmachtAnfrage anfrage, QWidget* parent = nullptr);

    // Shows the dialog over kontext (clicking beside it does not close it);
    // after a refusal the snack bar "kkVaAbgelehnt" shows for 4 s where kontext is.
    static QCoro::Task<std::optional<KkAblehnenErgebnis>> zeigen(QWidget* kontext, KkVollmachtDienst dienst,
                                                                 KkVollmachtAnfrage anfrage);

    KkVollmachtAblehnung& zustand() const { return *m_zustand; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    QCoro::Task<> _ablehnen();
    void aktualisieren();
    void freitextBegrenzen();

    KkVollmachtAnfrage m_a;
    KkVollmachtAblehnung* m_zustand;
    QWidget* m_normal;
    QLabel* m_titel;
    NachfrageRahmen* m_liste;
    QLabel* m_text;
    QLabel* m_vorstand;
    QLabel* m_frage;
    QMap<QString, QCheckBox*> m_kaestchen;
    QMap<QString, QLabel*> m_grundTexte;
    TextFeld* m_freitext;
    QLabel* m_folge;
    QLabel* m_fehler;
    Knopf* m_ja;
    QWidget* m_jaRing;
    Knopf* m_nein;
    QWidget* m_spaet;
    QLabel* m_spaetText;
    Knopf* m_ok;
};

} // namespace norvana
