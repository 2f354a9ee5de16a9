#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "utils/AppColorsX.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSet>
#include <QTextLayout>
#include <cmath>
#include <mutex>

static void materialIconsRessource()
{
    Q_INIT_RESOURCE(material_icons);
}

namespace norvana {

namespace {

QString g_familie;
// The font worker at start-up may load it first; every caller sees one loading.
std::once_flag g_geladen;

const QString kSystemPfad =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

class MaterialIconEngine final : public QIconEngine
{
public:
    MaterialIconEngine(QString name, FarbRolle farbe) : m_name(std::move(name)), m_farbe(std::move(farbe)) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // A rect wider than high keeps the glyph square at the start: the
        // rest is the gap to a button's text.
        // The painter's direction is the widget's where a style paints the icon itself.
        QRect r = rect;
        const Qt::LayoutDirection richtung = p->layoutDirection();
        if (r.width() > r.height())
            r = QRect(richtung == Qt::RightToLeft ? r.right() - r.height() + 1 : r.left(), r.top(), r.height(),
                      r.height());
        MaterialIcons::malen(*p, r, m_name, farbe(mode), richtung);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (size.isEmpty())
            return {};
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // A pixmap knows no widget: the program's direction.
        p.setLayoutDirection(QGuiApplication::layoutDirection());
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new MaterialIconEngine(m_name, m_farbe); }
    QString key() const override { return QStringLiteral("norvana.material"); }
    QString iconName() override { return m_name; }

private:
    QColor farbe(QIcon::Mode mode) const
    {
        if (mode == QIcon::Disabled)
            return StilBlatt::mitAlpha(AppColorsX::scheme().onSurface, 0.38);
        return m_farbe.farbeOder(AppColorsX::colors().textPrimary);
    }

    QString m_name;
    FarbRolle m_farbe;
};

QString ladeFamilie()
{
    materialIconsRessource();
    // The system's font list first: a font added before it is read loses to a system font of the same
    // family (here the system's compressed copy, far slower to open than the one the program ships).
    QFontDatabase::families();
    for (const QString& pfad : {QStringLiteral(":/norvana/fonts/MaterialIcons-Regular.ttf"), kSystemPfad}) {
        if (!QFile::exists(pfad))
            continue;
        // The shipped copy is stored uncompressed: the font engine reads it in place, where
        // addApplicationFont would copy it to the heap for the rest of the process's life.
        const QResource ressource(pfad);
        const bool anOrt =
            ressource.isValid() && ressource.compressionAlgorithm() == QResource::NoCompression && ressource.data();
        const int id = anOrt ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                           reinterpret_cast<const char*>(ressource.data()), qsizetype(ressource.size())))
                             : QFontDatabase::addApplicationFont(pfad);
        const QStringList familien = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!familien.isEmpty())
            return familien.first();
    }
    if (QFontDatabase::families().contains(QStringLiteral("Material Icons")))
        return QStringLiteral("Material Icons");
    return {};
}

} // namespace

bool MaterialIcons::laden()
{
    std::call_once(g_geladen, [] { g_familie = ladeFamilie(); });
    return !g_familie.isEmpty();
}

bool MaterialIcons::verfuegbar()
{
    return laden();
}

QFont MaterialIcons::schrift(double pixel)
{
    laden();
    QFont f(g_familie.isEmpty() ? QStringLiteral("Material Icons") : g_familie);
    f.setPixelSize(std::max(1, int(std::lround(pixel))));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool MaterialIcons::bekannt(const QString& name, double pixel)
{
    static QHash<QString, bool> schon;
    if (name.isEmpty() || !verfuegbar())
        return false;
    if (auto it = schon.constFind(name); it != schon.constEnd())
        return *it;
    // A known name shapes into a single ligature glyph, at any size.
    QTextLayout layout(name, schrift(pixel));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphen = 0;
    for (const QGlyphRun& lauf : layout.glyphRuns())
        glyphen += lauf.glyphIndexes().size();
    const bool ok = glyphen == 1;
    schon.insert(name, ok);
    return ok;
}

bool MaterialIcons::richtungsabhaengig(const QString& name)
{
    static const QStringList namen = {
        "arrow_back",       "arrow_forward",      "arrow_back_ios",     "arrow_forward_ios",  "arrow_back_ios_new",
        "arrow_left",       "arrow_right",        "arrow_right_alt",    "chevron_left",       "chevron_right",
        "navigate_before",  "navigate_next",      "keyboard_arrow_left", "keyboard_arrow_right", "first_page",
        "last_page",        "send",               "reply",              "reply_all",          "forward",
        "undo",             "redo",               "logout",             "login",              "exit_to_app",
        "open_in_new",      "launch",             "input",              "trending_flat",      "call_made",
        "call_received",    "call_missed",        "call_missed_outgoing", "east",             "west",
        "subdirectory_arrow_left", "subdirectory_arrow_right", "keyboard_backspace", "backspace", "label",
        "label_important",  "format_indent_increase", "format_indent_decrease", "list", "read_more",
        "queue_music",      "view_list",          "toc",                "short_text",         "notes",
        "chat_bubble",      "chat_bubble_outline", "comment",           "help",               "help_outline",
        "directions_walk",  "directions_run",     "directions_bike",    "directions_car",     "directions_bus",
        "accessible_forward", "mic_off",          "volume_up",          "volume_down",        "volume_mute",
        "volume_off"};
    static const QSet<QString> menge(namen.begin(), namen.end());
    return menge.contains(name);
}

void MaterialIcons::malen(QPainter& p, const QRectF& r, const QString& name, const QColor& farbe,
                          Qt::LayoutDirection richtung)
{
    const double groesse = std::min(r.width(), r.height());
    if (!bekannt(name, groesse))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (richtung == Qt::RightToLeft && richtungsabhaengig(name)) {
        p.translate(r.center().x(), 0);
        p.scale(-1, 1);
        p.translate(-r.center().x(), 0);
    }
    p.setFont(schrift(groesse));
    p.setPen(farbe);
    const QRectF box(r.center().x() - groesse / 2, r.center().y() - groesse / 2, groesse, groesse);
    p.drawText(box, Qt::AlignCenter, name);
    p.restore();
}

QIcon MaterialIcons::icon(const QString& name, FarbRolle farbe)
{
    return QIcon(new MaterialIconEngine(name, std::move(farbe)));
}

} // namespace norvana
