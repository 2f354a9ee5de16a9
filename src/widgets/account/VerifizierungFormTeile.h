#pragma once

#include <QComboBox>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace norvana {

class Knopf;
class VerifizierungTab;
class VerifizierungTabSteuerung;
struct VerifMeldung;

// The building blocks every stage form of the verification tab shares. Each field follows the
// tab's state by itself (VerifizierungTabSteuerung::geaendert), so a kept form stays current.

// The keyboard of a text field: plain text, digits only (no sign, no decimal point), a phone
// number, an e-mail address.
enum class VerifTastatur { text, ziffern, telefon, email };

// A single-line field on the state's text `key` (objectName "verif-" + key), enabled exactly when
// editierbar, labelled with _mitEtikett. Typing writes the state's text; nothing is checked then.
QWidget* _buildTextField(VerifizierungTabSteuerung& zustand, const QString& key, bool editierbar, const QString& label,
                         VerifTastatur keyboardType = VerifTastatur::text);

// The label above the field, both full width; the field carries the label as its accessible name
// and is the label's buddy, so a screen reader announces one control.
QWidget* _mitEtikett(const QString& label, QWidget* feld);

// Two fields in one row, decided on each layout from the row's width: below 480 stacked (left
// above right), else side by side, bottom-aligned, 12 apart; the left one breiteLinks wide when
// given, else flexLinks shares of the rest against one share for the right one.
QWidget* _feldPaar(QWidget* links, QWidget* rechts, std::optional<int> breiteLinks = std::nullopt, int flexLinks = 1);

// The closed look of a drop-down: one text per entry (headings and extra entries counted), each
// the display text of the current choice, or the empty text when there is none.
QStringList _ganzGewaehlt(int anzahl, const std::optional<QString>& text);

// A drop-down of the stage forms: entries with a value, headings that cannot be chosen, and the
// closed look of _ganzGewaehlt, start-aligned, after an optional leading icon. While nothing is
// chosen it shows its placeholder as a hint. The wheel only turns it while it has the focus, so
// scrolling the tab never changes a choice.
class VerifAuswahl : public QComboBox
{
    Q_OBJECT
public:
    explicit VerifAuswahl(QWidget* parent = nullptr);

    void eintrag(const QString& wert, const QString& text);
    // Small, bold, in the hint colour; never chosen.
    void ueberschrift(const QString& titel);
    // The entry of that value; none or a value it lacks: nothing chosen.
    void setWert(const std::optional<QString>& wert);
    std::optional<QString> wert() const;
    bool istUeberschrift(int index) const;
    void setGeschlossen(QStringList texte);
    // What the closed drop-down shows now.
    QString geschlossenerText() const;
    void setLeitIcon(const QString& name);

signals:
    // The member chose an entry (also the one already chosen).
    void gewaehlt(const QString& wert);

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void ueberschriftenFaerben();

    QStringList m_geschlossen;
    QString m_icon;
};

// The full-width save button (objectName: the caller's, for example "verif-stufe-2-speichern"):
// runs aktion when clicked; disabled with a small turning ring in place of its icon while any
// stage of the tab saves (the state's shared saving flag).
Knopf* _buildSaveButton(VerifizierungTab& tab, std::function<QCoro::Task<>()> aktion);

// Runs a stage save of the tab's state and shows how it ended in the tab's message bar; nothing
// when the tab went meanwhile.
QCoro::Task<> _speichernUndMelden(QPointer<VerifizierungTab> tab,
                                  std::function<QCoro::Task<std::optional<VerifMeldung>>()> speichern);

} // namespace norvana
