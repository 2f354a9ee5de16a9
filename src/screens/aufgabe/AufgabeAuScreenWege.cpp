#include "screens/aufgabe/AufgabeAuScreen.h"

#include "widgets/aufgabe_teile/AufgabeTeile.h"

// The views of handing in personally, of posting and of the end.

namespace norvana {

namespace {
// Until the view is built: its key as the title.
AufgabeAuScreenState::Ansicht platzhalter(const QString& schluessel)
{
    AufgabeAuScreenState::Ansicht a;
    a.titel = schluessel;
    return a;
}
} // namespace

AufgabeAuScreenState::Ansicht AufgabeAuScreenState::pe6() { return platzhalter(QStringLiteral("pe6_angekommen")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::pe7() { return platzhalter(QStringLiteral("pe7_eingeworfen")); }
std::optional<QString> AufgabeAuScreenState::nummerText() const { return std::nullopt; }
QWidget* AufgabeAuScreenState::einwurfWahl() { return new QWidget; }

AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po6() { return platzhalter(QStringLiteral("po6_umschlag")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::filialeAnsicht() { return platzhalter(m_a.schritt); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po6aUmschlag() { return platzhalter(QStringLiteral("po6a_umschlag")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po6b() { return platzhalter(QStringLiteral("po6b_bereit")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po7() { return platzhalter(QStringLiteral("po7_vorne")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po8() { return platzhalter(QStringLiteral("po8_hinten")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po9() { return platzhalter(QStringLiteral("po9_eingelegt")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po10() { return platzhalter(QStringLiteral("po10_zugeklebt")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po12() { return platzhalter(QStringLiteral("po12_versandart")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::po13() { return platzhalter(QStringLiteral("po13_abgegeben")); }
QCoro::Task<> AufgabeAuScreenState::portoLaden() { co_return; }
QCoro::Task<> AufgabeAuScreenState::filialenLaden() { co_return; }
QCoro::Task<> AufgabeAuScreenState::woBinIch() { co_return; }
QCoro::Task<> AufgabeAuScreenState::inFiliale() { co_return; }
QList<std::pair<PostFiliale, std::optional<int>>> AufgabeAuScreenState::filialenSortiert() const { return {}; }

AufgabeAuScreenState::Ansicht AufgabeAuScreenState::danke() { return platzhalter(QStringLiteral("danke")); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::fertig() { return platzhalter(QStringLiteral("fertig")); }
QWidget* AufgabeAuScreenState::fertigZeile(const QString& text, const QString&, const QString&)
{
    return new AufgabeLeise(text);
}
QString AufgabeAuScreenState::stellenName(const AufgabeStelle& stelle) const { return stelle.anzeigeName(); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::postVorbei() { return platzhalter(ansichtSchluessel()); }
AufgabeAuScreenState::Ansicht AufgabeAuScreenState::andererSchritt() { return platzhalter(ansichtSchluessel()); }

} // namespace norvana
