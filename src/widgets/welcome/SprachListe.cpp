#include "widgets/welcome/SprachListe.h"
#include "l10n/AppLanguage.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Karte.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/NachErstemBild.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "widgets/welcome/SprachFlagge.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <climits>

namespace norvana {

namespace {

namespace SprachRolle {
enum : int { code = ZeilenRolle::schluessel + 1, markiert };
}

// The measures of a list tile with a 30 px flag and the code at its end.
constexpr int kRandX = 16;
constexpr int kRandY = 8;
constexpr int kAbstand = 16;
constexpr int kMindestHoehe = 56;
constexpr int kFlagge = 30;
constexpr int kHaken = 20;
constexpr int kHakenAbstand = 8;
constexpr int kKuerzelBreite = 26;
constexpr int kLinieAnfang = 60;
constexpr int kLinieEnde = 12;

TextStil titelStil(bool markiert)
{
    return {16, markiert ? QFont::Bold : QFont::Normal, &StartFarben::text};
}

TextStil kuerzelStil()
{
    return {12, QFont::DemiBold, &StartFarben::textMuted, false, 1.0};
}

// Whether a line may break inside the text: one that may not stays one line at any width.
bool brechbar(const QString& text)
{
    QTextBoundaryFinder stellen(QTextBoundaryFinder::Line, text);
    const qsizetype erste = stellen.toNextBoundary();
    return erste > 0 && erste < text.size();
}

QSize kuerzelGroesse(const QFont& f, const QString& text)
{
    const QSize s = QFontMetrics(f).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignCenter, text).size();
    return {std::max(kKuerzelBreite, s.width()), s.height()};
}

class SprachZeilenDelegate : public ZeilenDelegate
{
public:
    explicit SprachZeilenDelegate(ZeilenListe* liste) : ZeilenDelegate(liste), m_liste(liste) {}

protected:
    int hoehe(const QModelIndex& index, int breite) const override
    {
        const bool markiert = index.data(SprachRolle::markiert).toBool();
        const QString code = index.data(SprachRolle::code).toString();
        const QString name = index.data(Qt::DisplayRole).toString();
        const QFont titelSchrift = Typo::schrift(titelStil(markiert));
        const QFont kuerzelSchrift = Typo::schrift(kuerzelStil());
        const QString kuerzel = code.toUpper();
        const int rand = index.row() > 0 ? 1 : 0;
        // A name is one line unless it is wider than its room and has a place to break. Kept once
        // per name and font, not measured again for every width a layout asks about; and first
        // only as wide as its length in the face's widest glyph, which no glyph exceeds: a name
        // without a break, or narrower than its room even so, is not laid out at all, and a row
        // out of view, perhaps in another script, loads no font for it before it is painted.
        const QString schluessel = code + (markiert ? QStringLiteral("/b") : QString());
        auto it = m_einzeilig.find(schluessel);
        if (it == m_einzeilig.end() || it->schrift != titelSchrift) {
            const QFontMetrics fm(titelSchrift);
            it = m_einzeilig.insert(
                schluessel, {titelSchrift, int(name.size()) * fm.maxWidth(), fm.height(), false, brechbar(name)});
        }
        if (m_kuerzelGlyphe.first != kuerzelSchrift) {
            const double abstand = std::max(0.0, kuerzelSchrift.letterSpacing());
            m_kuerzelGlyphe = {kuerzelSchrift, QFontMetrics(kuerzelSchrift).maxWidth() + int(std::ceil(abstand))};
        }
        const int raum = breite - 2 * kRandX - kFlagge - 2 * kAbstand - (markiert ? kHaken + kHakenAbstand : 0);
        const int kuerzelHoechstens = std::max(kKuerzelBreite, int(kuerzel.size()) * m_kuerzelGlyphe.second);
        int titel = it->hoehe;
        if (it->brechbar && it->breite > raum - kuerzelHoechstens) {
            const int titelBreite = std::max(1, raum - gemerktesKuerzel(kuerzelSchrift, kuerzel).width());
            if (!it->genau && it->breite > titelBreite) {
                it->breite = QFontMetrics(titelSchrift).horizontalAdvance(name);
                it->genau = true;
            }
            if (it->breite > titelBreite)
                titel = textHoehe(titelSchrift, name, titelBreite);
        }
        return rand + std::max({kMindestHoehe, 2 * kRandY + titel, 2 * kRandY + kFlagge});
    }

