#include "screens/werkzeug/UnterschriftBlatt.h"

#include "l10n/AppLocalizations.h"
#include "services/werkzeuge/PdfWerkzeugSteuerung.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVariant>

namespace norvana {

namespace {

// White under the pad in both themes, so the black pen always shows.
class MalRahmen : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColorsX::colors(this).textDisabled, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

UnterschriftBlatt::UnterschriftBlatt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pdf-werkzeug-blatt"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(0);
    m_titel = new QLabel(this);
    m_titel->setTextFormat(Qt::PlainText);
    Typo::anwenden(m_titel, TextStil{16, QFont::DemiBold, &AppColors::textPrimary});
    l->addWidget(m_titel);
    l->addSpacing(12);

    m_rahmen = new MalRahmen(this);
    m_rahmen->setFixedHeight(200);
    auto* rl = new QVBoxLayout(m_rahmen);
    rl->setContentsMargins(1, 1, 1, 1);
    m_feld = new UnterschriftFeld(m_rahmen);
    m_feld->setObjectName(QStringLiteral("pdf-werkzeug-blatt-feld"));
    m_feld->setOhneRahmen(true);
    m_feld->setMinimumHeight(198);
    rl->addWidget(m_feld);
    l->addWidget(m_rahmen);
    l->addSpacing(8);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(0);
    m_nochmal = new Knopf(QString(), Knopf::Art::text);
    m_nochmal->setObjectName(QStringLiteral("pdf-werkzeug-blatt-nochmal"));
    m_nochmal->setIconName(QStringLiteral("refresh"));
    reihe->addWidget(m_nochmal);
    reihe->addStretch(1);
    m_abbrechen = new Knopf(QString(), Knopf::Art::text);
    m_abbrechen->setObjectName(QStringLiteral("pdf-werkzeug-blatt-abbrechen"));
    reihe->addWidget(m_abbrechen);
    reihe->addSpacing(8);
    m_uebernehmen = new Knopf(QString(), Knopf::Art::gefuellt);
    m_uebernehmen->setObjectName(QStringLiteral("pdf-werkzeug-blatt-uebernehmen"));
    reihe->addWidget(m_uebernehmen);
    l->addLayout(reihe);

    connect(m_feld, &UnterschriftFeld::geaendert, this, &UnterschriftBlatt::aktualisieren);
    connect(m_nochmal, &QAbstractButton::clicked, m_feld, &UnterschriftFeld::leeren);
    connect(m_abbrechen, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    connect(m_uebernehmen, &QAbstractButton::clicked, this, &UnterschriftBlatt::uebernehmen);
    aktualisieren();
}

void UnterschriftBlatt::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_titel->setText(t.pdfWerkzeugUnterschriftMalen());
    m_nochmal->setText(t.pdfWerkzeugUnterschriftNochmal());
    m_abbrechen->setText(t.cancel());
    m_uebernehmen->setText(t.pdfWerkzeugUebernehmen());
    m_uebernehmen->setEnabled(!m_feld->leer() && !m_laeuft);
}

void UnterschriftBlatt::uebernehmen()
{
    m_laeuft = true;
    aktualisieren();
    const UnterschriftZeichnung& z = m_feld->zeichnung();
    const std::optional<QString> svg = z.svg();
    const std::optional<QByteArray> png = z.png();
    const std::optional<QSize> rahmen = z.groesse();
    if (svg && !svg->isEmpty() && png && rahmen && rahmen->height() != 0) {
        const PdfStrich strich{*svg, *png, double(rahmen->width()) / double(rahmen->height())};
        Navigator::schliessen(this, QVariant::fromValue(strich));
        return;
    }
    m_laeuft = false;
    aktualisieren();
    SnackBarHost::zeigen(this, {.text = AppLocalizations::get(this).pdfWerkzeugLeer(), .dauerMs = 4000});
}

void UnterschriftBlatt::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
