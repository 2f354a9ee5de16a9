#include "services/platform/DeviceInfoProvider.h"
#include "services/platform/Plattform.h"
#include "services/platform/Textgroesse.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace norvana {

namespace {

// "Make text bigger" (the value the device data reads), read at start and
// again whenever the system tells the windows that a setting changed.
class WindowsTextgroesse final : public Textgroesse, public QAbstractNativeEventFilter
{
public:
    ~WindowsTextgroesse() override
    {
        if (m_beobachtet && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    void beobachten() override
    {
        if (m_beobachtet)
            return;
        m_beobachtet = true;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installNativeEventFilter(this);
        lesen();
    }

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr*) override
    {
        if (typ == "windows_generic_MSG" && static_cast<const MSG*>(nachricht)->message == WM_SETTINGCHANGE)
            lesen();
        return false;
    }

private:
    void lesen() { melden(Plattform::hole<DeviceInfoProvider>().textSkalierung()); }

    bool m_beobachtet = false;
};

} // namespace

std::unique_ptr<Textgroesse> Textgroesse::standard()
{
    return std::make_unique<WindowsTextgroesse>();
}

} // namespace norvana
