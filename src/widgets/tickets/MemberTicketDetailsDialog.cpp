#include "widgets/tickets/MemberTicketDetailsDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/tickets/TicketService.h"
#include "toolkit/Animation.h"
#include "toolkit/EigeneReiter.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "services/tickets/TicketRegeln.h"
#include "utils/Festschreiben.h"
#include "utils/Uhr.h"
#include "widgets/FileViewer.h"
#include "widgets/Tastflaeche.h"
#include "widgets/anliegen/AnliegenChronologie.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTextBlock>

namespace norvana {

namespace {

constexpr QRgb kBlauGrau = 0xFF607D8B;
constexpr QRgb kBlauGrauHell = 0xFF78909C;
constexpr QRgb kBlauGrauHeller = 0xFF90A4AE;
constexpr int kMeldungMs = 4000;
// A horizontal drag at least this long changes the tab.
constexpr int kWischPx = 80;

QColor mitAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QColor rolle(QColor AppColors::*r)
{
    return FarbRolle(r).farbe();
}

// The text after the last "." (the whole name when there is none), in lower case.
QString endung(const QString& name)
{
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return (punkt < 0 ? name : name.mid(punkt + 1)).toLower();
}

QString zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString datumText(const QDate& d)
{
    return zweistellig(d.day()) + QLatin1Char('.') + zweistellig(d.month()) + QLatin1Char('.') + QString::number(d.year());
}

void leeren(QWidget* w)
{
    const auto kinder = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* k : kinder) {
        k->hide();
        k->deleteLater();
    }
}

QVBoxLayout* spalte(QWidget* w, int rand = 0, int abstand = 0)
{
    auto* l = qobject_cast<QVBoxLayout*>(w->layout());
    if (!l) {
        l = new QVBoxLayout(w);
        l->setContentsMargins(rand, rand, rand, rand);
        l->setSpacing(abstand);
    }
    return l;
}

} // namespace

// ---------------------------------------------------------------------------