    void malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const override
    {
        const StartFarben& farben = StartFarben::von(m_liste);
        const Qt::LayoutDirection richtung = z.richtung;
        QRect zeile = r;
        if (index.row() > 0) {
            // The divider above every row but the first.
            const bool rtl = richtung == Qt::RightToLeft;
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1)
                           .adjusted(rtl ? kLinieEnde : kLinieAnfang, 0, -(rtl ? kLinieAnfang : kLinieEnde), 0),
                       farben.line);
            zeile.setTop(r.top() + 1);
        }
        ebeneMalen(p, zeile, z);

        const bool markiert = index.data(SprachRolle::markiert).toBool();
        const QString code = index.data(SprachRolle::code).toString();
        const QString kuerzel = code.toUpper();
        const QFont kuerzelSchrift = Typo::schrift(kuerzelStil());
        const QSize kuerzelMass = gemerktesKuerzel(kuerzelSchrift, kuerzel);
        const int ende = kuerzelMass.width() + (markiert ? kHaken + kHakenAbstand : 0);
        const QRect innen = zeile.adjusted(kRandX, kRandY, -kRandX, -kRandY);
        auto sichtbar = [&](const QRect& logisch) { return QStyle::visualRect(richtung, zeile, logisch); };

        const QRect flagge(innen.left(), innen.top() + (innen.height() - kFlagge) / 2, kFlagge, kFlagge);
        SprachFlagge::malen(p, QRectF(sichtbar(flagge)), code);

        const int titelLinks = flagge.right() + 1 + kAbstand;
        const QRect titel(titelLinks, innen.top(), innen.right() + 1 - ende - kAbstand - titelLinks, innen.height());
        // A name in another script's direction still starts where the others start.
        const int ausrichtung =
            (richtung == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
        // Text as a label draws it (without the shapes' antialiasing).
        p.setRenderHint(QPainter::Antialiasing, false);
        text(p, sichtbar(titel), Typo::schrift(titelStil(markiert)), farben.text,
             index.data(Qt::DisplayRole).toString(), ausrichtung);

        // The end: the check (current language only), then the code, centred together.
        const int endeHoehe = markiert ? std::max(kHaken, kuerzelMass.height()) : kuerzelMass.height();
        const QRect endeBox(innen.right() + 1 - ende, innen.top() + (innen.height() - endeHoehe) / 2, ende, endeHoehe);
        p.setRenderHint(QPainter::Antialiasing);
        if (markiert) {
            const QRect haken(endeBox.left(), endeBox.top() + (endeHoehe - kHaken) / 2, kHaken, kHaken);
            MaterialIcons::malen(p, QRectF(sichtbar(haken)), QStringLiteral("check"), farben.accent, richtung);
        }
        const QRect kuerzelBox(endeBox.right() + 1 - kuerzelMass.width(), endeBox.top(), kuerzelMass.width(),
                               endeHoehe);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(kuerzelSchrift);
        p.setPen(farben.textMuted);
        p.drawText(sichtbar(kuerzelBox), Qt::AlignCenter, kuerzel);
        // The keyboard focus: the shared ring around the row, not only its light layer.
        if (z.fokus) {
            p.setRenderHint(QPainter::Antialiasing);
            Fokusring::malen(p, QRectF(zeile).adjusted(2, 1, -2, -1), 10, m_liste);
        }
    }

private:
    // The code's box, kept per code and font: the layouts ask for every row's height many
    // times, and laying the code out each time was about a twentieth of the first start.
    QSize gemerktesKuerzel(const QFont& f, const QString& text) const
    {
        auto it = m_kuerzel.constFind(text);
        if (it == m_kuerzel.cend() || it->first != f)
            it = m_kuerzel.insert(text, {f, kuerzelGroesse(f, text)});
        return it->second;
    }

