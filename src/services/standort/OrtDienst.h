#pragma once

#include "services/platform/OrtKanal.h"
#include "utils/Geodaesie.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace norvana {

// The ongoing notification of one feature that needs the location service.
struct OrtMeldung
{
    QString titel;
    QString text;
    // The wording shown where the device hides private content.
    QString oeffentlich;
};

// The bridge to the device's native location service on the method channel
// "de.norvanaev.mitglied/ghidare". One notification slot per feature
// ("ghidare" travel guidance, "teilen" position sharing); the service runs
// while any slot is filled. The program's one instance: Dienste::hole<OrtDienst>().
class OrtDienst : public QObject
{
    Q_OBJECT
public:
    static inline const QString kanal = OrtKanal::name;
    static inline const QString platzGhidare = QStringLiteral("ghidare");
    static inline const QString platzTeilen = QStringLiteral("teilen");

    // Takes the channel for the desktop's side unless something holds it already.
    static std::unique_ptr<OrtDienst> standard();
    OrtDienst() = default;

    // Removes the sharing slot: the service stops when no slot is left, else
    // its notification shows the slot that remains first.
    QCoro::Task<> ab();

    // Insertion-ordered.
    QList<QPair<QString, OrtMeldung>> m_plaetze;

    std::optional<QString> _erster() const;
    QCoro::Task<bool> _meldungNeu();
    QString _oeffentlich() const;
    // False when the native side answers false or the call fails in any way.
    QCoro::Task<bool> _rufen(QString methode, QVariantMap argumente);

signals:
    // Positions for the features that use the service.
    void position(const GeoPunkt& punkt);

private:
    const OrtMeldung* platz(const QString& name) const;
};

} // namespace norvana