MemberTicketDetailsDialog::MemberTicketDetailsDialog(Ticket ticket, MitgliedSitzung* sitzung, QWidget* parent)
    : QWidget(parent), m_ticket(std::move(ticket)), m_sitzung(sitzung),
      m_dienst(&Dienste::hole<TicketService>())
{
    setObjectName(QStringLiteral("ticket-details"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(_buildKopf());

    m_tabs = new EigeneReiter(this);
    m_tabs->setObjectName(QStringLiteral("ticket-tabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(false);
    for (int i = 0; i < 4; ++i)
        m_tabs->addTab(QString());
    l->addWidget(m_tabs);

    m_seiten = new QStackedWidget(this);
    m_seiten->addWidget(new AnliegenChronologie(m_ticket.id, m_ticket.categoryId, m_ticket.status,
                                                m_ticket.createdAt, m_ticket.closedAt));
    m_seiten->widget(0)->setObjectName(QStringLiteral("anliegen-chronologie-%1").arg(m_ticket.id));
    m_seiten->addWidget(_buildCommentsTab());
    m_seiten->addWidget(_buildDokumenteTab());
    m_seiten->addWidget(_buildDetailsTab());
    l->addWidget(m_seiten, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_seiten, &QStackedWidget::setCurrentIndex);

    // Swipes are seen wherever they start on the page.
    qApp->installEventFilter(this);
    connect(&Thema::instanz(), &Thema::geaendert, this, &MemberTicketDetailsDialog::aktualisieren);
    aktualisieren();
    auto laden = _loadComments();
    Q_UNUSED(laden)
}

int MemberTicketDetailsDialog::tab() const
{
    return m_tabs->currentIndex();
}

void MemberTicketDetailsDialog::setTab(int tab)
{
    m_tabs->setCurrentIndex(std::clamp(tab, 0, m_tabs->count() - 1));
}

QString MemberTicketDetailsDialog::_formatDate(const QDateTime& moment, const QDateTime& jetzt,
                                               const AppLocalizations& t)
{
    const qint64 mikro = moment.msecsTo(jetzt) * 1000;
    const qint64 minuten = mikro / 60'000'000;
    if (minuten < 1)
        return t.justNow();
    if (minuten < 60)
        return t.minutesAgo(int(minuten));
    const qint64 stunden = mikro / 3'600'000'000LL;
    if (stunden < 24)
        return t.hoursAgo(int(stunden));
    const qint64 tage = mikro / 86'400'000'000LL;
    if (tage < 7)
        return t.daysAgo(int(tage));
    return datumText(moment.toLocalTime().date());
}

QString MemberTicketDetailsDialog::dateiSymbol(const QString& name)
{
    const QString e = endung(name);
    if (e == QLatin1String("pdf"))
        return QStringLiteral("picture_as_pdf");
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return QStringLiteral("image");
    if (e == QLatin1String("txt"))
        return QStringLiteral("description");
    if (e == QLatin1String("zip"))
        return QStringLiteral("folder_zip");
    return QStringLiteral("insert_drive_file");
}

QColor MemberTicketDetailsDialog::dateiFarbe(const QString& name)
{
    const QString e = endung(name);
    if (e == QLatin1String("pdf"))
        return rolle(&AppColors::error);
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return rolle(&AppColors::info);
    if (e == QLatin1String("zip"))
        return rolle(&AppColors::warning);
    return rolle(&AppColors::textSecondary);
}

QString MemberTicketDetailsDialog::dateiArtText(const QString& name)
{
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return (punkt < 0 ? name : name.mid(punkt + 1)).toUpper();
}

bool MemberTicketDetailsDialog::darfAnzeigen(const QString& name)
{
    static const QStringList erlaubt{"pdf", "jpg", "jpeg", "png", "gif", "webp", "bmp", "txt"};
    return name.contains(QLatin1Char('.')) && erlaubt.contains(endung(name));
}

// --- building --------------------------------------------------------------

QWidget* MemberTicketDetailsDialog::_buildKopf()
{
    m_kopf = new QWidget(this);
    m_kopf->setObjectName(QStringLiteral("ticket-kopf"));
    m_kopf->setAutoFillBackground(true);
    auto* zeile = new QHBoxLayout(m_kopf);
    zeile->setContentsMargins(4, 8, 16, 8);
    zeile->setSpacing(8);
    auto* zurueck = new IconKnopf(QStringLiteral("arrow_back"), QString(), m_kopf);
    zurueck->setObjectName(QStringLiteral("ticket-zurueck"));
    connect(zurueck, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(zurueck);
    zeile->addWidget(zurueck);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    m_titel = Typo::textZeile(m_kopf, TextStil{16, QFont::Normal, &AppColors::textPrimary});
    m_status = Typo::textZeile(m_kopf, TextStil{12, QFont::Bold});
    m_status->setObjectName(QStringLiteral("ticket-status"));
    texte->addWidget(m_titel);
    texte->addWidget(m_status);
    zeile->addLayout(texte, 1);
    return m_kopf;
}

QWidget* MemberTicketDetailsDialog::_buildCommentsTab()
{
    auto* seite = new QWidget;
    auto* l = spalte(seite);
    m_kommentarRolle = new QScrollArea(seite);
    m_kommentarRolle->setObjectName(QStringLiteral("ticket-kommentare"));
    m_kommentarRolle->setWidgetResizable(true);
    m_kommentarRolle->setFrameShape(QFrame::NoFrame);
    m_kommentarInhalt = new QWidget;
    spalte(m_kommentarInhalt, 16, 12);
    m_kommentarRolle->setWidget(m_kommentarInhalt);
    l->addWidget(m_kommentarRolle, 1);

    auto* fuss = new Tastflaeche(Qt::Horizontal, seite);
    fuss->setNurFlaeche(true);
    fuss->setRadius(0);
    fuss->setFarben(FarbRolle(&AppColors::surface));
    fuss->setSchatten({Schatten{QColor(0, 0, 0, 20), QPointF(0, -1), 4}});
    fuss->setInnenabstand(12, 8);
    l->addWidget(new Trennlinie(Qt::Horizontal, seite));
    l->addWidget(fuss);
    auto* reihe = fuss->inhalt();
    reihe->setSpacing(8);
    m_antwort = new TicketAntwortFeld(fuss);
    m_antwort->setObjectName(QStringLiteral("ticket-antwort"));
    reihe->addWidget(m_antwort, 1);
    auto* anhaengen = new IconKnopf(QStringLiteral("attach_file"), QString(), fuss);
    anhaengen->setObjectName(QStringLiteral("ticket-anhaengen"));
    connect(anhaengen, &QAbstractButton::clicked, this, [this] {
        auto t = _pickAndUploadFile();
        Q_UNUSED(t)
    });
    reihe->addWidget(anhaengen);
    m_senden = new IconKnopf(QStringLiteral("send"), QString(), fuss);
    m_senden->setObjectName(QStringLiteral("ticket-senden"));
    m_senden->setArt(IconKnopf::Art::gefuellt);
    m_senden->setFarbe(FarbRolle(Qt::white));
    connect(m_senden, &QAbstractButton::clicked, this, [this] {
        auto t = _submitComment();
        Q_UNUSED(t)
    });
    reihe->addWidget(m_senden);
    auto* ring = new Fortschrittsring(20, fuss);
    ring->setStrich(2);
    ring->setFarbe(FarbRolle(&AppColors::infoSolid));
    m_sendeRing = ring;
    m_sendeRing->hide();
    reihe->addWidget(m_sendeRing);
    return seite;
}

QWidget* MemberTicketDetailsDialog::_buildDokumenteTab()
{
    auto* seite = new QWidget;
    auto* l = spalte(seite);
    auto* kopf = new QWidget(seite);
    auto* reihe = new QHBoxLayout(kopf);
    reihe->setContentsMargins(16, 12, 16, 12);
    m_dokumenteKopf = Typo::textZeile(kopf, TextStil{16, QFont::Bold, &AppColors::textPrimary});
    m_dokumenteKopf->setObjectName(QStringLiteral("ticket-dokumente-anzahl"));
    reihe->addWidget(m_dokumenteKopf, 1);
    auto* hochladen = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::info, kopf);
    hochladen->setObjectName(QStringLiteral("ticket-hochladen"));
    hochladen->setIconName(QStringLiteral("upload"));
    connect(hochladen, &QAbstractButton::clicked, this, [this] {
        auto t = _pickAndUploadFile();
        Q_UNUSED(t)
    });
    reihe->addWidget(hochladen);
    l->addWidget(kopf);
    auto* linie = new Trennlinie(Qt::Horizontal, seite);
    l->addWidget(linie);
    auto* rolle = new QScrollArea(seite);
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    m_dokumenteInhalt = new QWidget;
    m_dokumenteInhalt->setObjectName(QStringLiteral("ticket-dokumente"));
    spalte(m_dokumenteInhalt);
    rolle->setWidget(m_dokumenteInhalt);
    l->addWidget(rolle, 1);
    return seite;
}

QWidget* MemberTicketDetailsDialog::_buildDetailsTab()
{
    auto* rolle = new QScrollArea;
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    m_detailsInhalt = new QWidget;
    m_detailsInhalt->setObjectName(QStringLiteral("ticket-details-inhalt"));
    spalte(m_detailsInhalt, 16, 12);
    rolle->setWidget(m_detailsInhalt);
    return rolle;
}

QWidget* MemberTicketDetailsDialog::_leer(const QString& icon, const QString& titel, const QString& unter)
{
    auto* box = new QWidget;
    auto* l = spalte(box, 24, 8);
    l->addStretch(1);
    l->addWidget(new Icon(icon, 64, FarbRolle(QColor::fromRgba(0xFFBDBDBD)) ), 0, Qt::AlignHCenter);
    auto* a = Typo::textZeile(box, TextStil{16, QFont::Normal, &AppColors::textSecondary}, {.text = titel});
    a->setAlignment(Qt::AlignHCenter);
    l->addWidget(a);
    auto* b = Typo::textZeile(box, TextStil{13, QFont::Normal, &AppColors::textHint}, {.text = unter});
    b->setAlignment(Qt::AlignHCenter);
    l->addWidget(b);
    l->addStretch(1);
    return box;
}

QWidget* MemberTicketDetailsDialog::_ladeFehlerZeile(const AppLocalizations& t)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ticket-ladefehler"));
    auto* l = spalte(box, 24, 12);
    l->addStretch(1);
    l->addWidget(new Icon(QStringLiteral("error_outline"), 48, FarbRolle(&AppColors::error)), 0, Qt::AlignHCenter);
    auto* text =
        Typo::textZeile(box, TextStil{15, QFont::Normal, &AppColors::textSecondary}, {.text = t.errorLoading()});
    text->setAlignment(Qt::AlignHCenter);
    l->addWidget(text);
    auto* knopf = new Knopf(t.retry(), Knopf::Art::tonal, Knopf::Ton::info, box);
    knopf->setObjectName(QStringLiteral("ticket-neu-laden"));
    connect(knopf, &QAbstractButton::clicked, this, [this] {
        auto laden = _loadComments();
        Q_UNUSED(laden)
    });
    l->addWidget(knopf, 0, Qt::AlignHCenter);
    l->addStretch(1);
    return box;
}

QWidget* MemberTicketDetailsDialog::_buildCommentBubble(const TicketComment& k, const AppLocalizations& t)
{
    const bool personal = ticketRolleIstPersonal(k.userRole);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ticket-kommentar"));
    box->setProperty("personal", personal);
    auto* l = spalte(box, 0, 4);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(6);
    if (!personal)
        kopf->addStretch(1);
    auto* abzeichen = new Tastflaeche(Qt::Horizontal, box);
    abzeichen->setNurFlaeche(true);
    abzeichen->setRadius(14);
    abzeichen->setInnenabstand(4, 4);
    abzeichen->setFixedSize(28, 28);
    abzeichen->setFarben(personal ? FarbRolle(&AppColors::infoBackground) : FarbRolle(&AppColors::successBackground));
    abzeichen->inhalt()->addWidget(new Icon(personal ? QStringLiteral("support_agent") : QStringLiteral("person"), 16,
                                            personal ? FarbRolle(&AppColors::info) : FarbRolle(&AppColors::success)),
                                   0, Qt::AlignCenter);
    kopf->addWidget(abzeichen);
    auto* name = Typo::textZeile(box, TextStil{12, QFont::Bold, &AppColors::textPrimary}, {.text = k.userName});
    name->setWordWrap(false);
    kopf->addWidget(name);
    auto* zeit = Typo::textZeile(box, TextStil{10, QFont::Normal, &AppColors::textHint},
                                 {.text = _formatDate(k.createdAt, Uhr::jetzt(), t)});
    zeit->setWordWrap(false);
    kopf->addWidget(zeit);
    if (personal)
        kopf->addStretch(1);
    l->addLayout(kopf);

    const bool original = m_originale.contains(k.id) && k.originalComment;
    auto* blase = new Tastflaeche(Qt::Vertical, box);
    blase->setObjectName(QStringLiteral("ticket-blase"));
    blase->setRadius(12);
    blase->setInnenabstand(12, 10);
    blase->setFarben(personal ? FarbRolle(&AppColors::infoBackground) : FarbRolle(&AppColors::successBackground));
    auto* text = Typo::textZeile(blase, TextStil{13, QFont::Normal, &AppColors::textPrimary},
                                 {.text = original ? *k.originalComment : k.comment});
    text->setObjectName(QStringLiteral("ticket-kommentar-text"));
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    blase->inhalt()->addWidget(text);
    if (k.isTranslated) {
        auto* hinweis = new QHBoxLayout;
        hinweis->setSpacing(4);
        hinweis->addWidget(new Icon(QStringLiteral("translate"), 12, FarbRolle(QColor::fromRgba(kBlauGrauHeller))));
        auto* h =
            Typo::textZeile(blase, TextStil{10, QFont::Normal, FarbRolle(QColor::fromRgba(kBlauGrauHeller)), true},
                            {.text = original ? t.originalTapTranslation() : t.translatedTapOriginal()});
        h->setObjectName(QStringLiteral("ticket-kommentar-hinweis"));
        hinweis->addWidget(h, 1);
        blase->inhalt()->addLayout(hinweis);
        const qint64 id = k.id;
        connect(blase, &QAbstractButton::clicked, this, [this, id] {
            if (m_originale.contains(id))
                m_originale.remove(id);
            else
                m_originale.insert(id);
            const int stand = m_kommentarRolle->verticalScrollBar()->value();
            kommentareZeigen();
            m_kommentarRolle->verticalScrollBar()->setValue(stand);
        });
    } else {
        blase->setNurFlaeche(true);
    }
    m_blasen << blase;
    // A row with a stretch, not an alignment: so the bubble's text wraps to its width.
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(0);
    if (!personal)
        reihe->addStretch(1);
    reihe->addWidget(blase, 0);
    if (personal)
        reihe->addStretch(1);
    l->addLayout(reihe);
    return box;
}

QWidget* MemberTicketDetailsDialog::_buildInfoRow(const QString& icon, const QString& label, const QString& wert)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(6);
    l->addWidget(new Icon(icon, 14, FarbRolle(&AppColors::textSecondary)));
    auto* a = Typo::textZeile(w, TextStil{12, QFont::Normal, &AppColors::textPrimary},
                              {.text = label + QStringLiteral(": ")});
    a->setWordWrap(false);
    l->addWidget(a);
    auto* b = Typo::textZeile(w, TextStil{12, QFont::Medium, &AppColors::textPrimary}, {.text = wert});
    l->addWidget(b, 1);
    return w;
}

// --- showing ---------------------------------------------------------------

void MemberTicketDetailsDialog::aktualisieren()
{
    kopfZeigen();
    tabsBeschriften();
    kommentareZeigen();
    dokumenteZeigen();
    detailsZeigen();
    const AppLocalizations& t = AppLocalizations::get(this);
    findChild<QWidget*>(QStringLiteral("ticket-zurueck"))->setAccessibleName(t.qtZurueck());
    m_antwort->setPlaceholderText(t.writeReply());
    m_antwort->setAccessibleName(t.writeReply());
    m_senden->setAccessibleName(t.anliegenFrageSenden());
    if (auto* anhaengen = findChild<IconKnopf*>(QStringLiteral("ticket-anhaengen"))) {
        anhaengen->setToolTip(t.attachFile());
        anhaengen->setAccessibleName(t.attachFile());
    }
    if (auto* hochladen = findChild<Knopf*>(QStringLiteral("ticket-hochladen")))
        hochladen->setText(t.upload());
    m_senden->setVisible(!m_sendet);
    m_senden->setEnabled(!m_sendet);
    m_sendeRing->setVisible(m_sendet);
}

void MemberTicketDetailsDialog::kopfZeigen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QColor farbe = ticketStatusFarbe(m_ticket.status);
    QPalette p = m_kopf->palette();
    // Over the surface, so the tint looks the same on light and dark pages.
    const QColor grund = rolle(&AppColors::surface);
    const QColor toenung = mitAlpha(farbe, 50);
    const double a = toenung.alphaF();
    p.setColor(QPalette::Window, QColor::fromRgbF(grund.redF() * (1 - a) + toenung.redF() * a,
                                                  grund.greenF() * (1 - a) + toenung.greenF() * a,
                                                  grund.blueF() * (1 - a) + toenung.blueF() * a));
    m_kopf->setPalette(p);
    m_titel->setText(QStringLiteral("Ticket #%1").arg(m_ticket.id));
    m_status->setText(ticketStatusText(m_ticket.status, t));
    Typo::anwenden(m_status, TextStil{12, QFont::Bold, farbe});
}

void MemberTicketDetailsDialog::tabsBeschriften()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QStringList namen{t.anliegenChronologie(), t.comments(), t.tabDocuments(), t.details()};
    const QStringList symbole{"timeline", "chat_bubble_outline", "folder", "info_outline"};
    const QColor info = rolle(&AppColors::info);
    const QColor andere = rolle(&AppColors::textSecondary);
    for (int i = 0; i < 4; ++i) {
        m_tabs->setTabText(i, namen[i]);
        m_tabs->setTabIcon(i, MaterialIcons::icon(symbole[i], FarbRolle(i == m_tabs->currentIndex() ? info : andere)));
    }
    for (QToolButton* b : m_tabs->findChildren<QToolButton*>())
        b->setAccessibleName(b->objectName() == u"ScrollLeftButton" ? t.qtNachLinks() : t.qtNachRechts());
    // The height of the application's tabs; the chosen one underlined in the info colour.
    static_cast<EigeneReiter*>(m_tabs)->setAussehen({.seite = 12,
                                                     .oben = 10,
                                                     .linie = 2,
                                                     .mindestHoehe = 45,
                                                     .linieGewaehlt = QColor(info.rgb()),
                                                     .text = QColor(andere.rgb()),
                                                     .textGewaehlt = QColor(info.rgb())});
    connect(m_tabs, &QTabBar::currentChanged, this, &MemberTicketDetailsDialog::tabsBeschriften,
            Qt::UniqueConnection);
}

