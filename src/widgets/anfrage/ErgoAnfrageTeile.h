#pragma once

#include "models/anfrage/ErgoAnfrage.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QCheckBox>
#include <QDateTime>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace norvana {

struct MitgliedAufgabe;

// The card head: the raised hand and "Ergotherapie".
class ErgoKartenKopf : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit ErgoKartenKopf(QWidget* parent = nullptr);
};

// "Für <name>": the request is for a child.
class ErgoFuerKindBand : public intern::Band
{
    Q_OBJECT
public:
    ErgoFuerKindBand(const QString& name, bool kompakt, QWidget* parent = nullptr);
};

// The deadline: red once passed, pink before.
class ErgoFristBand : public intern::Band
{
    Q_OBJECT
public:
    ErgoFristBand(const QString& text, bool abgelaufen, QWidget* parent = nullptr);
};

// One practice with its status and, when it takes the member, the first appointment.
class ErgoPraxisZeile : public AufgabeBlock
{
    Q_OBJECT
public:
    ErgoPraxisZeile(const ErgoPraxis& praxis, const std::optional<QString>& hinweis, QWidget* parent = nullptr);
    bool nimmt() const { return m_nimmt; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_nimmt;
};

// Where the search stands: status pill, deadline, counter, practice rows.
class ErgoStand : public AufgabeBlock
{
    Q_OBJECT
public:
    ErgoStand(const MitgliedAufgabe& aufgabe, const QDateTime& jetzt, std::optional<int> zeilen = std::nullopt,
              QWidget* parent = nullptr);
};

// The consent to send the prescription to the practices, with its revocation.
class ErgoVoKopieKarte : public AufgabeBlock
{
    Q_OBJECT
public:
    ErgoVoKopieKarte(const ErgoVoKopie& kopie, std::function<void()> widerrufen, bool beschaeftigt,
                     QWidget* parent = nullptr);
    static bool sichtbar(const std::optional<ErgoVoKopie>& kopie);
};

// A check-box row; a check box for screen readers, enabled exactly when it can be tapped.
class ErgoKaestchen : public QCheckBox
{
    Q_OBJECT
public:
    ErgoKaestchen(const QString& titel, const std::optional<QString>& erklaerung, bool angehakt,
                  std::function<void()> tippen, QWidget* parent = nullptr);
    // 0 empty … 1 ticked, on its way over 150 ms.
    double fuellung() const { return m_fuellung; }
    void setAngehakt(bool angehakt);
    void setTippen(std::function<void()> tippen);
    QSize sizeHint() const override;
    // At least one line of explanation; the layout asks for more by width.
    QSize minimumSizeHint() const override { return {320, heightForWidth(100000)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint&) const override { return true; }
    void nextCheckState() override;

private:
    QString m_titel;
    std::optional<QString> m_erklaerung;
    std::function<void()> m_tippen;
    double m_fuellung;
    QVariantAnimation* m_animation;
};

// The task card in the member's task list.
QWidget* ergoAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> tippen,
                          const QDateTime& jetzt);

} // namespace norvana