    // Hover and press layers; inside a card they keep to its rounded corners.
    void ebeneMalen(QPainter& p, const QRect& zeile, const Zustand& z) const
    {
        if (!z.aktiv)
            return;
        const double a = z.gedrueckt ? 0.12 : (z.ueber || z.fokus) ? 0.08 : 0;
        if (a <= 0)
            return;
        QPainterPath flaeche;
        flaeche.addRect(zeile);
        if (auto* k = qobject_cast<Karte*>(m_liste->parentWidget())) {
            const QPoint versatz = m_liste->viewport()->mapTo(k, QPoint(0, 0));
            QPainterPath rund;
            rund.addRoundedRect(k->kartenRect().translated(-versatz), k->radius(), k->radius());
            flaeche = flaeche.intersected(rund);
        }
        p.fillPath(flaeche, StilBlatt::mitAlpha(AppColorsX::scheme(m_liste).onSurface, a));
    }

    ZeilenListe* m_liste;
    struct Einzeilig
    {
        QFont schrift;
        int breite; // the name's width on one line, or (genau false) at most that
        int hoehe;  // one line's height
        bool genau;
        bool brechbar; // a line may break inside it
    };
    // code (+ "/b" when bold) -> the name on one line
    mutable QHash<QString, Einzeilig> m_einzeilig;
    // the code's font and its widest glyph with the letter spacing
    mutable std::pair<QFont, int> m_kuerzelGlyphe;
    // code in capitals -> (font, box of the code)
    mutable QHash<QString, std::pair<QFont, QSize>> m_kuerzel;
};

} // namespace

class SprachListenModell : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setzen(const QStringList& codes, const QString& markiert)
    {
        if (codes == m_codes && markiert == m_markiert)
            return;
        if (codes == m_codes) {
            // Only the mark moved: the rows stay, two of them change.
            const QString alt = m_markiert;
            m_markiert = markiert;
            for (const QString& c : {alt, markiert}) {
                const int i = int(m_codes.indexOf(c));
                if (i >= 0)
                    emit dataChanged(index(i), index(i));
            }
            return;
        }
        beginResetModel();
        m_codes = codes;
        m_markiert = markiert;
        endResetModel();
    }

    const QStringList& codes() const { return m_codes; }
    const QString& markiert() const { return m_markiert; }

    int rowCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : int(m_codes.size()); }

    QVariant data(const QModelIndex& index, int rolle) const override
    {
        if (!index.isValid() || index.row() >= m_codes.size())
            return {};
        const QString& code = m_codes.at(index.row());
        switch (rolle) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: {
            const AppLanguage* s = appLanguage(code);
            return s ? s->nativeName : code;
        }
        case ZeilenRolle::schluessel:
            return QString(QStringLiteral("sprache-") + code);
        case SprachRolle::code:
            return code;
        case SprachRolle::markiert:
            return code == m_markiert;
        default:
            return {};
        }
    }

private:
    QStringList m_codes;
    QString m_markiert;
};

SprachListe::SprachListe(QWidget* parent) : ZeilenListe(parent), m_modell(new SprachListenModell(this))
{
    setHoeheNachInhalt(true);
    setModel(m_modell);
    setItemDelegate(new SprachZeilenDelegate(this));
    // The hand over the rows comes with the list's first frame, not before it: finding the cursor
    // theme's picture (a search through the themes, a file, the display server) waits for no frame.
    nachErstemBild(viewport(), [v = viewport()] { v->setCursor(Qt::PointingHandCursor); });
    // Like the tiles it stands for: Tab reaches it, a click does not move the focus.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &ZeilenListe::gewaehlt, this,
            [this](const QModelIndex& index) { emit sprachGewaehlt(index.data(SprachRolle::code).toString()); });
}

void SprachListe::zeigen(const QStringList& codes, const QString& markiert)
{
    const bool neu = codes != m_modell->codes();
    const QString alt = m_modell->markiert();
    auto* delegat = static_cast<ZeilenDelegate*>(itemDelegate());
    if (neu) {
        delegat->vergessen(); // a row's divider depends on its place
        SprachFlagge::vorbereiten(codes);
    }
    m_modell->setzen(codes, markiert);
    if (!neu && alt != markiert) {
        // Bold text and the check change the rows' heights for their width.
        for (const QString& c : {alt, markiert}) {
            const int i = int(codes.indexOf(c));
            if (i >= 0)
                delegat->zeileVergessen(m_modell->index(i));
        }
    }
}

QStringList SprachListe::codes() const
{
    return m_modell->codes();
}

QString SprachListe::markiert() const
{
    return m_modell->markiert();
}

} // namespace norvana