void MemberTicketDetailsDialog::kommentareZeigen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_blasen.clear();
    leeren(m_kommentarInhalt);
    QVBoxLayout* l = spalte(m_kommentarInhalt);
    while (l->count() > 0)
        delete l->takeAt(0);
    if (m_laedt) {
        auto* ring = new Fortschrittsring(32, m_kommentarInhalt);
        ring->setObjectName(QStringLiteral("ticket-kommentare-laden"));
        l->addStretch(1);
        l->addWidget(ring, 0, Qt::AlignHCenter);
        l->addStretch(1);
    } else if (m_ladeFehler) {
        l->addWidget(_ladeFehlerZeile(t), 1);
    } else if (m_kommentare.isEmpty()) {
        auto* leer = _leer(QStringLiteral("chat_bubble_outline"), t.noRepliesYet(), t.waitingForSupport());
        leer->setObjectName(QStringLiteral("ticket-keine-kommentare"));
        l->addWidget(leer, 1);
    } else {
        for (const TicketComment& k : std::as_const(m_kommentare))
            l->addWidget(_buildCommentBubble(k, t));
        l->addStretch(1);
    }
    blasenBreite();
}

void MemberTicketDetailsDialog::dokumenteZeigen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_dokumenteKopf->setText(t.documentsCount(int(m_anhaenge.size())));
    leeren(m_dokumenteInhalt);
    QVBoxLayout* l = spalte(m_dokumenteInhalt);
    while (l->count() > 0)
        delete l->takeAt(0);
    if (m_laedt) {
        auto* ring = new Fortschrittsring(32, m_dokumenteInhalt);
        ring->setObjectName(QStringLiteral("ticket-dokumente-laden"));
        l->addStretch(1);
        l->addWidget(ring, 0, Qt::AlignHCenter);
        l->addStretch(1);
        return;
    }
    if (m_ladeFehler) {
        l->addWidget(_ladeFehlerZeile(t), 1);
        return;
    }
    if (m_anhaenge.isEmpty()) {
        auto* leer = _leer(QStringLiteral("folder_open"), t.noDocuments(), t.allowedFormats());
        leer->setObjectName(QStringLiteral("ticket-keine-dokumente"));
        l->addWidget(leer, 1);
        return;
    }
    for (qsizetype i = 0; i < m_anhaenge.size(); ++i) {
        const TicketAttachment& a = m_anhaenge[i];
        if (i > 0)
            l->addWidget(new Trennlinie(Qt::Horizontal, m_dokumenteInhalt));
        auto* reihe = new Tastflaeche(Qt::Horizontal, m_dokumenteInhalt);
        reihe->setObjectName(QStringLiteral("ticket-anhang"));
        reihe->setRadius(0);
        reihe->setInnenabstand(16, 10);
        reihe->setFarben(FarbRolle(QColor(Qt::transparent)));
        auto* in = reihe->inhalt();
        in->setSpacing(12);
        const QColor farbe = dateiFarbe(a.originalFilename);
        auto* abzeichen = new Tastflaeche(Qt::Horizontal, reihe);
        abzeichen->setNurFlaeche(true);
        abzeichen->setRadius(20);
        abzeichen->setInnenabstand(8, 8);
        abzeichen->setFixedSize(40, 40);
        abzeichen->setFarben(FarbRolle(mitAlpha(farbe, 30)));
        auto* symbol = new Icon(dateiSymbol(a.originalFilename), 22, FarbRolle(farbe));
        symbol->setObjectName(QStringLiteral("ticket-anhang-symbol"));
        abzeichen->inhalt()->addWidget(symbol, 0, Qt::AlignCenter);
        in->addWidget(abzeichen);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* name =
            Typo::textZeile(reihe, TextStil{14, QFont::Bold, &AppColors::textPrimary}, {.text = a.originalFilename});
        name->setWordWrap(false);
        name->setMinimumWidth(40);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setToolTip(a.originalFilename);
        texte->addWidget(name);
        const QDateTime zeit = a.uploadedAt.toLocalTime();
        auto* unter = Typo::textZeile(reihe, TextStil{12, QFont::Normal, &AppColors::textSecondary},
                                      {.text = dateiArtText(a.originalFilename) + QStringLiteral(" · ")
                                               + a.filesizeDisplay() + QStringLiteral(" · ") + datumText(zeit.date())
                                               + QLatin1Char(' ') + zweistellig(zeit.time().hour()) + QLatin1Char(':')
                                               + zweistellig(zeit.time().minute())});
        unter->setObjectName(QStringLiteral("ticket-anhang-zeile"));
        texte->addWidget(unter);
        in->addLayout(texte, 1);
        in->addWidget(new Icon(QStringLiteral("download"), 22, FarbRolle(&AppColors::info)));
        connect(reihe, &QAbstractButton::clicked, this, [this, a] {
            auto t = oeffnen(a);
            Q_UNUSED(t)
        });
        l->addWidget(reihe);
    }
    l->addStretch(1);
}

