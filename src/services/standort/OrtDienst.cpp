#include "services/standort/OrtDienst.h"
#include "services/platform/Methodenkanal.h"

#include <QStringList>
#include <exception>

namespace norvana {

std::unique_ptr<OrtDienst> OrtDienst::standard()
{
    OrtKanal::einrichten();
    return std::make_unique<OrtDienst>();
}

const OrtMeldung* OrtDienst::platz(const QString& name) const
{
    for (const auto& p : m_plaetze)
        if (p.first == name)
            return &p.second;
    return nullptr;
}

std::optional<QString> OrtDienst::_erster() const
{
    for (const QString& name : {platzGhidare, platzTeilen})
        if (platz(name))
            return name;
    if (m_plaetze.isEmpty())
        return std::nullopt;
    return m_plaetze.first().first;
}

QString OrtDienst::_oeffentlich() const
{
    QStringList reihe{platzGhidare, platzTeilen};
    for (const auto& p : m_plaetze)
        reihe << p.first;
    QStringList texte;
    for (const QString& name : reihe) {
        const OrtMeldung* m = platz(name);
        if (m && !m->oeffentlich.isEmpty() && !texte.contains(m->oeffentlich))
            texte << m->oeffentlich;
    }
    return texte.join(QStringLiteral(" · "));
}

QCoro::Task<bool> OrtDienst::_meldungNeu()
{
    const std::optional<QString> erster = _erster();
    if (!erster)
        co_return false;
    const OrtMeldung m = *platz(*erster);
    auto rufen = _rufen(QStringLiteral("melden"), QVariantMap{{QStringLiteral("titel"), m.titel},
                                                              {QStringLiteral("text"), m.text},
                                                              {QStringLiteral("laut"), false},
                                                              {QStringLiteral("oeffentlich"), _oeffentlich()}});
    co_return co_await rufen;
}

QCoro::Task<> OrtDienst::ab()
{
    bool hatte = false;
    for (qsizetype i = 0; i < m_plaetze.size(); ++i)
        if (m_plaetze[i].first == platzTeilen) {
            m_plaetze.removeAt(i);
            hatte = true;
            break;
        }
    if (!hatte)
        co_return;
    if (m_plaetze.isEmpty()) {
        auto rufen = _rufen(QStringLiteral("beenden"), {});
        co_await rufen;
    } else {
        auto neu = _meldungNeu();
        co_await neu;
    }
}

QCoro::Task<bool> OrtDienst::_rufen(QString methode, QVariantMap argumente)
{
    try {
        const QVariant antwort = Methodenkanal::aufrufen(kanal, methode, argumente);
        co_return !(antwort.typeId() == QMetaType::Bool && !antwort.toBool());
    } catch (...) {
        // A missing or failing native side leaves the call quietly unanswered.
        co_return false;
    }
}

} // namespace norvana
