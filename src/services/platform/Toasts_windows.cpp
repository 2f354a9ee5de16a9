#include "services/platform/Toasts.h"
#include "utils/Fehler.h"

#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>

namespace norvana {

namespace {

// A notification-area entry on a message-only window; Windows 10 and later
// show its balloon as a toast in the action centre under the process's
// application id.
class WindowsToasts final : public Toasts
{
public:
    ~WindowsToasts() override
    {
        if (m_fenster) {
            NOTIFYICONDATAW daten = eintrag();
            Shell_NotifyIconW(NIM_DELETE, &daten);
            DestroyWindow(m_fenster);
        }
    }

    void zeigen(const Toast& toast, const QString& appId) override
    {
        if (!m_fenster)
            einrichten(appId);
        NOTIFYICONDATAW daten = eintrag();
        daten.uFlags = NIF_INFO;
        daten.dwInfoFlags = NIIF_NONE | NIIF_RESPECT_QUIET_TIME;
        kopieren(daten.szInfoTitle, toast.titel);
        kopieren(daten.szInfo, toast.text);
        if (!Shell_NotifyIconW(NIM_MODIFY, &daten))
            throw Fehler(QStringLiteral("Shell_NotifyIcon refused the toast"));
        m_letzteGruppe = toast.gruppe;
    }

    // The entry shows one balloon at a time: only when it is the group's.
    void zurueckziehen(const QString& gruppe) override
    {
        if (!m_fenster || gruppe.isEmpty() || gruppe != m_letzteGruppe)
            return;
        NOTIFYICONDATAW daten = eintrag();
        // An empty text takes the balloon away.
        daten.uFlags = NIF_INFO;
        Shell_NotifyIconW(NIM_MODIFY, &daten);
        m_letzteGruppe.clear();
    }

private:
    template <size_t N>
    static void kopieren(wchar_t (&ziel)[N], const QString& text)
    {
        const std::wstring w = text.left(int(N) - 1).toStdWString();
        std::fill(std::begin(ziel), std::end(ziel), L'\0');
        std::copy(w.begin(), w.end(), ziel);
    }

    NOTIFYICONDATAW eintrag() const
    {
        NOTIFYICONDATAW daten{};
        daten.cbSize = sizeof(daten);
        daten.hWnd = m_fenster;
        daten.uID = 1;
        return daten;
    }

    void einrichten(const QString& appId)
    {
        SetCurrentProcessExplicitAppUserModelID(reinterpret_cast<PCWSTR>(appId.utf16()));
        m_fenster = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        if (!m_fenster)
            throw Fehler(QStringLiteral("no window for toasts"));
        NOTIFYICONDATAW daten = eintrag();
        daten.uFlags = NIF_ICON | NIF_TIP;
        daten.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        if (!daten.hIcon)
            daten.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        kopieren(daten.szTip, appId);
        if (!Shell_NotifyIconW(NIM_ADD, &daten)) {
            DestroyWindow(m_fenster);
            m_fenster = nullptr;
            throw Fehler(QStringLiteral("Shell_NotifyIcon refused the entry"));
        }
    }

    HWND m_fenster = nullptr;
    QString m_letzteGruppe;
};

} // namespace

std::unique_ptr<Toasts> Toasts::standard()
{
    return std::make_unique<WindowsToasts>();
}

} // namespace norvana