void MemberTicketDetailsDialog::detailsZeigen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    leeren(m_detailsInhalt);
    QVBoxLayout* l = spalte(m_detailsInhalt);
    while (l->count() > 0)
        delete l->takeAt(0);
    const std::optional<TicketTranslation>& u = m_uebersetzung;

    auto* betreffReihe = new QHBoxLayout;
    auto* betreff = Typo::textZeile(m_detailsInhalt, TextStil{18, QFont::Bold, &AppColors::textPrimary},
                                    {.text = u ? u->subject : m_ticket.subject});
    betreff->setObjectName(QStringLiteral("ticket-betreff"));
    betreffReihe->addWidget(betreff, 1);
    if (u && u->subjectIsTranslated) {
        auto* symbol = new Icon(QStringLiteral("translate"), 16, FarbRolle(QColor::fromRgba(kBlauGrau)));
        symbol->setObjectName(QStringLiteral("ticket-betreff-uebersetzt"));
        symbol->setToolTip(u->originalSubject.value_or(QString()));
        betreffReihe->addWidget(symbol, 0, Qt::AlignTop);
    }
    l->addLayout(betreffReihe);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QColor prio = ticketPrioritaetFarbe(m_ticket.priority);
    auto* prioChip = new Tastflaeche(Qt::Horizontal, m_detailsInhalt);
    prioChip->setNurFlaeche(true);
    prioChip->setRadius(12);
    prioChip->setInnenabstand(10, 4);
    prioChip->setFarben(FarbRolle(mitAlpha(prio, 30)));
    auto* prioText = Typo::textZeile(prioChip, TextStil{12, QFont::DemiBold, FarbRolle(prio)},
                                     {.text = t.priorityLabel() + ticketPrioritaetText(m_ticket.priority, t)});
    prioText->setObjectName(QStringLiteral("ticket-prioritaet"));
    prioText->setWordWrap(false);
    prioChip->inhalt()->addWidget(prioText);
    chips->addWidget(prioChip);
    if (m_ticket.categoryName) {
        auto* kat = new Tastflaeche(Qt::Horizontal, m_detailsInhalt);
        kat->setNurFlaeche(true);
        kat->setRadius(12);
        kat->setInnenabstand(10, 4);
        kat->setFarben(FarbRolle(&AppColors::infoBackground));
        kat->inhalt()->setSpacing(4);
        kat->inhalt()->addWidget(new Icon(QStringLiteral("category"), 14, FarbRolle(&AppColors::info)));
        auto* katText =
            Typo::textZeile(kat, TextStil{12, QFont::DemiBold, &AppColors::info}, {.text = *m_ticket.categoryName});
        katText->setObjectName(QStringLiteral("ticket-kategorie"));
        katText->setWordWrap(false);
        kat->inhalt()->addWidget(katText);
        chips->addWidget(kat);
    }
    chips->addStretch(1);
    l->addLayout(chips);

    const bool uebersetzt = u && u->messageIsTranslated;
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(
        Typo::textZeile(m_detailsInhalt, TextStil{14, QFont::Bold, &AppColors::textPrimary}, {.text = t.yourMessage()}),
        1);
    if (uebersetzt) {
        auto* umschalter = new Tastflaeche(Qt::Horizontal, m_detailsInhalt);
        umschalter->setObjectName(QStringLiteral("ticket-original-umschalten"));
        umschalter->setRadius(8);
        umschalter->setInnenabstand(6, 2);
        umschalter->setFarben(FarbRolle(QColor(Qt::transparent)));
        umschalter->inhalt()->setSpacing(4);
        umschalter->inhalt()->addWidget(new Icon(QStringLiteral("translate"), 14, FarbRolle(QColor::fromRgba(kBlauGrauHell))));
        auto* u2 = Typo::textZeile(umschalter, TextStil{12, QFont::Normal, FarbRolle(QColor::fromRgba(kBlauGrauHell))},
                                   {.text = m_originalZeigen ? t.translation() : t.fotoEditOriginal()});
        u2->setWordWrap(false);
        umschalter->inhalt()->addWidget(u2);
        connect(umschalter, &QAbstractButton::clicked, this, [this] {
            m_originalZeigen = !m_originalZeigen;
            detailsZeigen();
        });
        kopf->addWidget(umschalter);
    }
    l->addLayout(kopf);

    std::optional<QString> gewaehlt;
    if (u)
        gewaehlt = m_originalZeigen ? u->originalMessage : std::optional<QString>(u->message);
    auto* box = new Tastflaeche(Qt::Vertical, m_detailsInhalt);
    box->setNurFlaeche(true);
    box->setRadius(8);
    box->setInnenabstand(12, 12);
    box->setFarben(FarbRolle(&AppColors::surfaceVariant));
    auto* nachricht = Typo::textZeile(box, TextStil{14, QFont::Normal, &AppColors::textPrimary},
                                      {.text = gewaehlt.value_or(m_ticket.message)});
    nachricht->setObjectName(QStringLiteral("ticket-nachricht"));
    nachricht->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->inhalt()->addWidget(nachricht);
    l->addWidget(box);
    if (uebersetzt) {
        auto* notiz = Typo::textZeile(m_detailsInhalt,
                                      TextStil{11, QFont::Normal, FarbRolle(QColor::fromRgba(kBlauGrauHeller)), true},
                                      {.text = m_originalZeigen ? t.originalText() : t.autoTranslated()});
        notiz->setObjectName(QStringLiteral("ticket-nachricht-notiz"));
        l->addWidget(notiz);
    }

    const QDateTime jetzt = Uhr::jetzt();
    l->addSpacing(8);
    l->addWidget(_buildInfoRow(QStringLiteral("access_time"), t.createdLabel(), _formatDate(m_ticket.createdAt, jetzt, t)));
    if (m_ticket.updatedAt)
        l->addWidget(_buildInfoRow(QStringLiteral("update"), t.updatedLabel(), _formatDate(*m_ticket.updatedAt, jetzt, t)));
    if (m_ticket.adminName)
        l->addWidget(_buildInfoRow(QStringLiteral("person_outline"), t.handlerLabel(), *m_ticket.adminName));
    if (m_ticket.closedAt)
        l->addWidget(_buildInfoRow(QStringLiteral("check_circle_outline"), t.doneLabel(), _formatDate(*m_ticket.closedAt, jetzt, t)));
    l->addStretch(1);
}

