#include "widgets/chat/ChatBlasenDelegate.h"

#include "l10n/AppLocalizations.h"
#include "l10n/Satzteile.h"
#include "models/chat/ChatZeile.h"
#include "services/Dienste.h"
#include "services/chat/ChatBildVorschau.h"
#include "services/chat/ChatNachrichtenModell.h"
#include "services/chat/ChatSteuerung.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Thema.h"
#include "utils/werkzeuge/FotoBearbeiten.h"
#include "utils/StartFarben.h"
#include "utils/Textrichtung.h"
#include "utils/Uhr.h"
#include "utils/chat/ChatTagestitel.h"
#include "utils/chat/MessageEmotion.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/LinkifiedText.h"
#include "widgets/welcome/KelmoNachLinks.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTextDocument>
#include <QToolTip>
#include <QtMath>
#include <algorithm>

namespace norvana {

namespace {

// The figure widget paints the persona's glyph the one way it is drawn everywhere.
void figurMalen(QPainter& p, QPoint oben, const QColor& farbe)
{
    KelmoNachLinks figur(KelmoNachLinks::figur, 24, FarbRolle(farbe));
    figur.resize(24, 24);
    figur.render(&p, oben, QRegion(), QWidget::DrawChildren);
}

constexpr int textPixel = 18;
constexpr int autoTextPixel = 16;
constexpr int innenH = 14;
constexpr int innenV = 10;
constexpr int kopfHoehe = 20;
constexpr int luecke = 6;
constexpr int tagHoehe = 40;
constexpr int anhangHoehe = 52;
constexpr int anhangBreite = 300;
constexpr int rinne = 34;
constexpr int plaketteBreite = 40;
constexpr int plaketteHoehe = 30;
constexpr int neuKnopf = 28;
constexpr int hinweisHoehe = 22;
// Cached text documents (rows with links only); the heights of every row stay.
constexpr int maxDokumente = 300;

QFont schrift(const QFont& basis, int pixel, bool fett = false)
{
    QFont f(basis);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

bool hatBuchstaben(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
    });
}

bool hatLink(const QString& text)
{
    const QList<LinkifiedText::Teil> teile = LinkifiedText::teile(text);
    return std::any_of(teile.cbegin(), teile.cend(), [](const LinkifiedText::Teil& t) { return t.link; });
}

// Plain text escaped; only the links become anchors.
QString alsHtml(const QString& text)
{
    QString html;
    for (const LinkifiedText::Teil& t : LinkifiedText::teile(text)) {
        const QString sicher = t.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (t.link)
            html += QStringLiteral("<a href=\"%1\">%2</a>").arg(t.text.toHtmlEscaped(), sicher);
        else
            html += sicher;
    }
    return html;
}

// A time, date or size ("28.12. 14:05", "732 B") keeps its own order in a right-to-left line.
QString alsWert(const QString& text)
{
    return QGuiApplication::isRightToLeft() ? l10n::isoliert(text) : text;
}

std::optional<QString> tagestitel(const ChatZeile& z, const ChatZeile* vorige)
{
    const std::optional<QDateTime> diese = z.erstellt();
    if (!diese)
        return std::nullopt;
    const std::optional<QDateTime> davor = vorige ? vorige->erstellt() : std::nullopt;
    if (!chatNeuerTag(davor, *diese))
        return std::nullopt;
    const AppLocalizations& l = AppLocalizations::get();
    return alsWert(chatTagestitel(*diese, l.yesterday(), l.today(), Uhr::jetzt(), l.localeName()));
}

// Links stand out from the bubble's fill.
QColor linkFarbeVon(const ChatZeile& z)
{
    return z.isOwn && !z.automatisch ? QColor(Qt::white) : StartFarben::von().accent;
}

bool unsichtbar(const ChatZeile& z)
{
    return z.geloescht() || (!z.message && z.isRead);
}

} // namespace

struct ChatBlasenDelegate::Text
{
    int breite = -1;
    int hoehe = 0;
    QString inhalt;
    Qt::LayoutDirection richtung = Qt::LeftToRight;
    bool links = false;
    QColor linkFarbe;
    std::unique_ptr<QTextDocument> dok;
    // Plain texts keep their wrapped layout between frames.
    mutable std::optional<QStaticText> statisch;
};

ChatBlasenDelegate::ChatBlasenDelegate(ChatNachrichtenModell* modell, QObject* parent)
    : QStyledItemDelegate(parent), m_modell(modell)
{
    connect(&Dienste::hole<ChatBildVorschau>(), &ChatBildVorschau::fertig, this,
            [this](qint64 id, const std::optional<QByteArray>& bytes) {
                if (!bytes)
                    m_kaputt.insert(id);
                m_bilder.remove(id);
                m_modell->anhangGeaendert(id);
            });
    // A changed row is laid out again; a new row may take the day title of the next.
    connect(modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& von, const QModelIndex& bis) {
        for (int r = von.row(); r <= bis.row(); ++r)
            zeileVergessen(r);
    });
    connect(modell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int, int bis) {
        zeileVergessen(bis + 1);
    });
    connect(modell, &QAbstractItemModel::modelReset, this, [this] {
        m_lagen.clear();
        m_folge.clear();
        m_texte.clear();
        m_dokumente.clear();
        m_zeilenbilder.clear();
        m_bildFolge.clear();
        m_bildPixel = 0;
        platzMachen();
    });
    platzMachen();
}

void ChatBlasenDelegate::platzMachen()
{
    // Room for every layout kept at once: growing step by step moved all layouts so far in one frame.
    const int n = std::min(m_modell->rowCount(), behalteneLagen) + 1;
    m_lagen.reserve(n);
    m_texte.reserve(n);
}

