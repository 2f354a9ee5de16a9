#include "widgets/ZwischenablageMelder.h"
#include "l10n/AppLocalizations.h"
#include "services/SicherClipboard.h"
#include "toolkit/Unterlage.h"
#include "utils/Zeitgeber.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace norvana {

namespace {

// Material icon "content_paste_off" (until the toolkit's icons are there).
constexpr char16_t kSymbolEinfuegenAus = 0xE4F8;

} // namespace

ZwischenablageMelder::ZwischenablageMelder(QWidget* kind, QWidget* parent)
    : Huelle(parent), m_hinweis(new QWidget(this)), m_symbol(new QLabel), m_text(new QLabel),
      m_ausblenden(new Zeitgeber(this))
{
    setObjectName(QStringLiteral("ZwischenablageMelder"));
    setKind(kind);

    m_hinweis->setObjectName(QStringLiteral("zwischenablage-hinweis"));
    auto* zeile = new QHBoxLayout(m_hinweis);
    zeile->setContentsMargins(16, 12, 16, 12);
    zeile->setSpacing(8);
    QFont symbolSchrift(QStringLiteral("Material Icons"));
    symbolSchrift.setPixelSize(18);
    m_symbol->setFont(symbolSchrift);
    m_symbol->setText(QString(QChar(kSymbolEinfuegenAus)));
    m_symbol->setFixedSize(18, 18);
    m_text->setObjectName(QStringLiteral("zwischenablage-hinweis-text"));
    m_text->setTextFormat(Qt::PlainText);
    zeile->addWidget(m_symbol);
    zeile->addWidget(m_text, 1);
    m_hinweis->hide();
    ueberlagern(m_hinweis, Qt::AlignBottom | Qt::AlignHCenter);
    einfaerben();

    m_ausblenden->setEinmalig(true);
    connect(m_ausblenden, &Zeitgeber::timeout, m_hinweis, &QWidget::hide);

    SicherClipboard::melderSetzen(this, [this](const QDateTime& zeit, bool spaet) { _zeigen(zeit, spaet); });
}

ZwischenablageMelder::~ZwischenablageMelder()
{
    SicherClipboard::melderLoesen(this);
}

void ZwischenablageMelder::_zeigen(const QDateTime& zeit, bool spaet)
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    // The time of day in the language's own form (24-hour for German).
    const QLocale sprache(l->localeName());
    const QString text = spaet ? l->zwischenablageGeloeschtUm(sprache.toString(zeit.time(), QLocale::ShortFormat))
                               : l->zwischenablageGeloescht();
    m_text->setText(text);
    m_hinweis->show();
    m_hinweis->raise();
    m_ausblenden->start(anzeigeMs);
}

void ZwischenablageMelder::changeEvent(QEvent* e)
{
    Huelle::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        einfaerben();
}

void ZwischenablageMelder::einfaerben()
{
    // A snack bar: the inverse of the surface it floats on.
    const QPalette p = palette();
    Unterlage::setzen(m_hinweis, {.grund = QColor(p.color(QPalette::WindowText).rgb()), .radius = 4});
    for (QLabel* l : {m_symbol, m_text}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(p.color(QPalette::Window).rgb()));
        l->setPalette(lp);
    }
}

} // namespace norvana