void MemberTicketDetailsDialog::blasenBreite()
{
    const int breite = std::max(120, int(width() * 0.75));
    for (QWidget* b : std::as_const(m_blasen))
        b->setMaximumWidth(breite);
}

void MemberTicketDetailsDialog::ansEnde(int verzoegerungMs)
{
    QPointer<QScrollArea> rolle(m_kommentarRolle);
    Animation::starten(
        m_kommentarRolle, 300, QEasingCurve::OutCubic,
        [rolle, von = -1](double f) mutable {
            if (!rolle)
                return;
            QScrollBar* s = rolle->verticalScrollBar();
            if (von < 0)
                von = s->value();
            s->setValue(von + int((s->maximum() - von) * f));
        },
        {}, verzoegerungMs);
}

void MemberTicketDetailsDialog::meldung(const QString& text, bool gefahr)
{
    SnackBar bar{.text = text, .dauerMs = kMeldungMs};
    if (gefahr)
        bar.hintergrund = FarbRolle(QColor::fromRgba(0xFFC62828));
    SnackBarHost::zeigen(this, bar);
}

// --- work ------------------------------------------------------------------

QString MemberTicketDetailsDialog::mitgliedernummer() const
{
    return m_sitzung ? m_sitzung->mitgliedernummer() : QString();
}

