#include "FakeFensterManager.h"
#include "utils/Fehler.h"

#include <QCoroSignal>

namespace norvana::test {

void FakeFensterManager::merken(const QString& aufruf)
{
    aufrufe << aufruf;
    if (!wirftBei.isEmpty() && aufruf.startsWith(wirftBei))
        throw Fehler(QStringLiteral("window manager failed at ") + aufruf);
}

QCoro::Task<> FakeFensterManager::initialisieren()
{
    merken(QStringLiteral("initialisieren"));
    co_return;
}

QCoro::Task<> FakeFensterManager::bereitZumZeigen()
{
    if (m_halten) {
        auto aufgabe = qCoro(this, &FakeFensterManager::freigegeben);
        co_await aufgabe;
    }
    merken(QStringLiteral("bereit"));
}

void FakeFensterManager::freigeben()
{
    m_halten = false;
    emit freigegeben();
}

void FakeFensterManager::setTitelleistenStil(TitelleistenStil stil)
{
    merken(stil == TitelleistenStil::normal ? QStringLiteral("titelleiste normal")
                                            : QStringLiteral("titelleiste verborgen"));
}

void FakeFensterManager::setVollbild(bool an)
{
    merken(QStringLiteral("vollbild %1").arg(an ? "an" : "aus"));
    vollbild = an;
}

void FakeFensterManager::entmaximieren()
{
    merken(QStringLiteral("entmaximieren"));
    maximiert = false;
}

void FakeFensterManager::wiederherstellen()
{
    merken(QStringLiteral("wiederherstellen"));
    minimiert = false;
}

void FakeFensterManager::setGroesse(QSize g)
{
    merken(QStringLiteral("groesse %1x%2").arg(g.width()).arg(g.height()));
    groesse = g;
}

void FakeFensterManager::zentrieren()
{
    merken(QStringLiteral("zentrieren"));
}

void FakeFensterManager::setMindestgroesse(QSize g)
{
    merken(QStringLiteral("mindestgroesse %1x%2").arg(g.width()).arg(g.height()));
    mindestgroesse = g;
}

void FakeFensterManager::setHintergrundfarbe(QColor farbe)
{
    merken(QStringLiteral("hintergrund ") + farbe.name(QColor::HexArgb));
}

void FakeFensterManager::setTaskleisteAuslassen(bool auslassen)
{
    merken(QStringLiteral("taskleiste auslassen %1").arg(auslassen ? "ja" : "nein"));
}

void FakeFensterManager::setTitel(const QString& t)
{
    merken(QStringLiteral("titel ") + t);
    titel = t;
}

void FakeFensterManager::setImmerOben(bool an)
{
    merken(QStringLiteral("immer oben %1").arg(an ? "an" : "aus"));
    immerOben = an;
}

void FakeFensterManager::zeigen()
{
    merken(QStringLiteral("zeigen"));
    sichtbar = true;
    minimiert = false;
}

void FakeFensterManager::fokussieren()
{
    merken(QStringLiteral("fokussieren"));
    fokussiert = true;
}

void FakeFensterManager::verbergen()
{
    merken(QStringLiteral("verbergen"));
    sichtbar = false;
    fokussiert = false;
}

void FakeFensterManager::setSchliessenVerhindern(bool an)
{
    merken(QStringLiteral("schliessen verhindern %1").arg(an ? "an" : "aus"));
    schliessenVerhindert = an;
}

void FakeFensterManager::zerstoeren()
{
    merken(QStringLiteral("zerstoeren"));
    zerstoert = true;
    sichtbar = false;
    fokussiert = false;
}

void FakeFensterManager::schliessenKlicken()
{
    if (schliessenVerhindert) {
        emit schliessenAngefragt();
        return;
    }
    zerstoert = true;
    sichtbar = false;
}

} // namespace norvana::test