ChatBlasenDelegate::~ChatBlasenDelegate() = default;

void ChatBlasenDelegate::vergessen()
{
    m_texte.clear();
    m_lagen.clear();
    m_folge.clear();
    m_zeichen.reset();
    m_dokumente.clear();
    m_zeilenbilder.clear();
    m_bildFolge.clear();
    m_bildPixel = 0;
}

void ChatBlasenDelegate::schluesselVergessen(quint64 schluessel) const
{
    if (const auto it = m_lagen.constFind(schluessel); it != m_lagen.cend()) {
        m_folge.erase(it->folge);
        m_lagen.erase(it);
    }
    m_texte.remove(schluessel);
    bildVergessen(schluessel);
}

void ChatBlasenDelegate::bildVergessen(quint64 schluessel) const
{
    if (const auto it = m_zeilenbilder.constFind(schluessel); it != m_zeilenbilder.cend()) {
        m_bildPixel -= qint64(it->bild.width()) * it->bild.height();
        m_bildFolge.erase(it->folge);
        m_zeilenbilder.erase(it);
    }
}

void ChatBlasenDelegate::zeileVergessen(int zeile)
{
    if (const ChatZeile* z = m_modell->zeile(zeile))
        schluesselVergessen(z->schluessel);
}

const ChatBlasenDelegate::Lage& ChatBlasenDelegate::gemerkt(int zeile, int breite) const
{
    static const Lage keine;
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z)
        return keine;
    auto it = m_lagen.find(z->schluessel);
    if (it != m_lagen.end() && it->breite == breite) {
        m_folge.splice(m_folge.end(), m_folge, it->folge);
        return it->lage;
    }
    Lage l = berechnen(zeile, breite);
    // A picture shows the layout it was painted from.
    bildVergessen(z->schluessel);
    if (it != m_lagen.end()) {
        m_folge.splice(m_folge.end(), m_folge, it->folge);
        it->breite = breite;
        it->lage = std::move(l);
        return it->lage;
    }
    // The row used longest ago gives its layout and text up, one for one: no frame drops many.
    if (m_lagen.size() >= behalteneLagen && !m_folge.empty())
        schluesselVergessen(m_folge.front());
    m_folge.push_back(z->schluessel);
    return m_lagen.insert(z->schluessel, {breite, std::move(l), std::prev(m_folge.end())})->lage;
}

ChatBlasenDelegate::Lage ChatBlasenDelegate::lage(int zeile, int breite) const
{
    if (m_modell->art(zeile) == ChatNachrichtenModell::Art::wartend)
        return berechnen(zeile, breite);
    Lage l = gemerkt(zeile, breite);
    // The expiry bar moves with the clock.
    if (!l.ablauf.isNull())
        if (const ChatZeile* z = m_modell->zeile(zeile))
            if (const std::optional<QDateTime> ende = z->ablauf()) {
                const QDateTime start = z->gelesenUm().value_or(ende->addSecs(-300));
                l.ablaufWert = std::clamp(double(start.msecsTo(Uhr::jetzt())) / double(start.msecsTo(*ende)), 0.0, 1.0);
            }
    return l;
}

const ChatBlasenDelegate::Text& ChatBlasenDelegate::textVon(const ChatZeile& z, int breite, int pixel,
                                                           const QColor& linkFarbe, bool dokument) const
{
    std::shared_ptr<Text>& t = m_texte[z.schluessel];
    if (!t)
        t = std::make_shared<Text>();
    // A message runs in the direction of its first letter; without letters (a phone number) in
    // the window's. Right to left, a phone number in it keeps its groups in order.
    const QString roh = z.message.value_or(QString());
    const bool rechtsNachLinks = roh.isRightToLeft() || (!hatBuchstaben(roh) && QGuiApplication::isRightToLeft());
    const QString inhalt = rechtsNachLinks ? textrichtung::nummernIsolieren(roh) : roh;
    const QFont f = schrift(QFont(), pixel);
    const Qt::LayoutDirection richtung = rechtsNachLinks ? Qt::RightToLeft : Qt::LeftToRight;
    if (t->inhalt != inhalt || t->breite != breite || t->richtung != richtung) {
        t->inhalt = inhalt;
        t->richtung = richtung;
        t->breite = breite;
        t->links = hatLink(inhalt);
        t->dok.reset();
        t->statisch.reset();
        // Links are set in the same font: the plain text's wrapping gives the height.
        t->hoehe = QFontMetrics(f).boundingRect(QRect(0, 0, breite, 1 << 20), Qt::TextWordWrap, inhalt).height();
    }
    // The document with its anchors is made only for rows that are painted or clicked.
    if (dokument && t->links && (!t->dok || t->linkFarbe != linkFarbe)) {
        // The oldest document goes, one at a time: dropping them all at once stalled a frame.
        if (m_dokumente.size() >= maxDokumente) {
            const quint64 alt = m_dokumente.takeFirst();
            if (const auto e = m_texte.constFind(alt); e != m_texte.cend() && *e && e->get() != t.get())
                (*e)->dok.reset();
        }
        m_dokumente.append(z.schluessel);
        t->linkFarbe = linkFarbe;
        t->dok = std::make_unique<QTextDocument>();
        t->dok->setDocumentMargin(0);
        t->dok->setDefaultFont(f);
        QTextOption option = t->dok->defaultTextOption();
        option.setTextDirection(t->richtung);
        option.setAlignment(t->richtung == Qt::RightToLeft ? Qt::AlignRight | Qt::AlignAbsolute
                                                           : Qt::AlignLeft | Qt::AlignAbsolute);
        t->dok->setDefaultTextOption(option);
        t->dok->setDefaultStyleSheet(QStringLiteral("a{color:%1;}").arg(linkFarbe.name()));
        t->dok->setHtml(alsHtml(inhalt));
        t->dok->setTextWidth(breite);
    }
    return *t;
}