QCoro::Task<> MemberTicketDetailsDialog::_loadComments()
{
    QPointer<MemberTicketDetailsDialog> self(this);
    m_laedt = true;
    m_ladeFehler = false;
    kommentareZeigen();
    dokumenteZeigen();
    auto laden = m_dienst->getComments(mitgliedernummer(), m_ticket.id);
    std::optional<TicketCommentsResponse> antwort = co_await laden;
    if (!self)
        co_return;
    m_laedt = false;
    if (antwort) {
        m_kommentare = QList<TicketComment>(antwort->comments.begin(), antwort->comments.end());
        m_anhaenge = QList<TicketAttachment>(antwort->attachments.begin(), antwort->attachments.end());
        m_uebersetzung = antwort->ticketTranslation;
    } else {
        // Without this both tabs would spin for ever.
        m_ladeFehler = true;
    }
    kommentareZeigen();
    dokumenteZeigen();
    detailsZeigen();
    if (antwort && m_kommentarRolle->isVisible())
        ansEnde(0);
}

QCoro::Task<> MemberTicketDetailsDialog::_submitComment()
{
    const QString text = m_antwort->toPlainText().trimmed();
    if (text.isEmpty() || m_sendet)
        co_return;
    QPointer<MemberTicketDetailsDialog> self(this);
    m_sendet = true;
    m_senden->setEnabled(false);
    m_senden->hide();
    m_sendeRing->show();
    auto senden = m_dienst->addComment(text, mitgliedernummer(), m_ticket.id);
    std::optional<TicketComment> kommentar = co_await senden;
    if (!self)
        co_return;
    m_sendet = false;
    m_sendeRing->hide();
    m_senden->show();
    m_senden->setEnabled(true);
    const AppLocalizations& t = AppLocalizations::get(this);
    if (!kommentar) {
        meldung(t.sendError(), true);
        co_return;
    }
    m_kommentare.append(*kommentar);
    m_antwort->clear();
    m_ladeFehler = false;
    kommentareZeigen();
    ansEnde(100);
    meldung(t.replySent(), false);
}

