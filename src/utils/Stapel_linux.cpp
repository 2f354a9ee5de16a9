#include "utils/Stapel.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <cstdlib>
#include <memory>

namespace norvana {

namespace {
// "lib(_ZN3foo3barEv+0x12) [0x...]" -> "lib(foo::bar()+0x12) [0x...]"
QString entwirren(const char* zeile)
{
    QString text = QString::fromLocal8Bit(zeile);
    const int auf = text.indexOf(QLatin1Char('('));
    const int plus = text.indexOf(QLatin1Char('+'), auf);
    if (auf < 0 || plus <= auf + 1)
        return text;
    const QByteArray name = text.mid(auf + 1, plus - auf - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> klar(abi::__cxa_demangle(name.constData(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !klar)
        return text;
    return text.left(auf + 1) + QString::fromLocal8Bit(klar.get()) + text.mid(plus);
}
} // namespace

QString typName(const std::type_info& typ)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> klar(abi::__cxa_demangle(typ.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && klar ? QString::fromLocal8Bit(klar.get()) : QString::fromLatin1(typ.name());
}

std::vector<void*> stapelAdressen(int auslassen)
{
    void* adressen[64];
    const int n = backtrace(adressen, 64);
    if (n <= 1 + auslassen)
        return {};
    return std::vector<void*>(adressen + 1 + auslassen, adressen + n);
}

QStringList stapelText(const std::vector<void*>& adressen)
{
    QStringList zeilen;
    if (adressen.empty())
        return zeilen;
    const int n = static_cast<int>(adressen.size());
    std::unique_ptr<char*, void (*)(void*)> namen(backtrace_symbols(adressen.data(), n), std::free);
    if (!namen)
        return zeilen;
    for (int i = 0; i < n; ++i)
        zeilen << entwirren(namen.get()[i]);
    return zeilen;
}

QStringList aktuellerStapel(int auslassen)
{
    return stapelText(stapelAdressen(auslassen + 1));
}

} // namespace norvana
