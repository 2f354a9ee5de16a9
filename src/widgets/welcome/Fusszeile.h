#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

class Tastflaeche;

// The legal links (legal notice, privacy, statutes), the version and the
// rights notice at the foot of the public screens. The welcome screen's form
// stands on the page colour, the sign-in page's on the hero gradient.
class Fusszeile : public QWidget
{
    Q_OBJECT
public:
    enum class Art { willkommen, anmeldung };

    // schrift/abstand: the screen's font and spacing factors (welcome only).
    Fusszeile(Art art, double schrift = 1.0, double abstand = 1.0, QWidget* parent = nullptr);

    void setVersion(const QString& version);
    QString versionsText() const;
    // The rights notice with this year as its closing year.
    static QString rechteVermerk();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();

    Art m_art;
    QString m_version;
    QList<QLabel*> m_linkTexte;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_rechte = nullptr;
};

} // namespace norvana
