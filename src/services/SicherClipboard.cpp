#include "services/SicherClipboard.h"
#include "services/platform/Methodenkanal.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "services/telemetry/FehlerWaechter.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>

namespace norvana {

bool SicherClipboard::nativ(const QString&)
{
    return false;
}

void SicherClipboard::timerWeg()
{
    if (s_clearTimer) {
        s_clearTimer->stop();
        // Later: leeren may run inside this timer's own signal.
        s_clearTimer->deleteLater();
    }
    s_clearTimer = nullptr;
}

void SicherClipboard::ohneKanalGelegt(const QString& text)
{
    s_pending = true;
    s_text = text;
    timerWeg();
    auto* t = new Zeitgeber(QCoreApplication::instance());
    t->setEinmalig(true);
    QObject::connect(t, &Zeitgeber::timeout, t, &SicherClipboard::leeren);
    s_clearTimer = t;
    t->start(loeschenNachMs);
}

void SicherClipboard::fremdUebernommen()
{
    timerWeg();
    s_pending = false;
    s_text.clear();
}

void SicherClipboard::leeren()
{
    timerWeg();
    if (!s_pending)
        return;
    s_pending = false;
    const QString unserer = std::exchange(s_text, QString());
    auto& ablage = Plattform::hole<Zwischenablage>();
    // Only while the clipboard still holds the app's own text.
    if (!ablage.eigen() || ablage.text() != unserer)
        return;
    try {
        ablage.setzeText(QString());
    } catch (...) {
    }
    _zeigen(Uhr::jetzt(), false);
}

void SicherClipboard::_zeigen(const QDateTime& zeit, bool spaet)
{
    if (s_melder) {
        const Melder m = s_melder;
        m(zeit, spaet);
    }
}

QVariant SicherClipboard::kanalHandler(const QString& methode, const QVariant& argument)
{
    if (methode != QLatin1String("geloescht"))
        return {};
    QDateTime zeit = Uhr::jetzt();
    bool spaet = false;
    if (argument.typeId() == QMetaType::QVariantMap) {
        const QVariantMap karte = argument.toMap();
        const QVariant z = karte.value(QStringLiteral("zeit"));
        switch (z.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            zeit = QDateTime::fromMSecsSinceEpoch(z.toLongLong()).toLocalTime();
            break;
        default:
            break;
        }
        const QVariant s = karte.value(QStringLiteral("spaet"));
        spaet = s.typeId() == QMetaType::Bool && s.toBool();
    }
    _zeigen(zeit, spaet);
    return {};
}

void SicherClipboard::melderSetzen(const void* besitzer, Melder melder)
{
    s_melder = std::move(melder);
    s_melderVon = besitzer;
    Methodenkanal::setzen(kanalName(), FehlerWaechter::kanal(QStringLiteral("zwischenablage"), &kanalHandler));
}

void SicherClipboard::melderLoesen(const void* besitzer)
{
    if (!s_melder || s_melderVon != besitzer)
        return;
    s_melder = nullptr;
    s_melderVon = nullptr;
    Methodenkanal::setzen(kanalName(), nullptr);
}

void SicherClipboard::zuruecksetzen()
{
    timerWeg();
    s_pending = false;
    s_text.clear();
    s_melder = nullptr;
    s_melderVon = nullptr;
    Methodenkanal::setzen(kanalName(), nullptr);
}

} // namespace norvana
