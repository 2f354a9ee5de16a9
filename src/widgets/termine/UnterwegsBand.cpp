#include "widgets/termine/UnterwegsBand.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int bandTreffenZeilen = 3;

bool bandMitLinie(const UnterwegsStand& s, const char* art)
{
    return s.art == QLatin1String(art) && s.linie;
}

// At most maxZeilen lines of the width; the last one cut with an ellipsis.
QString bandGekuerzt(const QString& text, const QFont& schrift, double breite, int maxZeilen)
{
    if (breite <= 0)
        return text;
    QTextLayout layout(text, schrift);
    layout.beginLayout();
    QString ergebnis;
    for (int n = 0; n < maxZeilen; ++n) {
        QTextLine zeile = layout.createLine();
        if (!zeile.isValid())
            break;
        zeile.setLineWidth(breite);
        const QString stueck = text.mid(zeile.textStart(), zeile.textLength());
        if (n == maxZeilen - 1 && zeile.textStart() + zeile.textLength() < text.size()) {
            const QString rest = text.mid(zeile.textStart());
            ergebnis += QFontMetricsF(schrift).elidedText(rest, Qt::ElideRight, breite);
            break;
        }
        ergebnis += stueck;
    }
    layout.endLayout();
    return ergebnis;
}

// A wrapping label that shows at most bandTreffenZeilen lines of its text.
class BandZeilen : public QLabel
{
public:
    BandZeilen(const QString& text, QWidget* parent) : QLabel(parent), m_voll(text)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setText(text);
        setToolTip(text);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        const QString text = bandGekuerzt(m_voll, font(), contentsRect().width(), bandTreffenZeilen);
        if (text != this->text())
            setText(text);
    }

private:
    QString m_voll;
};

} // namespace

QString UnterwegsBand::kopf(const AppLocalizations& t, const UnterwegsStand& s)
{
    if (s.etaMinuten <= 5)
        return t.unterwegsKopfNah();
    if (bandMitLinie(s, "bus"))
        return t.unterwegsKopfBus(*s.linie);
    if (bandMitLinie(s, "tram"))
        return t.unterwegsKopfTram(*s.linie);
    if (bandMitLinie(s, "bahn"))
        return t.unterwegsKopfBahn(*s.linie);
    if (s.art == QLatin1String("fuss"))
        return t.unterwegsKopfFuss();
    if (s.art == QLatin1String("auto"))
        return t.unterwegsKopfAuto();
    return t.unterwegsKopf();
}

QString UnterwegsBand::text(const AppLocalizations& t, const UnterwegsStand& s)
{
    const int n = s.etaMinuten;
    if (n <= 5)
        return t.unterwegsNah(std::max(n, 1));
    if (bandMitLinie(s, "bus"))
        return t.unterwegsMitBus(*s.linie, n);
    if (bandMitLinie(s, "tram"))
        return t.unterwegsMitTram(*s.linie, n);
    if (bandMitLinie(s, "bahn"))
        return t.unterwegsMitBahn(*s.linie, n);
    if (s.art == QLatin1String("fuss"))
        return t.unterwegsZuFuss(n);
    if (s.art == QLatin1String("auto"))
        return t.unterwegsMitAuto(n);
    return t.unterwegsBand(n);
}

std::optional<QString> UnterwegsBand::treffen(const AppLocalizations& t, const UnterwegsStand& s)
{
    if (!s.treffUm)
        return std::nullopt;
    const QString zeit = uhrzeit(*s.treffUm);
    if (s.treffArt == QLatin1String("abholung"))
        return t.unterwegsAbholung(zeit);
    if (s.treffAdresse)
        return t.unterwegsTreffpunkt(*s.treffAdresse, zeit);
    return t.unterwegsTreffzeit(zeit);
}