QCoro::Task<> MemberTicketDetailsDialog::_pickAndUploadFile()
{
    QPointer<MemberTicketDetailsDialog> self(this);
    auto waehlen =
        Plattform::hole<Dateiwahl>().mehrereWaehlen({"jpg", "jpeg", "pdf", "txt", "zip"}, Startordner::dokumente);
    const QStringList dateien = co_await waehlen;
    if (!self || dateien.isEmpty() || dateien.first().isEmpty())
        co_return;
    const QString pfad = dateien.first();
    const AppLocalizations* t = AppLocalizations::of(this);

    auto* karte = new QWidget;
    karte->setObjectName(QStringLiteral("ticket-hochladen-laeuft"));
    auto* kl = new QHBoxLayout(karte);
    kl->setContentsMargins(24, 20, 24, 20);
    kl->setSpacing(16);
    kl->addWidget(new Fortschrittsring(28, karte));
    kl->addWidget(Typo::textZeile(karte, TextStil{14, QFont::Normal, &AppColors::textPrimary},
                                  {.text = t ? t->uploading() : QStringLiteral("...")}));
    QPointer<QWidget> fortschritt(karte);
    if (Navigator* nav = Navigator::von(this))
        nav->push(karte, Route::dialog(false));
    else
        karte->deleteLater();

    auto hochladen = m_dienst->uploadAttachment(pfad, mitgliedernummer(), m_ticket.id);
    std::optional<TicketAttachment> anhang = co_await hochladen;
    if (!self)
        co_return;
    if (fortschritt)
        Navigator::schliessen(fortschritt);
    const AppLocalizations& texte = AppLocalizations::get(this);
    if (!anhang) {
        meldung(texte.uploadFailed(), true);
        co_return;
    }
    m_anhaenge.append(*anhang);
    dokumenteZeigen();
    meldung(texte.fileUploaded(anhang->originalFilename), false);
}

