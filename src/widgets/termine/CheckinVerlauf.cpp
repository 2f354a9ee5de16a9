#include "widgets/termine/CheckinVerlauf.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Kalendertage.h"
#include "utils/StartFarben.h"
#include "utils/account/NamensZeichen.h"
#include "services/termine/TerminTeile.h"
#include "widgets/termine/CheckinTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace norvana {

namespace {

QString cvErstesZeichen(const QString& wort)
{
    return initiale(wort);
}

// The disc of a step and the line down to the next one.
class CvScheibe : public QWidget
{
public:
    CvScheibe(const QColor& farbe, bool linie, const QString& icon, QWidget* parent)
        : QWidget(parent), m_farbe(farbe), m_linie(linie)
    {
        setFixedWidth(30);
        setMinimumHeight(linie ? 56 : 30);
        auto* symbol = new Icon(icon, 18, QColor(Qt::white), this);
        symbol->setGeometry(6, 6, 18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_linie)
            p.fillRect(QRectF(14, 32, 2, height() - 34), StartFarben::von(this).line);
        p.setPen(Qt::NoPen);
        p.setBrush(m_farbe);
        p.drawEllipse(QRectF(0, 0, 30, 30));
    }

private:
    QColor m_farbe;
    bool m_linie;
};

// The companion's avatar: initials on the accent colour.
class CvAvatar : public QLabel
{
public:
    CvAvatar(const QString& initialen, QWidget* parent) : QLabel(initialen, parent)
    {
        setFixedSize(48, 48);
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        QFont f = font();
        f.setPixelSize(18);
        f.setWeight(QFont::Bold);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const StartFarben& f = StartFarben::von(this);
        p.setPen(Qt::NoPen);
        p.setBrush(f.accent);
        p.drawEllipse(QRectF(rect()));
        p.setPen(f.onAccent);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QString checkinDauerText(const AppLocalizations& t, int minuten)
{
    if (minuten >= 60)
        return t.checkinDauerStunden(minuten / 60, minuten % 60);
    return t.checkinDauerMinuten(minuten);
}

QString CheckinVerlauf::_initialen(const QString& name)
{
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    const QStringList teile = name.trimmed().split(leer, Qt::SkipEmptyParts);
    if (teile.isEmpty())
        return QStringLiteral("?");
    QString ergebnis = cvErstesZeichen(teile.first());
    if (teile.size() > 1)
        ergebnis += cvErstesZeichen(teile.last());
    return ergebnis.isEmpty() ? QStringLiteral("?") : ergebnis.toUpper();
}

QString CheckinVerlauf::_zeitAm(const AppLocalizations& t, const QDateTime& zeit, const QDateTime& terminDatum)
{
    if (tageBis(terminDatum, zeit) == 0)
        return uhrzeit(zeit);
    return datumNachSkelett(zeit.date(), t.localeName(), u"Md") + QLatin1Char(' ') + uhrzeit(zeit);
}

QList<CheckinVerlauf::Schritt> CheckinVerlauf::schritte(const AppLocalizations& t, const Termin& termin,
                                                        const CheckinStand& stand)
{
    const StartFarben& sf = StartFarben::von();
    const AppColors& ac = AppColorsX::colors();
    QList<Schritt> liste;
    Schritt ein;
    ein.farbe = sf.accent;
    ein.icon = QStringLiteral("check");
    ein.titel = t.checkinZeit(stand.checkinAm ? _zeitAm(t, *stand.checkinAm, termin.terminDate) : QString());
    if (stand.begleiter)
        ein.untertitel = t.checkinBestaetigtVon(stand.begleiter->name);
    ein.verbindung = true;
    ein.schluessel = QStringLiteral("checkin-schritt-ein");
    liste << ein;

    Schritt aus;
    aus.schluessel = QStringLiteral("checkin-schritt-aus");
    if (stand.phase == QLatin1String("fertig") && stand.checkoutAm) {
        aus.farbe = ac.success;
        aus.icon = QStringLiteral("check");
        aus.titel = t.checkoutZeit(_zeitAm(t, *stand.checkoutAm, termin.terminDate));
        const std::optional<CheckinBegleiter>& ende = stand.begleiterEnde ? stand.begleiterEnde : stand.begleiter;
        if (ende)
            aus.untertitel = t.checkinBestaetigtVon(ende->name);
    } else if (stand.phase == QLatin1String("auto_geschlossen")) {
        aus.farbe = sf.textFaint;
        aus.gedimmt = true;
        aus.icon = QStringLiteral("remove");
        aus.titel = t.checkinAutoGeschlossen();
        aus.schluessel = QStringLiteral("checkin-auto-geschlossen");
    } else {
        aus.farbe = sf.textFaint;
        aus.gedimmt = true;
        aus.icon = QStringLiteral("more_horiz");
        aus.titel = t.checkoutOffen();
    }
    liste << aus;
    return liste;
}

CheckinVerlauf::CheckinVerlauf(Termin termin, CheckinStand stand, QWidget* parent)
    : QWidget(parent), m_termin(std::move(termin)), m_stand(std::move(stand))
{
    setObjectName(QStringLiteral("checkin-verlauf-") + QString::number(m_termin.id));
    const AppLocalizations& t = AppLocalizations::get(this);
    const StartFarben& sf = StartFarben::von(this);
    const AppColors& ac = AppColorsX::colors(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(14);

    if (const std::optional<CheckinBegleiter>& b = m_stand.begleiter) {
        auto* karte = new CheckinBox(this, 18);
        karte->setObjectName(QStringLiteral("checkin-verlauf-begleiter"));
        karte->setFarben(sf.card, sf.cardBorder);
        auto* reihe = new QHBoxLayout(karte);
        reihe->setContentsMargins(14, 12, 14, 12);
        reihe->setSpacing(12);
        auto* avatar = new CvAvatar(_initialen(b->name), karte);
        avatar->setObjectName(QStringLiteral("checkin-verlauf-initialen"));
        reihe->addWidget(avatar, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(1);
        texte->addWidget(Typo::festeZeile(karte, {12, QFont::Medium, sf.textMuted}, {.durchlassen = false}));
        static_cast<QLabel*>(texte->itemAt(0)->widget())->setText(t.checkinBegleitetVon());
        auto* name = Typo::festeZeile(karte, {16, QFont::ExtraBold, sf.text}, {.durchlassen = false});
        name->setText(b->name);
        texte->addWidget(name);
        auto* funktion = Typo::festeZeile(karte, {13, QFont::Normal, sf.textMuted}, {.durchlassen = false});
        funktion->setObjectName(QStringLiteral("checkin-verlauf-funktion"));
        funktion->setText(b->funktion ? *b->funktion + QStringLiteral(" · NORVANA e.V.")
                                      : QStringLiteral("NORVANA e.V."));
        texte->addWidget(funktion);
        reihe->addLayout(texte, 1);
        spalte->addWidget(karte);
    }

    auto* stufen = new QVBoxLayout;
    stufen->setSpacing(0);
    for (const Schritt& s : schritte(t, m_termin, m_stand)) {
        auto* zeile = new QWidget(this);
        zeile->setObjectName(s.schluessel);
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(12);
        reihe->addWidget(new CvScheibe(s.farbe, s.verbindung, s.icon, zeile));
        auto* texte = new QVBoxLayout;
        texte->setContentsMargins(0, 4, 0, 0);
        texte->setSpacing(2);
        auto* titel = Typo::festeZeile(
            zeile, {15, s.gedimmt ? QFont::DemiBold : QFont::ExtraBold, s.gedimmt ? sf.textFaint : sf.text},
            {.durchlassen = false});
        titel->setObjectName(QStringLiteral("checkin-schritt-titel"));
        titel->setText(s.titel);
        texte->addWidget(titel);
        if (s.untertitel) {
            auto* unter = Typo::festeZeile(zeile, {13, QFont::Normal, sf.textMuted}, {.durchlassen = false});
            unter->setText(*s.untertitel);
            texte->addWidget(unter);
        }
        texte->addStretch(1);
        reihe->addLayout(texte, 1);
        stufen->addWidget(zeile);
    }
    spalte->addLayout(stufen);

    const std::optional<int> dauer = m_stand.dauer();
    if (m_stand.phase == QLatin1String("fertig") && dauer) {
        auto* box = new CheckinBox(this, 14);
        box->setObjectName(QStringLiteral("checkin-dauer"));
        box->setFarben(ac.successBackground, ac.successBorder);
        auto* reihe = new QHBoxLayout(box);
        reihe->setContentsMargins(14, 10, 14, 10);
        auto* links = Typo::festeZeile(box, {14, QFont::ExtraBold, ac.success}, {.durchlassen = false});
        links->setText(t.checkinDauer());
        reihe->addWidget(links, 1);
        auto* rechts = Typo::festeZeile(box, {14, QFont::ExtraBold, ac.success}, {.durchlassen = false});
        rechts->setObjectName(QStringLiteral("checkin-dauer-text"));
        rechts->setText(checkinDauerText(t, *dauer));
        reihe->addWidget(rechts);
        spalte->addWidget(box);
    }
}

// ---- summary line -------------------------------------------------------------

QString CheckinZeile::text(const AppLocalizations& t, const CheckinStand& stand)
{
    QStringList teile;
    if (stand.phase == QLatin1String("fertig") || stand.phase == QLatin1String("auto_geschlossen")) {
        if (stand.begleiter)
            teile << t.checkinBegleitetVonName(stand.begleiter->name);
        if (stand.phase == QLatin1String("fertig")) {
            if (const std::optional<int> dauer = stand.dauer())
                teile << checkinDauerText(t, *dauer);
        } else {
            teile << t.checkinAutoGeschlossen();
        }
        return teile.join(QStringLiteral(" · "));
    }
    return stand.checkinAm ? t.checkinLaeuftSeit(uhrzeit(*stand.checkinAm)) : QString();
}

QString CheckinZeile::icon(const CheckinStand& stand)
{
    if (stand.phase == QLatin1String("fertig"))
        return QStringLiteral("verified_user");
    if (stand.phase == QLatin1String("auto_geschlossen"))
        return QStringLiteral("timer_off");
    return QStringLiteral("how_to_reg");
}

QColor CheckinZeile::farbe(const CheckinStand& stand)
{
    if (stand.phase == QLatin1String("auto_geschlossen"))
        return StartFarben::von().textFaint;
    return AppColorsX::colors().success;
}

CheckinZeile::CheckinZeile(CheckinStand stand, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("checkin-zeile"));
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString inhalt = text(t, stand);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(6);
    if (inhalt.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const QColor f = farbe(stand);
    reihe->addWidget(new Icon(icon(stand), 16, f, this));
    auto* l = Typo::festeZeile(this, {13, QFont::Bold, f}, {.durchlassen = false});
    l->setObjectName(QStringLiteral("checkin-zeile-text"));
    l->setText(inhalt);
    reihe->addWidget(l, 1);
}

} // namespace norvana