QImage ChatBlasenDelegate::vorschau(qint64 id) const
{
    if (const auto it = m_bilder.constFind(id); it != m_bilder.cend())
        return *it;
    const std::optional<QByteArray> bytes = Dienste::hole<ChatBildVorschau>().imCache(id);
    if (!bytes)
        return {};
    QImage bild;
    if (!bild.loadFromData(*bytes)) {
        m_kaputt.insert(id);
        return {};
    }
    bild = bild.scaled(bildBreite, bildHoehe, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    bild = bild.copy((bild.width() - bildBreite) / 2, (bild.height() - bildHoehe) / 2, qMin(bild.width(), bildBreite),
                     qMin(bild.height(), bildHoehe));
    if (m_bilder.size() >= ChatBildVorschau::cacheGroesse)
        m_bilder.erase(m_bilder.begin());
    m_bilder.insert(id, bild);
    return bild;
}

ChatBlasenDelegate::Lage ChatBlasenDelegate::berechnen(int zeile, int breite) const
{
    ++m_berechnet;
    Lage l;
    if (m_modell->art(zeile) == ChatNachrichtenModell::Art::wartend) {
        const std::optional<WartendeNachricht> n = m_modell->wartende(zeile);
        if (!n)
            return l;
        const int verfuegbar = breite - 2 * rand;
        const int b = qMin(verfuegbar, qMax(160, int(verfuegbar * 0.85)));
        int y = abstand / 2;
        const int innen = b - 2 * innenH;
        int h = innenV;
        if (!n->dateien.isEmpty())
            h += 18 + 4;
        if (!n->text.isEmpty())
            h += QFontMetrics(schrift(QFont(), textPixel))
                     .boundingRect(QRect(0, 0, innen, 1 << 20), Qt::TextWordWrap, n->text)
                     .height()
                 + 4;
        h += 28 + innenV;
        l.blase = QRect(breite - rand - b, y, b, h);
        l.abbrechen = QRect(l.blase.right() - innenH - 110, l.blase.bottom() - innenV - 28, 110, 28);
        l.hoehe = y + h + abstand / 2;
        return l;
    }
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z || unsichtbar(*z))
        return l;
    int y = abstand / 2;
    l.tagestitel = tagestitel(*z, m_modell->vorige(zeile));
    if (l.tagestitel) {
        l.tag = QRect(0, y, breite, tagHoehe);
        y += tagHoehe;
    }
    l.eigene = z->isOwn;
    l.zeit = alsWert(ChatFenster::_formatTime(z->createdAt.value_or(QString()), Uhr::jetzt()));
    if (!z->isOwn && z->automatisch) {
        l.automatisch = true;
        const int b = breite - 2 * rand;
        const int textBreite = qMax(40, b - 12 - 40 - 10 - 12);
        const int th = textVon(*z, textBreite, autoTextPixel, linkFarbeVon(*z), false).hoehe;
        const int h = qMax(60, 10 + 18 + 4 + th + 10);
        l.blase = QRect(rand, y, b, h);
        l.figur = QRect(rand + 12 + 8, y + 10 + 8, 24, 24);
        l.kopf = QRect(rand + 12 + 40 + 10, y + 10, textBreite, 18);
        l.text = QRect(l.kopf.left(), l.kopf.bottom() + 5, textBreite, th);
        l.hoehe = y + h + abstand / 2;
        return l;
    }
    const int links = z->isOwn ? rand + rinne : rand;
    const int rechts = z->isOwn ? rand : rand + rinne;
    const int b = qMax(120, breite - links - rechts);
    const int innen = b - 2 * innenH;
    int by = y + innenV;
    l.kopf = QRect(links + innenH, by, innen, kopfHoehe);
    by += kopfHoehe + 4;
    if (z->message && !z->message->isEmpty()) {
        const int th = textVon(*z, innen, textPixel, linkFarbeVon(*z), false).hoehe;
        l.text = QRect(links + innenH, by, innen, th);
        by += th + luecke;
    }
    for (const ChatAnhangDaten& a : z->attachments) {
        AnhangLage al;
        if (a.istBild() && a.id && !m_kaputt.contains(*a.id)) {
            const bool da = Dienste::hole<ChatBildVorschau>().imCache(*a.id).has_value();
            const int bh = da ? bildHoehe : platzhalterHoehe;
            al.bild = QRect(links + innenH, by, qMin(bildBreite, innen), bh);
            by += bh + 4;
        }
        al.zeile = QRect(links + innenH, by, qMin(anhangBreite, innen), anhangHoehe);
        al.knopf = QRect(al.zeile.right() - 8 - 32, al.zeile.top() + (anhangHoehe - 32) / 2, 32, 32);
        al.groesse = alsWert(groesseText(a.groesse.value_or(0)));
        by += anhangHoehe + 4;
        l.anhaenge << al;
    }
    if (z->status == QStringLiteral("read"))
        if (const std::optional<QDateTime> ende = z->ablauf()) {
            const QDateTime start = z->gelesenUm().value_or(ende->addSecs(-300));
            const qint64 spanne = start.msecsTo(*ende);
            if (spanne >= 1) {
                l.ablaufWert = std::clamp(double(start.msecsTo(Uhr::jetzt())) / double(spanne), 0.0, 1.0);
                l.ablauf = QRect(links + innenH, by + 2, innen, 3);
                by += 3 + luecke;
            }
        }
    const bool reaktion = z->reaction && !z->reaction->isEmpty();
    int h = by - y - (by > y + innenV + kopfHoehe + 4 ? luecke : 0) + innenV;
    // The badge sits on the lower edge: the bubble leaves room for its upper half below the text.
    if (reaktion)
        h += plaketteHoehe / 2 + 2 - innenV;
    l.blase = QRect(links, y, b, h);
    y += h;
    if (reaktion) {
        const int x = z->isOwn ? l.blase.left() + 10 : l.blase.right() - 44 - plaketteBreite;
        l.reaktion = QRect(x, l.blase.bottom() - plaketteHoehe / 2, plaketteBreite, plaketteHoehe);
        y += plaketteHoehe / 2 + 2;
    } else if (!z->isOwn) {
        l.reaktion = QRect(l.blase.right() + (rinne - neuKnopf) / 2 + 1, l.blase.center().y() - neuKnopf / 2,
                           neuKnopf, neuKnopf);
        l.reaktionNeu = true;
    }
    if (m_modell->bleibtHinweis() == z->schluessel) {
        l.hinweis = QRect(rand, y + 2, breite - 2 * rand, hinweisHoehe);
        y += hinweisHoehe + 2;
    }
    l.hoehe = y + abstand / 2;
    return l;
}

