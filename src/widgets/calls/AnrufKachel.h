#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

namespace norvana {

class Tastflaeche;

// "Or call us": a header line and one tile with a telephone icon, the label
// above the association's number (shown exactly as stored) and a chevron.
// A tap hands "tel:<number>" to the system's telephone handler when it has one.
class AnrufKachel : public QWidget
{
    Q_OBJECT
public:
    // vorsatz stands before the header text ("📞 "); schluessel is the tile's objectName.
    AnrufKachel(QString nummer, QString vorsatz, const QString& schluessel, QWidget* parent = nullptr);

    void setTexte(const QString& kopf, const QString& label);
    QString nummer() const { return m_nummer; }
    Tastflaeche* kachel() const { return m_kachel; }
    QLabel* kopf() const { return m_kopf; }

    // The scheme "tel" with the number as its path.
    static QUrl telefonLink(const QString& nummer);
    // False when the system has no handler for it (then nothing happens).
    static bool anrufen(const QString& nummer);

private:
    QString m_nummer;
    QString m_vorsatz;
    QLabel* m_kopf;
    Tastflaeche* m_kachel;
    QLabel* m_label;
};

} // namespace norvana
