#pragma once

#include "utils/DateiAblage.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace norvana {

class Einstellungen;

// The partial files of saves in progress, kept in the preferences (full
// paths) while each is written: what a crash leaves behind is known at the
// next start, and a ".teil" file the program did not write is never touched.
class TeilListe final : public TeilVermerk
{
public:
    // The one the saves use: the platform's preferences.
    static std::shared_ptr<TeilVermerk> standard();

    void begonnen(const QString& pfad) override;
    void beendet(const QString& pfad) override;

    // At start, before any save: removes what the listed saves left
    // (TempReste::teileAufraeumen, files last changed before aelterAls),
    // forgets what is done and logs how many went. Returns that number.
    static int aufraeumen(Einstellungen& einstellungen, const QDateTime& aelterAls);
};

} // namespace norvana
