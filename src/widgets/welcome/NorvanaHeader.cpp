#include "widgets/welcome/NorvanaHeader.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"

#include <norvana/BuildSettings.h>

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace norvana {

namespace {

const QColor kBlau = QColor::fromRgb(0x4F, 0xC3, 0xF7);
const QColor kOrange = QColor::fromRgb(0xFF, 0xB7, 0x4D);
const QColor kGruen = QColor::fromRgb(0x81, 0xC7, 0x84);

QFont schrift(double groesse, QFont::Weight gewicht, double abstand)
{
    QFont f = Typo::schrift({groesse, gewicht});
    f.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
    return f;
}

} // namespace

NorvanaHeader::NorvanaHeader(bool mitLeitspruch, QWidget* parent)
    : QWidget(parent),
      m_name(Typo::festeZeile(nullptr, {.farbe = Qt::white},
                              {.text = QStringLiteral("NORVANA e.V"), .umbruch = false, .durchlassen = false}))
{
    setObjectName(QStringLiteral("norvana-header"));
    // The association's lettering reads the same in every language.
    setLayoutDirection(Qt::LeftToRight);
    // Preferred, not Maximum: a layout would cap the height at the one line's
    // height and cut the wrapped tagline off.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    m_name->setObjectName(QStringLiteral("norvana-header-name"));
    m_name->setAlignment(Qt::AlignCenter);
    spalte->addWidget(m_name, 0, Qt::AlignHCenter);

    if (mitLeitspruch) {
        spalte->addSpacing(6);
        auto* fluss = new UmbruchLayout(
            {.abstand = 4, .ausrichtung = Qt::AlignCenter, .einpassen = false, .breitesterTeil = true});
        const QColor farben[3] = {kBlau, kOrange, kGruen};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                QLabel* punkt =
                    Typo::festeZeile(nullptr, {.farbe = QColor(255, 255, 255, 128)},
                                     {.text = QStringLiteral("\u2022"), .umbruch = false, .durchlassen = false});
                m_punkte << punkt;
                fluss->addWidget(punkt);
            }
            QLabel* wort = Typo::festeZeile(
                nullptr, {.farbe = farben[i]},
                {.text = QString::fromUtf8(build::leitspruchWorte[i]), .umbruch = false, .durchlassen = false});
            wort->setObjectName(QStringLiteral("norvana-header-wort-%1").arg(i + 1));
            m_worte << wort;
            fluss->addWidget(wort);
        }
        spalte->addLayout(fluss);
        spalte->addSpacing(2);
        m_schluss = Typo::festeZeile(
            nullptr, {.farbe = kBlau},
            {.text = QString::fromUtf8(build::leitspruchSchluss), .umbruch = false, .durchlassen = false});
        m_schluss->setObjectName(QStringLiteral("norvana-header-schluss"));
        m_schluss->setAlignment(Qt::AlignCenter);
        m_schluss->setWordWrap(true);
        spalte->addWidget(m_schluss);
    }
    // Given more height than it needs, the content stays together at the top.
    spalte->addStretch(1);

    schriftenSetzen();
    // The text scale may change while the header is shown.
    connect(&Thema::instanz(), &Thema::geaendert, this, &NorvanaHeader::schriftenSetzen);
}

QSize NorvanaHeader::sizeHint() const
{
    // A wrapping label guesses a narrow width for itself, and so a great height.
    int breite = layout()->sizeHint().width();
    if (m_schluss)
        breite = std::max(breite, m_schluss->fontMetrics().horizontalAdvance(m_schluss->text()) + 1);
    return {breite, heightForWidth(breite)};
}

QSize NorvanaHeader::minimumSizeHint() const
{
    // The height at a given width comes from heightForWidth.
    return {layout()->minimumSize().width(), sizeHint().height()};
}

void NorvanaHeader::schriftenSetzen()
{
    m_name->setFont(schrift(22, QFont::Bold, 1.5));
    for (QLabel* w : std::as_const(m_worte))
        w->setFont(schrift(9.5, QFont::DemiBold, 1.0));
    for (QLabel* p : std::as_const(m_punkte))
        p->setFont(schrift(9.5, QFont::Normal, 0));
    if (m_schluss)
        m_schluss->setFont(schrift(10.5, QFont::DemiBold, 2.0));
}

} // namespace norvana