bool ChatBlasenDelegate::schaetzt() const
{
    return m_modell->rowCount() > langeListe;
}

// A message's height without laying its text out: the lines its length would fill.
int ChatBlasenDelegate::schaetzung(int zeile, int breite) const
{
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z || unsichtbar(*z))
        return 0;
    if (!m_zeichen) {
        const QFontMetricsF fm(schrift(QFont(), textPixel));
        m_zeichen.emplace(qCeil(fm.height()), fm.averageCharWidth());
    }
    const int innen = qMax(120, breite - 2 * rand - rinne) - 2 * innenH;
    int h = abstand + 2 * innenV + kopfHoehe + 4;
    if (z->message && !z->message->isEmpty()) {
        const int zeilen = qMax(1, qCeil(z->message->size() * m_zeichen->second / qMax(1, innen)));
        h += zeilen * m_zeichen->first + luecke;
    }
    for (const ChatAnhangDaten& a : z->attachments)
        h += (a.istBild() && a.id ? platzhalterHoehe + 4 : 0) + anhangHoehe + 4;
    return h;
}

bool ChatBlasenDelegate::vermessen(int zeile, int breite) const
{
    if (m_modell->art(zeile) == ChatNachrichtenModell::Art::wartend)
        return false;
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z)
        return false;
    if (const auto it = m_lagen.constFind(z->schluessel); it != m_lagen.cend() && it->breite == breite)
        return false;
    return gemerkt(zeile, breite).hoehe != schaetzung(zeile, breite);
}

QSize ChatBlasenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int breite = view ? view->viewport()->width() : option.rect.width();
    return QSize(breite, hoehe(index.row(), breite));
}

int ChatBlasenDelegate::hoehe(int zeile, int breite) const
{
    // A long list is laid out with estimates; the rows in view get their real height (ChatNachrichtenListe).
    if (schaetzt() && m_modell->art(zeile) == ChatNachrichtenModell::Art::nachricht)
        if (const ChatZeile* z = m_modell->zeile(zeile)) {
            const auto it = m_lagen.constFind(z->schluessel);
            if (it == m_lagen.cend() || it->breite != breite)
                return schaetzung(zeile, breite);
        }
    return lage(zeile, breite).hoehe;
}

void ChatBlasenDelegate::gestrichelterRahmen(QPainter& p, const QRectF& rahmen, const QColor& farbe)
{
    QPen stift(farbe, 1.4);
    // Qt counts dashes in pen widths: 6 and 4 logical pixels.
    stift.setDashPattern({6.0 / 1.4, 4.0 / 1.4});
    stift.setCapStyle(Qt::FlatCap);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rahmen.adjusted(0.7, 0.7, -0.7, -0.7), 16, 16);
    p.restore();
}

std::optional<QString> ChatBlasenDelegate::stand(const ChatZeile& z, const Lage& l) const
{
    const ChatSteuerung* s = m_modell->steuerung();
    QString stand = s ? s->supportName() : QString();
    stand += QLatin1Char('|');
    if (!l.ablauf.isNull())
        stand += QString::number(int(l.ablauf.width() * l.ablaufWert));
    for (int i = 0; i < l.anhaenge.size() && i < z.attachments.size(); ++i) {
        const ChatAnhangDaten& a = z.attachments[i];
        // A preview still to come is asked for while painting: that row is painted in place.
        if (!l.anhaenge[i].bild.isNull() && vorschau(*a.id).isNull())
            return std::nullopt;
        const bool speichert = s && a.idText && s->savingAttachmentId() == a.idText;
        const bool gespeichert = s && a.idText && s->savedPaths().contains(*a.idText);
        stand += speichert ? QLatin1Char('s') : gespeichert ? QLatin1Char('g') : QLatin1Char('-');
    }
    return stand;
}