QCoro::Task<> MemberTicketDetailsDialog::oeffnen(TicketAttachment anhang)
{
    QPointer<MemberTicketDetailsDialog> self(this);
    const QString fehler = AppLocalizations::get(this).openError();
    auto laden = m_dienst->downloadAttachment(anhang.id, mitgliedernummer(), anhang.originalFilename);
    const std::optional<QString> pfad = co_await laden;
    if (!self)
        co_return;
    if (!pfad) {
        meldung(fehler, false);
        co_return;
    }
    if (darfAnzeigen(anhang.originalFilename)) {
        auto zeigen = Dienste::hole<FileViewer>().open(this, *pfad, anhang.originalFilename);
        co_await zeigen;
        co_return;
    }
    // Archives and unknown types are never started: the member saves them.
    auto ort = Plattform::hole<Dateiwahl>().speicherortWaehlen(TicketService::dateiName(anhang.originalFilename),
                                                               Startordner::downloads);
    const QString ziel = co_await ort;
    if (!self || ziel.isEmpty())
        co_return;
    // Into place whole and synced: a failed save leaves the member's old file as it was.
    QFile quelle(*pfad);
    if (!quelle.open(QIODevice::ReadOnly) || !ersetzen(ziel, quelle.readAll()))
        meldung(fehler, false);
}

// --- events ----------------------------------------------------------------

void MemberTicketDetailsDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

void MemberTicketDetailsDialog::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    blasenBreite();
}

bool MemberTicketDetailsDialog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !m_seiten->isAncestorOf(w))
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton)
        return false;
    const QPoint punkt = m->globalPosition().toPoint();
    if (e->type() == QEvent::MouseButtonPress) {
        m_wischStart = punkt;
        m_wischt = true;
        return false;
    }
    if (!m_wischt)
        return false;
    m_wischt = false;
    const QPoint weg = punkt - m_wischStart;
    if (std::abs(weg.x()) >= kWischPx && std::abs(weg.x()) > 2 * std::abs(weg.y())) {
        const bool vor = (weg.x() < 0) != (layoutDirection() == Qt::RightToLeft);
        setTab(tab() + (vor ? 1 : -1));
    }
    return false;
}

QCoro::Task<bool> showTicketDetailsDialog(QWidget* kontext, Ticket ticket, MitgliedSitzung* sitzung)
{
    Navigator* nav = kontext ? Navigator::von(kontext) : nullptr;
    if (!nav)
        co_return false;
    auto seite = nav->push<bool>(new MemberTicketDetailsDialog(std::move(ticket), sitzung),
                                 Route::vollbildDialog());
    const std::optional<bool> ergebnis = co_await seite;
    co_return ergebnis.value_or(false);
}

} // namespace norvana
