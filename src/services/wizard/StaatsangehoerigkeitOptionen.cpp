#include "services/wizard/StaatsangehoerigkeitOptionen.h"

#include "services/Dienste.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace norvana {

namespace {

const QString _sonstige = QStringLiteral("Sonstige");

int _rang(const QString& kontinent)
{
    static const QStringList folge{QStringLiteral("Europa"),
                                   QStringLiteral("Asien"),
                                   QStringLiteral("Afrika"),
                                   QStringLiteral("Amerika"),
                                   QStringLiteral("Australien/Ozeanien"),
                                   _sonstige};
    const qsizetype i = folge.indexOf(kontinent);
    return i < 0 ? 6 : int(i);
}

bool _bevorzugt(const QString& name)
{
    static const QSet<QString> namen{QStringLiteral("deutsch"), QStringLiteral("rumänisch"),
                                     QStringLiteral("ukrainisch"), QStringLiteral("russisch"),
                                     QStringLiteral("polnisch")};
    return namen.contains(name);
}

} // namespace

QString _sortierform(const QString& name)
{
    QString s = name.toLower();
    s.replace(QChar(0x00E4), QLatin1Char('a'));
    s.replace(QChar(0x00F6), QLatin1Char('o'));
    s.replace(QChar(0x00FC), QLatin1Char('u'));
    s.replace(QChar(0x00DF), QLatin1String("ss"));
    return s;
}

QList<StaatsangehoerigkeitGruppe> gruppiereStaatsangehoerigkeiten(const QList<StaatsangehoerigkeitEintrag>& liste)
{
    QList<StaatsangehoerigkeitGruppe> gruppen;
    QHash<QString, qsizetype> gruppeVon;
    QSet<QString> gesehen;
    for (const StaatsangehoerigkeitEintrag& e : liste) {
        const QString name = e.bezeichnung.trimmed();
        if (name.isEmpty() || gesehen.contains(name))
            continue;
        gesehen.insert(name);
        QString kontinent = e.kontinent.trimmed();
        if (kontinent.isEmpty())
            kontinent = _sonstige;
        auto it = gruppeVon.constFind(kontinent);
        if (it == gruppeVon.cend()) {
            it = gruppeVon.insert(kontinent, gruppen.size());
            gruppen.append({kontinent, {}});
        }
        gruppen[*it].namen.append(name);
    }
    std::stable_sort(gruppen.begin(), gruppen.end(), [](const auto& a, const auto& b) {
        const int ra = _rang(a.kontinent);
        const int rb = _rang(b.kontinent);
        if (ra != rb)
            return ra < rb;
        return QString::compare(a.kontinent, b.kontinent, Qt::CaseSensitive) < 0;
    });
    for (StaatsangehoerigkeitGruppe& g : gruppen) {
        std::stable_sort(g.namen.begin(), g.namen.end(), [](const QString& a, const QString& b) {
            const bool pa = _bevorzugt(a);
            const bool pb = _bevorzugt(b);
            if (pa != pb)
                return pa;
            return QString::compare(_sortierform(a), _sortierform(b), Qt::CaseSensitive) < 0;
        });
    }
    return gruppen;
}

QString staatsangehoerigkeitNormalisieren(const QString& eingabe, const QList<StaatsangehoerigkeitEintrag>& liste)
{
    const QString t = eingabe.trimmed();
    if (t.isEmpty())
        return {};
    const QString form = _sortierform(t);
    for (const StaatsangehoerigkeitEintrag& e : liste) {
        const QString name = e.bezeichnung.trimmed();
        if (!name.isEmpty() && _sortierform(name) == form)
            return name;
    }
    return t;
}

QCoro::Task<QList<StaatsangehoerigkeitEintrag>> staatsangehoerigkeitenLaden()
{
    ApiService* api = Dienste::vorhanden<ApiService>();
    if (!api)
        co_return {};
    auto t = api->mitglied().staatsangehoerigkeitenListe();
    QList<StaatsangehoerigkeitEintrag> liste = co_await t;
    co_return liste;
}

} // namespace norvana