const QImage* ChatBlasenDelegate::zeilenbild(QPainter& p, const QStyleOptionViewItem& o, int zeile, const Lage& l) const
{
    // Only on the list's plain ground, untransformed but for whole pixels, into a 32-bit picture
    // like the one painted on: there the raster engine paints a row the same at any place.
    if (o.backgroundBrush.style() != Qt::SolidPattern || o.backgroundBrush.color().alpha() != 255)
        return nullptr;
    QPaintEngine* motor = p.paintEngine();
    if (!motor || motor->type() != QPaintEngine::Raster || p.opacity() != 1.0 || p.hasClipping()
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QPaintDevice* ziel = motor->paintDevice();
    if (!ziel || ziel->devType() != QInternal::Image)
        return nullptr;
    const QImage::Format format = static_cast<const QImage*>(ziel)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const qreal dpr = p.device()->devicePixelRatio();
    const QTransform& t = p.worldTransform();
    if (dpr < 1 || dpr != std::floor(dpr) || t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return nullptr;
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z)
        return nullptr;
    const auto* sicht = qobject_cast<const QAbstractItemView*>(o.widget);
    const QSize flaeche = sicht ? sicht->viewport()->size() : o.rect.size();
    const qint64 budget = qint64(bilderJeSicht * flaeche.width() * flaeche.height() * dpr * dpr);
    const QSize groesse = o.rect.size() * dpr;
    const qint64 pixel = qint64(groesse.width()) * groesse.height();
    // A row taller than half the pictures kept (a long message) is painted in place.
    if (pixel <= 0 || 2 * pixel > budget)
        return nullptr;
    const std::optional<QString> s = stand(*z, l);
    if (!s)
        return nullptr;
    const QColor grund = o.backgroundBrush.color();
    if (const auto it = m_zeilenbilder.find(z->schluessel); it != m_zeilenbilder.end()) {
        if (it->breite == o.rect.width() && it->grund == grund.rgba() && it->stand == *s && it->bild.size() == groesse
            && it->bild.format() == format && it->bild.devicePixelRatio() == dpr) {
            m_bildFolge.splice(m_bildFolge.end(), m_bildFolge, it->folge);
            return &it->bild;
        }
        bildVergessen(z->schluessel);
    }
    QImage bild(groesse, format);
    bild.setDevicePixelRatio(dpr);
    bild.fill(grund);
    {
        // The row's painter starts as the list's does.
        QPainter q(&bild);
        q.setRenderHints(~p.renderHints(), false);
        q.setRenderHints(p.renderHints(), true);
        q.setPen(p.pen());
        q.setBrush(p.brush());
        q.setFont(p.font());
        q.setLayoutDirection(p.layoutDirection());
        q.setBackground(p.background());
        q.setBackgroundMode(p.backgroundMode());
        paintNachricht(q, QRect(QPoint(), o.rect.size()), zeile, l);
    }
    // The pictures used longest ago go first.
    while (m_bildPixel + pixel > budget && !m_bildFolge.empty())
        bildVergessen(m_bildFolge.front());
    m_bildFolge.push_back(z->schluessel);
    m_bildPixel += pixel;
    return &m_zeilenbilder
                .insert(z->schluessel,
                        {std::move(bild), o.rect.width(), grund.rgba(), *s, std::prev(m_bildFolge.end())})
                ->bild;
}

void ChatBlasenDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Lage l = lage(index.row(), option.rect.width());
    if (l.hoehe == 0)
        return;
    const QImage* bild = m_modell->art(index.row()) == ChatNachrichtenModell::Art::nachricht
                             ? zeilenbild(*p, option, index.row(), l)
                             : nullptr;
    if (bild) {
        p->drawImage(option.rect.topLeft(), *bild);
    } else {
        p->save();
        p->translate(option.rect.topLeft());
        if (m_modell->art(index.row()) == ChatNachrichtenModell::Art::wartend) {
            if (const auto n = m_modell->wartende(index.row()))
                paintWartend(*p, option.rect, *n, l);
        } else {
            paintNachricht(*p, option.rect, index.row(), l);
        }
        p->restore();
    }
}

QRect ChatBlasenDelegate::anhangFlaeche(int zeile, int breite, int anhang) const
{
    const Lage l = lage(zeile, breite);
    if (anhang < 0 || anhang >= l.anhaenge.size())
        return {};
    const AnhangLage& al = l.anhaenge[anhang];
    // A little outside, so that the ring leaves the attachment's own edge in view.
    return (al.bild.isNull() ? al.zeile : al.zeile.united(al.bild)).adjusted(-3, -3, 3, 3);
}