std::optional<QString> UnterwegsBand::ankunft(const AppLocalizations& t, const UnterwegsStand& s)
{
    if (!s.ankunftUm)
        return std::nullopt;
    QString text = t.unterwegsAnkunft(std::max(s.etaMinuten, 1), uhrzeit(*s.ankunftUm));
    if (s.verspaetungMinuten) {
        text += QStringLiteral(" \u00B7 ");
        text += *s.verspaetungMinuten > 0 ? t.unterwegsZuSpaet(*s.verspaetungMinuten) : t.unterwegsPuenktlich();
    }
    return text;
}

QString UnterwegsBand::artIcon(const std::optional<QString>& art)
{
    if (art == QLatin1String("bus"))
        return QStringLiteral("directions_bus");
    if (art == QLatin1String("tram"))
        return QStringLiteral("tram");
    if (art == QLatin1String("bahn"))
        return QStringLiteral("train");
    if (art == QLatin1String("fuss"))
        return QStringLiteral("directions_walk");
    return QStringLiteral("directions_car");
}

UnterwegsBand::UnterwegsBand(const UnterwegsStand& stand, QWidget* parent) : QWidget(parent), m_stand(stand)
{
    setObjectName(QStringLiteral("unterwegs-band"));
    const AppLocalizations& t = AppLocalizations::get(this);
    const FarbRolle farbe = verspaetet() ? FarbRolle(&StartFarben::warnText) : FarbRolle(&StartFarben::okText);

    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(14, 12, 14, 12);
    reihe->setSpacing(12);
    auto* icon = new Icon(artIcon(m_stand.art), 26, farbe, this);
    icon->setObjectName(QStringLiteral("unterwegs-band-icon"));
    reihe->addWidget(icon, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    reihe->addLayout(spalte, 1);

    m_erste = Typo::textZeile(this, {15, QFont::Bold, farbe}, "unterwegs-band-text");
    m_erste->setText(ersteZeile());
    spalte->addWidget(m_erste);

    if (const std::optional<QString> an = ankunft(t, m_stand)) {
        QLabel* zeile = Typo::textZeile(this, {13, QFont::Medium, farbe}, "unterwegs-band-ankunft");
        zeile->setText(*an);
        spalte->addWidget(zeile);
    }
    if (const std::optional<QString> tr = treffen(t, m_stand)) {
        auto* treffenZeile = new QWidget(this);
        treffenZeile->setObjectName(QStringLiteral("unterwegs-band-treffen"));
        auto* tl = new QHBoxLayout(treffenZeile);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->setSpacing(6);
        auto* ort =
            new Icon(m_stand.abholung() ? QStringLiteral("home") : QStringLiteral("place"), 16, farbe, treffenZeile);
        ort->setObjectName(QStringLiteral("unterwegs-band-treffen-icon"));
        tl->addWidget(ort, 0, Qt::AlignTop);
        auto* text = new BandZeilen(*tr, treffenZeile);
        text->setObjectName(QStringLiteral("unterwegs-band-treffen-text"));
        Typo::anwenden(text, {13, QFont::Normal, farbe});
        tl->addWidget(text, 1);
        spalte->addWidget(treffenZeile);
    }
}

bool UnterwegsBand::verspaetet() const
{
    return m_stand.verspaetungMinuten && *m_stand.verspaetungMinuten > 0;
}

QString UnterwegsBand::ersteZeile() const
{
    const AppLocalizations& t = AppLocalizations::get(this);
    return m_stand.ankunftUm ? kopf(t, m_stand) : text(t, m_stand);
}

QColor UnterwegsBand::hintergrund() const
{
    const StartFarben& f = StartFarben::von(this);
    return verspaetet() ? f.warnFill : f.okFill;
}

QColor UnterwegsBand::vordergrund() const
{
    const StartFarben& f = StartFarben::von(this);
    return verspaetet() ? f.warnText : f.okText;
}

void UnterwegsBand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(pfad, hintergrund());
}

} // namespace norvana
