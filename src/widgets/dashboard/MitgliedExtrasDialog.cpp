#include "widgets/dashboard/MitgliedExtrasDialog.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Trennlinie.h"
#include "widgets/rechner/RechnerDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

MitgliedExtrasDialog::MitgliedExtrasDialog(Aktion pdfUnterschreiben, Aktion pdfBilder, Aktion fotoBearbeiten,
                                           QWidget* parent)
    : QWidget(parent), m_pdfUnterschreiben(std::move(pdfUnterschreiben)), m_pdfBilder(std::move(pdfBilder)),
      m_fotoBearbeiten(std::move(fotoBearbeiten))
{
    setObjectName(QStringLiteral("extras-dialog"));
    setMaximumWidth(420);
    const AppLocalizations* l = AppLocalizations::of(this);
    auto text = [l](QString (AppLocalizations::*f)() const) { return l ? (l->*f)() : QString(); };

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(this);
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    aussen->addWidget(rolle);
    auto* inhalt = new QWidget;
    rolle->setWidget(inhalt);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 8);
    spalte->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(20, 20, 12, 8);
    kopf->addWidget(new Icon(QStringLiteral("auto_awesome"), 24, &AppColors::primary));
    kopf->addSpacing(12);
    auto* titel = new QVBoxLayout;
    titel->setSpacing(2);
    auto* t = new QLabel(text(&AppLocalizations::extrasTitel));
    t->setObjectName(QStringLiteral("extras-titel"));
    QFont f = t->font();
    f.setPointSize(18);
    f.setBold(true);
    t->setFont(f);
    auto* u = new QLabel(text(&AppLocalizations::extrasUntertitel));
    u->setObjectName(QStringLiteral("extras-untertitel"));
    titel->addWidget(t);
    titel->addWidget(u);
    kopf->addLayout(titel, 1);
    auto* zu = new IconKnopf(QStringLiteral("close"), text(&AppLocalizations::close));
    zu->setObjectName(QStringLiteral("extras-schliessen"));
    connect(zu, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(zu);
    kopf->addWidget(zu);
    spalte->addLayout(kopf);
    spalte->addWidget(new Trennlinie);

    struct Werkzeug
    {
        const char* schluessel;
        const char* icon;
        QString titel;
        QString erklaerung;
        Aktion aktion;
    };
    const Werkzeug werkzeuge[] = {
        {"extras-pdf-unterschreiben", "draw", text(&AppLocalizations::extrasPdfUnterschreibenTitel),
         text(&AppLocalizations::extrasPdfUnterschreibenText), m_pdfUnterschreiben},
        {"extras-rechner",
         "calculate",
         text(&AppLocalizations::extrasRechnerTitel),
         text(&AppLocalizations::extrasRechnerText),
         {}},
        {"extras-pdf-bilder", "photo_library", text(&AppLocalizations::extrasPdfBilderTitel),
         text(&AppLocalizations::extrasPdfBilderText), m_pdfBilder},
        {"extras-foto-bearbeiten", "auto_fix_high", text(&AppLocalizations::extrasFotoEditTitel),
         text(&AppLocalizations::extrasFotoEditText), m_fotoBearbeiten},
    };
    for (const Werkzeug& w : werkzeuge) {
        auto* zeile = new ListenEintrag(w.titel, w.erklaerung);
        zeile->setObjectName(QString::fromLatin1(w.schluessel));
        zeile->setIconName(QString::fromLatin1(w.icon));
        zeile->setPfeil(true);
        // The calculator is the one tool the dialog opens itself.
        const bool rechner = qstrcmp(w.schluessel, "extras-rechner") == 0;
        connect(zeile, &ListenEintrag::geklickt, this,
                [this, aktion = w.aktion, rechner] { waehlen(aktion, rechner); });
        spalte->addWidget(zeile);
    }
}

void MitgliedExtrasDialog::waehlen(Aktion aktion, bool rechner)
{
    // The dialog goes before its tool starts, so the tool opens over the dashboard.
    QPointer<QWidget> ort = Navigator::von(this);
    Navigator::schliessen(this);
    if (rechner)
        zeigeRechner(ort);
    else if (aktion)
        aktion();
}

MitgliedExtrasDialog* MitgliedExtrasDialog::zeigen(QWidget* kontext, Aktion pdfUnterschreiben, Aktion pdfBilder,
                                                   Aktion fotoBearbeiten)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return nullptr;
    auto* dialog =
        new MitgliedExtrasDialog(std::move(pdfUnterschreiben), std::move(pdfBilder), std::move(fotoBearbeiten));
    Route r = Route::dialog();
    r.maxBreite = 420;
    nav->push(dialog, r);
    return dialog;
}

void MitgliedExtrasDialog::zeigeRechner(QWidget* kontext)
{
    if (!kontext)
        return;
    norvana::zeigeRechner(kontext);
}

} // namespace norvana
