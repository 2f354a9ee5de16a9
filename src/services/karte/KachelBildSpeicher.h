#pragma once

#include <QHash>
#include <list>
#include <memory>

namespace norvana {

struct KachelBild;

// The drawn tile pictures of every map view, least recently used first out, within one bound in
// bytes for all: three times what the views show at once, at most hoechstBytes. Each view keeps
// its own pictures (its style, background and pixel ratio are its own) and gives them back when
// it closes.
class KachelBildSpeicher
{
public:
    static constexpr qsizetype hoechstBytes = qsizetype(64) * 1024 * 1024;
    // Kept beyond what the views show: the other quarter levels and the way back after a zoom.
    static constexpr int vorrat = 3;

    explicit KachelBildSpeicher(qsizetype hoechst = hoechstBytes);
    KachelBildSpeicher(const KachelBildSpeicher&) = delete;
    KachelBildSpeicher& operator=(const KachelBildSpeicher&) = delete;

    // The one the map views share.
    static KachelBildSpeicher& geteilt();

    quint32 anmelden();
    // Its pictures go, and what it showed no longer counts.
    void abmelden(quint32 ansicht);
    // The bytes of the pictures the view shows at once (none while it is hidden).
    void bedarfSetzen(quint32 ansicht, qsizetype bytes);
    // Drops the view's pictures (a new style or archive).
    void leeren(quint32 ansicht);

    bool enthaelt(quint32 ansicht, quint64 schluessel) const;
    // The picture, now the most recently used; null when it is not kept.
    std::shared_ptr<const KachelBild> holen(quint32 ansicht, quint64 schluessel);
    void ablegen(quint32 ansicht, quint64 schluessel, std::shared_ptr<const KachelBild> bild);

    qsizetype bytes() const { return m_bytes; }
    qsizetype grenze() const;
    qsizetype anzahl() const { return m_eintraege.size(); }

private:
    struct Schluessel
    {
        quint32 ansicht = 0;
        quint64 bild = 0;
        bool operator==(const Schluessel&) const = default;
    };
    friend size_t qHash(const Schluessel& s, size_t seed) { return qHashMulti(seed, s.ansicht, s.bild); }
    struct Eintrag
    {
        std::shared_ptr<const KachelBild> bild;
        qsizetype bytes = 0;
        std::list<Schluessel>::iterator lage;
    };

    void entfernen(QHash<Schluessel, Eintrag>::iterator it);
    void kuerzen();

    qsizetype m_hoechst;
    quint32 m_naechsteAnsicht = 1;
    QHash<quint32, qsizetype> m_bedarf;
    QHash<Schluessel, Eintrag> m_eintraege;
    // Most recently used first.
    std::list<Schluessel> m_folge;
    qsizetype m_bytes = 0;
};

} // namespace norvana
