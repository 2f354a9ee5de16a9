#include "widgets/account/DokumenteTab.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/account/ProfilSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "toolkit/ZiehenZumNeuladen.h"
#include "utils/AppColorsX.h"
#include "utils/DateiAblage.h"
#include "utils/IsoDatum.h"
#include "widgets/Abzeichen.h"
#include "widgets/FileViewer.h"
#include "widgets/IconFeld.h"
#include "widgets/account/ProfilFarben.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace norvana {

namespace {

class DokumentKarte : public QWidget
{
public:
    explicit DokumentKarte(QColor farbe, QWidget* parent = nullptr) : QWidget(parent), m_farbe(farbe) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor rand = m_farbe;
        rand.setAlphaF(0.3);
        p.setPen(QPen(rand, 1));
        p.setBrush(AppColorsX::colors(this).surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    QColor m_farbe;
};

} // namespace

DokumenteTab::DokumenteTab(QWidget* parent) : DokumenteTab(nullptr, parent) {}

DokumenteTab::DokumenteTab(ProfilSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_steuerung(steuerung ? steuerung : ProfilSteuerung::ausDiensten({}, this))
{
    setObjectName(QStringLiteral("dokumente-tab"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(m_scroll);
    auto* ziehen = new ZiehenZumNeuladen(m_scroll);
    connect(ziehen, &ZiehenZumNeuladen::neuladen, this, [this] { _loadDokumente(); });
    connect(m_steuerung, &ProfilSteuerung::dokumenteGeaendert, this, [this] { aufbauen(); });
    aufbauen();
    _loadDokumente();
}

QCoro::Task<> DokumenteTab::_loadDokumente()
{
    return m_steuerung->dokumenteLaden();
}

bool DokumenteTab::isLoading() const
{
    return m_steuerung->dokumente().laedt;
}

std::optional<qint64> DokumenteTab::laedtHerunter() const
{
    return m_steuerung->herunterladen();
}

QCoro::Task<> DokumenteTab::_downloadDokument(Dokument dokument)
{
    QPointer<DokumenteTab> self(this);
    // One at a time: a tap during a download gives none.
    auto speichern = m_steuerung->dokumentSpeichern(std::move(dokument));
    const std::optional<DokumentAblage> ablage = co_await speichern;
    if (!self || !ablage)
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    switch (ablage->art) {
    case DokumentAblage::Art::abgelehnt:
        _showSnackBar(ablage->fehler->text(l, l.downloadFailed2()));
        co_return;
    case DokumentAblage::Art::ohneDaten:
        _showSnackBar(l.noFileDataReceived());
        co_return;
    case DokumentAblage::Art::fehler:
        _showSnackBar(ablage->fehler->text(l, l.downloadFailed2()));
        co_return;
    case DokumentAblage::Art::gespeichert:
        break;
    }
    m_gespeichert = ablage->pfad;
    const QString geschrieben = QFileInfo(ablage->pfad).fileName();
    SnackBar bar;
    bar.text = l.savedFilename(geschrieben);
    bar.dauerMs = 4000;
    bar.hintergrund = &AppColors::successSolid;
    bar.textFarbe = &AppColors::onSolid;
    bar.schluessel = QStringLiteral("dokumente-gespeichert");
    bar.bleibt = false;
    if (_oeffenbar(_getExtension(geschrieben))) {
        bar.aktionText = l.openFile();
        bar.aktionFarbe = QColor(Qt::white);
        QPointer<DokumenteTab> tab(this);
        const QString datei2 = ablage->pfad;
        bar.aktion = [tab, datei2, geschrieben] {
            if (!tab)
                return;
            try {
                auto oeffnen = Dienste::hole<FileViewer>().open(tab, datei2, geschrieben);
                Q_UNUSED(oeffnen);
            } catch (const std::exception& e) {
                qDebug().noquote() << "[Dokumente] FileViewer error: " << e.what();
            }
        };
    }
    SnackBarHost::zeigen(this, std::move(bar));
}

void DokumenteTab::_showSnackBar(const QString& text)
{
    SnackBar bar;
    bar.text = text;
    bar.dauerMs = 4000;
    bar.hintergrund = &AppColors::errorSolid;
    bar.textFarbe = &AppColors::onSolid;
    bar.schluessel = QStringLiteral("dokumente-fehler-meldung");
    SnackBarHost::zeigen(this, std::move(bar));
}

QString DokumenteTab::_getExtension(const QString& dateiname)
{
    const QStringList teile = dateiname.split(QLatin1Char('.'));
    if (teile.size() < 2)
        return {};
    return teile.last().toLower();
}

QString DokumenteTab::_formatFilesize(qint64 n)
{
    if (n < 1024)
        return QString::number(n) + QStringLiteral(" B");
    if (n < 1048576)
        return QString::number(double(n) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(n) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

QString DokumenteTab::_formatDate(const std::optional<QString>& text)
{
    return isoTagText(text.value_or(QString()), false);
}

QString DokumenteTab::_extensionIcon(const QString& e)
{
    if (e == QLatin1String("pdf"))
        return QStringLiteral("picture_as_pdf");
    if (e == QLatin1String("doc") || e == QLatin1String("docx") || e == QLatin1String("odt"))
        return QStringLiteral("article");
    if (e == QLatin1String("xls") || e == QLatin1String("xlsx") || e == QLatin1String("ods"))
        return QStringLiteral("table_chart");
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg") || e == QLatin1String("png"))
        return QStringLiteral("image");
    if (e == QLatin1String("txt"))
        return QStringLiteral("text_snippet");
    return QStringLiteral("insert_drive_file");
}

QColor DokumenteTab::_extensionColor(const QWidget* kontext, const QString& e)
{
    const AppColors& f = AppColorsX::colors(kontext);
    if (e == QLatin1String("pdf"))
        return f.error;
    if (e == QLatin1String("doc") || e == QLatin1String("docx") || e == QLatin1String("odt"))
        return f.info;
    if (e == QLatin1String("xls") || e == QLatin1String("xlsx") || e == QLatin1String("ods"))
        return f.success;
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg") || e == QLatin1String("png"))
        return profilFarbe(kontext, QColor(0xFF7B1FA2), QColor(0xFFCE93D8));
    if (e == QLatin1String("txt"))
        return f.textPrimary;
    return profilFarbe(kontext, QColor(0xFF455A64), QColor(0xFFB0BEC5));
}

QString DokumenteTab::_sichererName(const QString& name)
{
    return ProfilSteuerung::_sichererName(name);
}

bool DokumenteTab::_oeffenbar(const QString& e)
{
    static const QStringList arten = {"pdf", "jpg", "jpeg", "png", "doc", "docx", "odt", "xls", "xlsx", "ods", "txt"};
    return arten.contains(e);
}

void DokumenteTab::aufbauen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* neu = new QWidget;
    auto* s = new QVBoxLayout(neu);
    s->setContentsMargins(16, 16, 16, 16);
    s->setSpacing(12);
    const ProfilTeil<Dokumente>& teil = m_steuerung->dokumente();
    if (teil.laedt) {
        auto* ring = new Fortschrittsring(40);
        ring->setObjectName(QStringLiteral("dokumente-laedt"));
        s->addStretch(1);
        s->addWidget(ring, 0, Qt::AlignCenter);
        s->addStretch(1);
    } else if (teil.fehler) {
        s->addStretch(1);
        s->addWidget(new Icon(QStringLiteral("error_outline"), 48, &AppColors::error), 0, Qt::AlignHCenter);
        QLabel* t = Typo::textZeile(
            neu, {15, QFont::Normal, &AppColors::textPrimary},
            {.text = teil.fehler->text(l, l.errorLoading()), .name = QStringLiteral("dokumente-fehler")});
        t->setAlignment(Qt::AlignHCenter);
        s->addWidget(t);
        auto* nochmal = new Knopf(l.retry());
        nochmal->setObjectName(QStringLiteral("dokumente-retry"));
        connect(nochmal, &Knopf::clicked, this, [this] { _loadDokumente(); });
        s->addWidget(nochmal, 0, Qt::AlignHCenter);
        s->addStretch(1);
    } else {
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(8);
        kopf->addWidget(new Icon(QStringLiteral("folder"), 22, &AppColors::info));
        kopf->addWidget(Typo::textZeile(neu, {16, QFont::Bold, &AppColors::textPrimary},
                                        {.text = l.documentsCount(int(teil.daten.total)),
                                         .name = QStringLiteral("dokumente-anzahl")}),
                        1);
        s->addLayout(kopf);
        auto* info = new Abzeichen(l.documentsProvidedByBoard(), {13, QFont::Normal, &AppColors::info});
        info->setObjectName(QStringLiteral("dokumente-hinweis"));
        info->setFarben(&AppColors::infoBackground, 1.0, &AppColors::infoBorder);
        info->setRadius(10);
        info->setInnenabstand(12, 10);
        s->addWidget(info);
        if (teil.daten.dokumente.isEmpty()) {
            auto* leer = new QWidget;
            leer->setObjectName(QStringLiteral("dokumente-leer"));
            auto* ls = new QVBoxLayout(leer);
            ls->setContentsMargins(0, 40, 0, 40);
            ls->addWidget(new Icon(QStringLiteral("folder_off"), 64, &AppColors::textDisabled), 0, Qt::AlignHCenter);
            QLabel* a = Typo::textZeile(leer, {16, QFont::Medium, &AppColors::textSecondary},
                                        {.text = l.noDocumentsAvailable()});
            a->setAlignment(Qt::AlignHCenter);
            ls->addWidget(a);
            QLabel* b =
                Typo::textZeile(leer, {13, QFont::Normal, &AppColors::textHint}, {.text = l.noDocumentsDescription()});
            b->setAlignment(Qt::AlignHCenter);
            ls->addWidget(b);
            s->addWidget(leer);
        }
        for (const Dokument& d : teil.daten.dokumente)
            s->addWidget(_buildDokumentCard(d));
        s->addStretch(1);
    }
    QWidget* alt = m_scroll->takeWidget();
    m_scroll->setWidget(neu);
    if (alt)
        alt->deleteLater();
}

QWidget* DokumenteTab::_buildDokumentCard(const Dokument& d)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString endung = _getExtension(d.originalFilename.value_or(QString()));
    const QColor farbe = _extensionColor(this, endung);
    auto* karte = new DokumentKarte(farbe);
    karte->setObjectName(QStringLiteral("dokument-karte"));
    auto* r = new QHBoxLayout(karte);
    r->setContentsMargins(14, 14, 8, 14);
    r->setSpacing(14);
    r->addWidget(new IconFeld(_extensionIcon(endung), 48, 26, 12, farbe, 0.12, farbe), 0, Qt::AlignTop);
    auto* s = new QVBoxLayout;
    s->setSpacing(4);
    s->addWidget(Typo::textZeile(karte, {15, QFont::Bold, &AppColors::textPrimary},
                                 {.text = d.titel, .name = QStringLiteral("dokument-titel")}));
    auto* info = new QHBoxLayout;
    info->setSpacing(8);
    if (!endung.isEmpty()) {
        auto* badge = new Abzeichen(endung.toUpper(), {11, QFont::Bold, farbe});
        badge->setObjectName(QStringLiteral("dokument-endung"));
        badge->setFarben(farbe, 0.12);
        info->addWidget(badge);
    }
    QStringList teile{_formatFilesize(d.filesize)};
    if (const QString datum = _formatDate(d.createdAt); !datum.isEmpty())
        teile << datum;
    info->addWidget(
        Typo::textZeile(karte, {12, QFont::Normal, &AppColors::textSecondary},
                        {.text = teile.join(QStringLiteral(" · ")), .name = QStringLiteral("dokument-info")}));
    info->addStretch(1);
    s->addLayout(info);
    if (!d.beschreibung.isEmpty())
        s->addWidget(Typo::textZeile(karte, {13, QFont::Normal, &AppColors::textSecondary},
                                     {.text = d.beschreibung, .name = QStringLiteral("dokument-beschreibung")}));
    if (!d.uploadedByName.isEmpty())
        s->addWidget(Typo::textZeile(karte, {12, QFont::Normal, &AppColors::textHint},
                                     {.text = l.uploadedBy(d.uploadedByName), .name = QStringLiteral("dokument-von")}));
    r->addLayout(s, 1);
    const bool dieser = m_steuerung->herunterladen() == d.id.value_or(-1);
    auto* knopf = new IconKnopf(QStringLiteral("download"), l.downloadTooltip());
    knopf->setObjectName(QStringLiteral("dokument-laden"));
    knopf->setFarbe(&AppColors::info);
    if (dieser) {
        knopf->setEnabled(false);
        knopf->setIconName(QString());
        auto* lage = new QStackedLayout(knopf);
        auto* ring = new Fortschrittsring(20);
        ring->setStrich(2);
        ring->setObjectName(QStringLiteral("dokument-laedt"));
        auto* mitte = new QWidget;
        auto* ml = new QVBoxLayout(mitte);
        ml->setContentsMargins(0, 0, 0, 0);
        ml->addWidget(ring, 0, Qt::AlignCenter);
        lage->addWidget(mitte);
    }
    QPointer<DokumenteTab> self(this);
    connect(knopf, &IconKnopf::clicked, this, [self, d] {
        if (self)
            self->_downloadDokument(d);
    });
    r->addWidget(knopf, 0, Qt::AlignVCenter);
    return karte;
}

} // namespace norvana
