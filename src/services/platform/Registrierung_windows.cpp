#include "services/platform/Registrierung.h"
#include "utils/Fehler.h"

#include <QSettings>
#include <qt_windows.h>

#include <string>

namespace norvana {

namespace {

HKEY wurzel(Registrierung::Bereich bereich)
{
    return bereich == Registrierung::Bereich::lokaleMaschine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Machine values in the 64-bit view, also from a 32-bit build; the user's
// keys used here are not redirected.
REGSAM sicht(Registrierung::Bereich bereich)
{
    return bereich == Registrierung::Bereich::lokaleMaschine ? KEY_WOW64_64KEY : 0;
}

bool fehlt(LSTATUS code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

QString systemText(LSTATUS code)
{
    wchar_t* puffer = nullptr;
    const DWORD laenge = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(code), 0, reinterpret_cast<LPWSTR>(&puffer), 0, nullptr);
    QString text = laenge && puffer ? QString::fromWCharArray(puffer, int(laenge)).trimmed() : QString();
    if (puffer)
        LocalFree(puffer);
    return text;
}

[[noreturn]] void werfen(const char* aufruf, const QString& schluessel, LSTATUS code)
{
    throw Fehler(QStringLiteral("%1 %2: %3 (%4)")
                     .arg(QLatin1String(aufruf), schluessel, systemText(code), QString::number(long(code))));
}

// An open key; closed when the step ends, also when it throws.
class Schluessel
{
public:
    Schluessel() = default;
    Schluessel(const Schluessel&) = delete;
    Schluessel& operator=(const Schluessel&) = delete;
    ~Schluessel()
    {
        if (m_h)
            RegCloseKey(m_h);
    }

    // An existing key; false when it does not exist.
    bool oeffnen(Registrierung::Bereich bereich, const QString& pfad, REGSAM zugriff)
    {
        const std::wstring w = pfad.toStdWString();
        const LSTATUS r = RegOpenKeyExW(wurzel(bereich), w.c_str(), 0, zugriff | sicht(bereich), &m_h);
        if (r == ERROR_SUCCESS)
            return true;
        m_h = nullptr;
        if (fehlt(r))
            return false;
        werfen("RegOpenKeyEx", pfad, r);
    }

    // Opens the key for writing values, creating it where it is missing.
    void zumSchreiben(Registrierung::Bereich bereich, const QString& pfad)
    {
        const std::wstring w = pfad.toStdWString();
        const LSTATUS r = RegCreateKeyExW(wurzel(bereich), w.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_SET_VALUE | sicht(bereich), nullptr, &m_h, nullptr);
        if (r != ERROR_SUCCESS) {
            m_h = nullptr;
            werfen("RegCreateKeyEx", pfad, r);
        }
    }

    HKEY h() const { return m_h; }

private:
    HKEY m_h = nullptr;
};

struct Rohwert
{
    DWORD typ = REG_NONE;
    QByteArray daten;
};

std::optional<Rohwert> lesen(Registrierung::Bereich bereich, const QString& pfad, const QString& name)
{
    Schluessel s;
    if (!s.oeffnen(bereich, pfad, KEY_QUERY_VALUE))
        return std::nullopt;
    const std::wstring n = name.toStdWString();
    // The value may grow between asking for its size and reading it.
    for (int versuch = 0; versuch < 4; ++versuch) {
        Rohwert w;
        DWORD groesse = 0;
        LSTATUS r = RegQueryValueExW(s.h(), n.c_str(), nullptr, &w.typ, nullptr, &groesse);
        if (fehlt(r))
            return std::nullopt;
        if (r != ERROR_SUCCESS)
            werfen("RegQueryValueEx", pfad, r);
        if (groesse == 0)
            return w;
        w.daten.resize(qsizetype(groesse));
        r = RegQueryValueExW(s.h(), n.c_str(), nullptr, &w.typ, reinterpret_cast<LPBYTE>(w.daten.data()), &groesse);
        if (r == ERROR_MORE_DATA)
            continue;
        if (fehlt(r))
            return std::nullopt;
        if (r != ERROR_SUCCESS)
            werfen("RegQueryValueEx", pfad, r);
        w.daten.resize(qsizetype(groesse));
        return w;
    }
    werfen("RegQueryValueEx", pfad, ERROR_MORE_DATA);
}

void schreiben(Registrierung::Bereich bereich, const QString& pfad, const QString& name, DWORD typ,
               const BYTE* daten, DWORD groesse)
{
    Schluessel s;
    s.zumSchreiben(bereich, pfad);
    const std::wstring n = name.toStdWString();
    const LSTATUS r = RegSetValueExW(s.h(), n.c_str(), 0, typ, daten, groesse);
    if (r != ERROR_SUCCESS)
        werfen("RegSetValueEx", pfad, r);
}

class WindowsRegistrierung final : public Registrierung
{
public:
    QVariant wert(Bereich bereich, const QString& schluessel, const QString& name) const override
    {
        const QString wurzelName = bereich == Bereich::lokaleMaschine ? QStringLiteral("HKEY_LOCAL_MACHINE\\")
                                                                      : QStringLiteral("HKEY_CURRENT_USER\\");
        QSettings reg(wurzelName + schluessel, QSettings::Registry64Format);
        return reg.value(name);
    }

    std::optional<QString> text(Bereich bereich, const QString& schluessel, const QString& name) const override
    {
        const std::optional<Rohwert> w = lesen(bereich, schluessel, name);
        if (!w || (w->typ != REG_SZ && w->typ != REG_EXPAND_SZ))
            return std::nullopt;
        // UTF-16 with or without its closing zero; the text ends at the first zero.
        QString t = QString::fromUtf16(reinterpret_cast<const char16_t*>(w->daten.constData()), w->daten.size() / 2);
        const qsizetype ende = t.indexOf(QChar(0));
        if (ende >= 0)
            t.truncate(ende);
        return t;
    }

    std::optional<QByteArray> binaer(Bereich bereich, const QString& schluessel, const QString& name) const override
    {
        const std::optional<Rohwert> w = lesen(bereich, schluessel, name);
        if (!w)
            return std::nullopt;
        return w->daten;
    }

    void setzeText(Bereich bereich, const QString& schluessel, const QString& name, const QString& daten) override
    {
        const std::wstring w = daten.toStdWString();
        schreiben(bereich, schluessel, name, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                  DWORD((w.size() + 1) * sizeof(wchar_t)));
    }

    void setzeBinaer(Bereich bereich, const QString& schluessel, const QString& name, const QByteArray& daten) override
    {
        schreiben(bereich, schluessel, name, REG_BINARY, reinterpret_cast<const BYTE*>(daten.constData()),
                  DWORD(daten.size()));
    }

    void entfernen(Bereich bereich, const QString& schluessel, const QString& name) override
    {
        Schluessel s;
        if (!s.oeffnen(bereich, schluessel, KEY_SET_VALUE))
            return;
        const std::wstring n = name.toStdWString();
        const LSTATUS r = RegDeleteValueW(s.h(), n.c_str());
        if (r != ERROR_SUCCESS && !fehlt(r))
            werfen("RegDeleteValue", schluessel, r);
    }
};

} // namespace

std::unique_ptr<Registrierung> Registrierung::standard()
{
    return std::make_unique<WindowsRegistrierung>();
}

} // namespace norvana
