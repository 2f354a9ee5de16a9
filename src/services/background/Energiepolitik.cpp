#include "services/background/Energiepolitik.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

namespace norvana {

namespace {
constexpr double kHoechsterFaktor = 8.0;
}

Energiepolitik::Energiepolitik(Energiestufe stufe, double faktor, QString grund)
    : m_stufe(stufe), m_faktor(faktor), m_grund(std::move(grund))
{
}

Energiepolitik Energiepolitik::ausgangszustand()
{
    return {Energiestufe::normal, 1.0, QStringLiteral("Ausgangszustand")};
}

Energiepolitik Energiepolitik::amLadegeraet()
{
    return {Energiestufe::grosszuegig, 1.0, QStringLiteral("am Ladegerät")};
}

Energiepolitik Energiepolitik::unauffaellig()
{
    return {Energiestufe::normal, 1.0, QStringLiteral("unauffällig")};
}

Energiepolitik Energiepolitik::ausZustand(std::optional<int> ladestand, bool laedt, bool mobilfunk)
{
    if (laedt)
        return amLadegeraet();

    std::vector<std::pair<double, QString>> kandidaten;
    if (ladestand && *ladestand <= 20)
        kandidaten.emplace_back(4.0, QStringLiteral("Akku %1 %").arg(*ladestand));
    else if (ladestand && *ladestand <= 50)
        kandidaten.emplace_back(2.0, QStringLiteral("Akku %1 %").arg(*ladestand));
    if (mobilfunk)
        kandidaten.emplace_back(1.5, QStringLiteral("Mobilfunk"));
    if (kandidaten.empty())
        return unauffaellig();

    // The strongest reason wins; factors are not multiplied.
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const double faktor = std::min(kandidaten.front().first, kHoechsterFaktor);
    return {faktor >= 4.0 ? Energiestufe::streng : Energiestufe::sparsam, faktor, kandidaten.front().second};
}

std::chrono::milliseconds Energiepolitik::intervall(std::chrono::milliseconds basis) const
{
    if (m_faktor == 1.0)
        return basis;
    const double sekunden = std::round(double(basis.count()) * m_faktor / 1000.0);
    return std::chrono::seconds(std::max<qint64>(qint64(sekunden), 1));
}

qint64 Energiepolitik::intervall(qint64 basisMs)
{
    return Dienste::hole<EnergiepolitikWaechter>().politik().intervall(std::chrono::milliseconds(basisMs)).count();
}

QString Energiepolitik::stufenName(Energiestufe stufe)
{
    switch (stufe) {
    case Energiestufe::normal:
        return QStringLiteral("normal");
    case Energiestufe::grosszuegig:
        return QStringLiteral("grosszuegig");
    case Energiestufe::sparsam:
        return QStringLiteral("sparsam");
    case Energiestufe::streng:
        return QStringLiteral("streng");
    }
    return {};
}

QString Energiepolitik::text() const
{
    QString zahl = QString::number(m_faktor, 'g', QLocale::FloatingPointShortest);
    if (!zahl.contains(QLatin1Char('.')) && !zahl.contains(QLatin1Char('e')))
        zahl += QStringLiteral(".0");
    return QStringLiteral("Energiepolitik(%1, ×%2, %3)").arg(stufenName(m_stufe), zahl, m_grund);
}

} // namespace norvana