void ChatBlasenDelegate::anhangRingMalen(QPainter& p, const QRect& r, int zeile, int anhang, const QWidget* w) const
{
    const ChatZeile* z = m_modell->zeile(zeile);
    const QRect teil = anhangFlaeche(zeile, r.width(), anhang);
    if (!z || teil.isNull())
        return;
    // Measured against the bubble it stands on and the attachment's own fill.
    const StartFarben& f = StartFarben::von();
    const QColor grund = z->isOwn ? f.accent : f.card;
    QColor kante = f.raised;
    if (z->isOwn) {
        const double a = 51.0 / 255.0;
        kante = QColor::fromRgbF(float(grund.redF() * (1 - a) + a), float(grund.greenF() * (1 - a) + a),
                                 float(grund.blueF() * (1 - a) + a));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Fokusring::malen(p, QRectF(teil.translated(r.topLeft())), 13, w, grund, kante);
    p.restore();
}

void ChatBlasenDelegate::paintWartend(QPainter& p, const QRect&, const WartendeNachricht& n, const Lage& l) const
{
    const StartFarben& f = StartFarben::von();
    const AppLocalizations& t = AppLocalizations::get();
    gestrichelterRahmen(p, l.blase, f.line);
    int y = l.blase.top() + innenV;
    const int x = l.blase.left() + innenH;
    const int innen = l.blase.width() - 2 * innenH;
    if (!n.dateien.isEmpty()) {
        p.setFont(schrift(QFont(), 14));
        p.setPen(f.textMuted);
        p.drawText(QRect(x, y, innen, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("📎 %1").arg(n.dateien.size()));
        y += 22;
    }
    if (!n.text.isEmpty()) {
        p.setFont(schrift(QFont(), textPixel));
        p.setPen(f.text);
        const QRect r = p.boundingRect(QRect(x, y, innen, 1 << 20), Qt::TextWordWrap, n.text);
        p.drawText(QRect(x, y, innen, r.height()), Qt::TextWordWrap | Qt::AlignLeft, n.text);
        y += r.height() + 4;
    }
    p.setFont(schrift(QFont(), 14));
    p.setPen(f.textMuted);
    p.drawText(QRect(x, l.abbrechen.top(), l.abbrechen.left() - x - 8, 28), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("⏱ ") + t.chatSendetIn(n.restSekunden(Uhr::jetzt())));
    p.setFont(schrift(QFont(), 14, true));
    p.setPen(f.warnText);
    p.drawText(l.abbrechen, Qt::AlignCenter, QStringLiteral("↶ ") + t.cancel());
}

void ChatBlasenDelegate::paintNachricht(QPainter& p, const QRect&, int zeile, const Lage& l) const
{
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z)
        return;
    const StartFarben& f = StartFarben::von();
    const AppLocalizations& t = AppLocalizations::get();
    const bool dunkel = Thema::instanz().brightness() == Brightness::dark;
    p.setRenderHint(QPainter::Antialiasing);
    const QString& zeit = l.zeit;
    if (l.tagestitel) {
        const QFont tf = schrift(QFont(), 14, true);
        p.setFont(tf);
        const int w = QFontMetrics(tf).horizontalAdvance(*l.tagestitel) + 24;
        const QRect pille(l.tag.center().x() - w / 2, l.tag.top() + 8, w, 24);
        p.setPen(QPen(dunkel ? QColor(0x2a, 0x31, 0x42) : QColor(0xe1, 0xe6, 0xee), 1));
        p.setBrush(dunkel ? QColor(0x16, 0x1b, 0x27) : QColor(Qt::white));
        p.drawRoundedRect(pille, 12, 12);
        p.setPen(dunkel ? QColor(0xa6, 0xb0, 0xc2) : QColor(0x62, 0x6c, 0x7e));
        p.drawText(pille, Qt::AlignCenter, *l.tagestitel);
    }
    const QString supportName = m_modell->steuerung() ? m_modell->steuerung()->supportName() : QStringLiteral("Support");
    if (l.automatisch) {
        p.setPen(QPen(dunkel ? QColor::fromRgba(0x4dfbbf24) : QColor::fromRgba(0xffffd6ae), 1));
        p.setBrush(dunkel ? QColor::fromRgba(0x24fbbf24) : QColor::fromRgba(0xffffefdd));
        p.drawRoundedRect(l.blase, 14, 14);
        // The guide's figure, as everywhere the guide is shown, on a 38 circle in the accent.
        const QPointF mitte = QRectF(l.figur).center();
        p.setPen(Qt::NoPen);
        p.setBrush(f.accent);
        p.drawEllipse(mitte, 19.0, 19.0);
        figurMalen(p, l.figur.topLeft(), f.onAccent);
        p.setFont(schrift(QFont(), 13));
        p.setPen(f.textMuted);
        p.drawText(l.kopf, Qt::AlignLeft | Qt::AlignVCenter, t.chatAutomatischeAntwort() + QStringLiteral(" · ") + zeit);
    } else {
        const QColor vorder = z->isOwn ? f.onAccent : f.text;
        const QColor gedaempft = z->isOwn ? QColor(255, 255, 255, 190) : f.textMuted;
        QPainterPath form;
        form.addRoundedRect(l.blase, 16, 16);
        if (z->isOwn) {
            p.fillPath(form, f.accent);
        } else {
            p.fillPath(form, f.card);
            p.setPen(QPen(f.cardBorder, 1));
            p.drawPath(form);
            p.save();
            p.setClipPath(form);
            p.fillRect(QRect(l.blase.left(), l.blase.top(), 4, l.blase.height()), f.accent);
            p.restore();
        }
        // Header line: sender, time and the read mark.
        const QFont zeitSchrift = schrift(QFont(), 13);
        QString marke;
        QColor markenFarbe = gedaempft;
        if (z->isOwn) {
            const ChatFenster::Lesemarke m = ChatFenster::lesemarke(*z);
            marke = m == ChatFenster::Lesemarke::einfach ? QStringLiteral("✓") : QStringLiteral("✓✓");
            if (m == ChatFenster::Lesemarke::gelesen)
                markenFarbe = QColor(0x7f, 0xe3, 0xff);
        }
        const QFontMetrics zm(zeitSchrift);
        const int markeBreite = marke.isEmpty() ? 0 : zm.horizontalAdvance(marke) + 6;
        const int zeitBreite = zm.horizontalAdvance(zeit) + 8;
        p.setFont(zeitSchrift);
        p.setPen(gedaempft);
        const QRect zeitRect(l.kopf.right() - markeBreite - zeitBreite, l.kopf.top(), zeitBreite, l.kopf.height());
        p.drawText(zeitRect, Qt::AlignRight | Qt::AlignVCenter, zeit);
        if (!marke.isEmpty()) {
            p.setFont(schrift(QFont(), 13, true));
            p.setPen(markenFarbe);
            p.drawText(QRect(l.kopf.right() - markeBreite, l.kopf.top(), markeBreite, l.kopf.height()),
                       Qt::AlignRight | Qt::AlignVCenter, marke);
        }
        const QString absender = z->isOwn ? t.chatSie() : z->senderName.value_or(supportName);
        const QFont nameSchrift = schrift(QFont(), 14, true);
        p.setFont(nameSchrift);
        p.setPen(vorder);
        const int nameBreite = l.kopf.width() - markeBreite - zeitBreite - 4;
        p.drawText(QRect(l.kopf.left(), l.kopf.top(), nameBreite, l.kopf.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nameSchrift).elidedText(absender, Qt::ElideRight, nameBreite));
        // Attachments.
        const QString nummer = m_modell->steuerung() ? m_modell->steuerung()->mitgliedernummer() : QString();
        for (int i = 0; i < l.anhaenge.size() && i < z->attachments.size(); ++i) {
            const ChatAnhangDaten& a = z->attachments[i];
            const AnhangLage& al = l.anhaenge[i];
            if (!al.bild.isNull()) {
                QPainterPath ecke;
                ecke.addRoundedRect(al.bild, 10, 10);
                const QImage bild = vorschau(*a.id);
                if (bild.isNull()) {
                    p.fillPath(ecke, f.neutralFill);
                    p.setPen(f.textMuted);
                    p.setFont(schrift(QFont(), 16));
                    p.drawText(al.bild, Qt::AlignCenter, QStringLiteral("…"));
                    Dienste::hole<ChatBildVorschau>().anfordern(*a.id, nummer);
                } else {
                    p.save();
                    p.setClipPath(ecke);
                    p.drawImage(al.bild.topLeft(), bild);
                    p.restore();
                }
            }
            QPainterPath zeileForm;
            zeileForm.addRoundedRect(al.zeile, 10, 10);
            const QColor anhangFarbe(0x66, 0x7e, 0xea);
            p.fillPath(zeileForm, z->isOwn ? QColor(255, 255, 255, 51) : f.raised);
            const QRect icon(al.zeile.left() + 8, al.zeile.top() + 8, 36, 36);
            QPainterPath iconForm;
            iconForm.addRoundedRect(icon, 8, 8);
            QColor iconGrund = z->isOwn ? QColor(255, 255, 255, 77) : anhangFarbe;
            if (!z->isOwn)
                iconGrund.setAlpha(26);
            p.fillPath(iconForm, iconGrund);
            const QString art = a.art();
            const QString glyphe = art == u"pdf"    ? QStringLiteral("PDF")
                                   : art == u"bild" ? QStringLiteral("▣")
                                                    : QStringLiteral("📎");
            p.setPen(z->isOwn ? QColor(Qt::white) : anhangFarbe);
            p.setFont(schrift(QFont(), 12, true));
            p.drawText(icon, Qt::AlignCenter, glyphe);
            const int textX = icon.right() + 8;
            const int textB = al.knopf.left() - 6 - textX;
            const QFont ns = schrift(QFont(), 14, true);
            p.setFont(ns);
            p.setPen(z->isOwn ? QColor(Qt::white) : f.text);
            p.drawText(QRect(textX, al.zeile.top() + 7, textB, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(ns).elidedText(a.dateiname.isEmpty() ? t.file() : a.dateiname, Qt::ElideRight, textB));
            p.setFont(schrift(QFont(), 12));
            p.setPen(z->isOwn ? QColor(255, 255, 255, 179) : f.textMuted);
            p.drawText(QRect(textX, al.zeile.top() + 27, textB, 18), Qt::AlignLeft | Qt::AlignVCenter, al.groesse);
            const ChatSteuerung* s = m_modell->steuerung();
            const bool speichert = s && a.idText && s->savingAttachmentId() == a.idText;
            const bool gespeichert = s && a.idText && s->savedPaths().contains(*a.idText);
            p.setPen(z->isOwn ? QColor(Qt::white) : anhangFarbe);
            p.setFont(schrift(QFont(), 18, true));
            p.drawText(al.knopf, Qt::AlignCenter,
                       speichert ? QStringLiteral("…") : gespeichert ? QStringLiteral("✔") : QStringLiteral("⤓"));
        }
        if (!l.ablauf.isNull()) {
            p.fillRect(l.ablauf, z->isOwn ? QColor(255, 255, 255, 70) : f.neutralFill);
            p.fillRect(QRect(l.ablauf.left(), l.ablauf.top(), int(l.ablauf.width() * l.ablaufWert), l.ablauf.height()),
                       z->isOwn ? QColor(Qt::white) : f.progress);
        }
        if (!l.reaktion.isNull()) {
            QPainterPath pille;
            pille.addRoundedRect(l.reaktion, l.reaktion.height() / 2.0, l.reaktion.height() / 2.0);
            if (l.reaktionNeu) {
                QPainterPath kreis;
                kreis.addEllipse(l.reaktion);
                p.fillPath(kreis.translated(0, 1), QColor(0, 0, 0, 40));
                p.fillPath(kreis, f.card);
                p.setPen(QPen(QColor::fromRgba(0xFFFFCA28), 1.5));
                p.drawPath(kreis);
                p.setPen(QColor::fromRgba(0xFFFF8F00));
                p.setFont(schrift(QFont(), 16, true));
                p.drawText(l.reaktion, Qt::AlignCenter, QStringLiteral("☺+"));
            } else {
                const std::optional<MessageEmotion> e = emotionFromKey(*z->reaction);
                p.fillPath(pille.translated(0, 1), QColor(0, 0, 0, 56));
                p.fillPath(pille, e ? emotionDaten(*e).farbe : f.neutralFill);
                p.setPen(QPen(e ? QColor(Qt::white) : f.neutralBorder, e ? 2 : 1));
                p.drawPath(pille);
                // The pills are light in both themes: the symbol stays dark.
                p.setPen(e ? QColor(0x21, 0x21, 0x21) : f.text);
                p.setFont(schrift(QFont(), e ? 20 : 15));
                p.drawText(l.reaktion, Qt::AlignCenter, e ? emotionDaten(*e).symbol : QStringLiteral("☺?"));
            }
        }
        if (!l.hinweis.isNull()) {
            p.setFont(schrift(QFont(), 13));
            p.setPen(f.textMuted);
            p.drawText(l.hinweis, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("✉ ") + t.chatBleibtBisGelesen(supportName));
        }
    }
    // The text, with its links.
    if (!l.text.isNull()) {
        const int pixel = l.automatisch ? autoTextPixel : textPixel;
        const Text& tx = textVon(*z, l.text.width(), pixel, linkFarbeVon(*z), true);
        const QColor farbe = l.automatisch ? f.text : z->isOwn ? f.onAccent : f.text;
        if (tx.dok) {
            QAbstractTextDocumentLayout::PaintContext kontext;
            kontext.palette.setColor(QPalette::Text, farbe);
            p.save();
            p.translate(l.text.topLeft());
            tx.dok->documentLayout()->draw(&p, kontext);
            p.restore();
        } else {
            if (!tx.statisch) {
                QStaticText st(tx.inhalt);
                st.setTextFormat(Qt::PlainText);
                st.setTextWidth(l.text.width());
                QTextOption option = st.textOption();
                option.setTextDirection(tx.richtung);
                // Right to left the lines start on the right.
                option.setAlignment(tx.richtung == Qt::RightToLeft ? Qt::AlignRight | Qt::AlignAbsolute
                                                                   : Qt::AlignLeft | Qt::AlignAbsolute);
                st.setTextOption(option);
                st.setPerformanceHint(QStaticText::AggressiveCaching);
                tx.statisch = st;
            }
            p.setFont(schrift(QFont(), pixel));
            p.setPen(farbe);
            p.drawStaticText(l.text.topLeft(), *tx.statisch);
        }
    }
}

bool ChatBlasenDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const Treffer t = treffer(index.row(), option.rect.width(), event->pos() - option.rect.topLeft());
    const AppLocalizations& l = AppLocalizations::get(view);
    QString text;
    const ChatZeile* z = m_modell->zeile(index.row());
    if (t.ziel == Ziel::reaktionNeu) {
        text = QStringLiteral("Reaktion wählen");
    } else if (t.ziel == Ziel::reaktion && z && z->reaction) {
        const std::optional<MessageEmotion> e = emotionFromKey(*z->reaction);
        text = e ? emotionDaten(*e).label : QStringLiteral("Reaktion erhalten — bitte App aktualisieren");
    } else if (t.ziel == Ziel::speichern && z && t.anhang < z->attachments.size()) {
        const ChatAnhangDaten& a = z->attachments[t.anhang];
        const ChatSteuerung* s = m_modell->steuerung();
        if (s && a.idText && s->savingAttachmentId() == a.idText)
            text = l.downloading();
        else if (s && a.idText && s->savedPaths().contains(*a.idText))
            text = l.savedFilename(s->savedPaths().value(*a.idText));
        else
            text = l.downloadTooltip();
    }
    if (text.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), text, view);
    return true;
}

ChatBlasenDelegate::Treffer ChatBlasenDelegate::treffer(int zeile, int breite, QPoint punkt) const
{
    Treffer t;
    const Lage l = lage(zeile, breite);
    if (l.hoehe == 0)
        return t;
    if (m_modell->art(zeile) == ChatNachrichtenModell::Art::wartend) {
        if (l.abbrechen.contains(punkt))
            t = {Ziel::abbrechen, -1, {}, l.abbrechen};
        return t;
    }
    const ChatZeile* z = m_modell->zeile(zeile);
    if (!z)
        return t;
    if (!l.reaktion.isNull() && l.reaktion.contains(punkt) && (l.reaktionNeu || !z->isOwn))
        return {l.reaktionNeu ? Ziel::reaktionNeu : Ziel::reaktion, -1, {}, l.reaktion};
    for (int i = 0; i < l.anhaenge.size(); ++i) {
        const AnhangLage& al = l.anhaenge[i];
        if (al.knopf.contains(punkt))
            return {Ziel::speichern, i, {}, al.knopf};
        if (al.zeile.contains(punkt))
            return {Ziel::anhang, i, {}, al.zeile};
        if (!al.bild.isNull() && al.bild.contains(punkt))
            return {Ziel::bild, i, {}, al.bild};
    }
    if (!l.text.isNull() && l.text.contains(punkt)) {
        const Text& tx = textVon(*z, l.text.width(), l.automatisch ? autoTextPixel : textPixel, linkFarbeVon(*z), true);
        if (tx.dok) {
            const QString anker = tx.dok->documentLayout()->anchorAt(QPointF(punkt - l.text.topLeft()));
            if (!anker.isEmpty())
                return {Ziel::link, -1, anker, l.text};
        }
    }
    return t;
}

bool ChatBlasenDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* maus = static_cast<QMouseEvent*>(event);
    if (maus->button() != Qt::LeftButton)
        return false;
    const QPoint punkt = maus->position().toPoint() - option.rect.topLeft();
    const Treffer t = treffer(index.row(), option.rect.width(), punkt);
    const quint64 schluessel = index.data(ChatNachrichtenModell::SchluesselRolle).value<quint64>();
    switch (t.ziel) {
    case Ziel::nichts:
        return false;
    case Ziel::link:
        emit linkGeklickt(t.link);
        break;
    case Ziel::anhang:
        emit anhangOeffnen(schluessel, t.anhang);
        break;
    case Ziel::speichern:
        emit anhangSpeichern(schluessel, t.anhang);
        break;
    case Ziel::bild:
        emit bildOeffnen(schluessel, t.anhang);
        break;
    case Ziel::reaktion:
    case Ziel::reaktionNeu: {
        std::optional<MessageEmotion> aktuell;
        if (const ChatZeile* z = m_modell->zeile(index.row()); z && z->reaction && t.ziel == Ziel::reaktion)
            aktuell = emotionFromKey(*z->reaction);
        emit reaktionWaehlen(schluessel, maus->globalPosition().toPoint(), aktuell);
        break;
    }
    case Ziel::abbrechen:
        emit wartendAbbrechen(qint64(schluessel));
        break;
    }
    return true;
}

} // namespace norvana
