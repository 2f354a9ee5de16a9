#include "toolkit/AppTheme.h"

#include <QSet>

namespace norvana {

AppTheme AppTheme::_build(Brightness b, const AppColors& farben)
{
    AppTheme t;
    t.m_brightness = b;
    t.m_farben = &farben;
    t.m_schema = FarbSchema::ausSaat(QColor::fromRgba(seed), b);
    t.m_schema.surface = farben.surface;
    t.m_schema.error = farben.error;
    t.m_schema.outline = farben.border;
    t.m_snackHintergrund = QColor::fromRgba(b == Brightness::dark ? 0xFF2C2C2C : 0xFF323232);
    return t;
}

const AppTheme& AppTheme::light()
{
    static const AppTheme t = _build(Brightness::light, AppColors::light());
    return t;
}

const AppTheme& AppTheme::dark()
{
    static const AppTheme t = _build(Brightness::dark, AppColors::dark());
    return t;
}

SystemUiOverlayStyle AppTheme::overlayStyleFor(Brightness b)
{
    SystemUiOverlayStyle s;
    s.statusBarColor = Qt::transparent;
    if (b == Brightness::dark) {
        s.statusBarBrightness = Brightness::dark;
        s.statusBarIconBrightness = Brightness::light;
        s.systemNavigationBarColor = QColor::fromRgba(0xFF14171E);
        s.systemNavigationBarIconBrightness = Brightness::light;
    } else {
        s.statusBarBrightness = Brightness::light;
        s.statusBarIconBrightness = Brightness::dark;
        s.systemNavigationBarColor = Qt::white;
        s.systemNavigationBarIconBrightness = Brightness::dark;
    }
    return s;
}

QStringList AppTheme::fontFamilies()
{
    // After the Latin faces, one for Arabic where the system has it; DejaVu Sans has both.
    return {QStringLiteral("Roboto"), QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), arabicFontFamily(),
            QStringLiteral("DejaVu Sans")};
}

QString AppTheme::arabicFontFamily()
{
    return QStringLiteral("Noto Sans Arabic");
}

QStringList AppTheme::installedFontFamilies(const QStringList& installiert)
{
    QSet<QString> da;
    for (const QString& f : installiert) {
        // "Roboto [Google]" is Roboto.
        const qsizetype giesserei = f.endsWith(QLatin1Char(']')) ? f.lastIndexOf(QStringLiteral(" [")) : -1;
        da.insert((giesserei > 0 ? f.left(giesserei) : f).toCaseFolded());
    }
    auto vorhanden = [&da](const QString& f) { return da.contains(f.toCaseFolded()); };
    const QStringList alle = fontFamilies();
    const QString arabisch = arabicFontFamily();
    QStringList aus;
    for (const QString& f : alle)
        if (f != arabisch && vorhanden(f)) {
            aus << f;
            break;
        }
    if (aus.isEmpty())
        return alle;
    if (vorhanden(arabisch))
        aus << arabisch;
    return aus;
}

QPalette AppTheme::palette() const
{
    const AppColors& f = colors();
    const FarbSchema& s = m_schema;
    QPalette p;
    auto alle = [&p](QPalette::ColorRole r, const QColor& c) { p.setColor(QPalette::All, r, c); };
    alle(QPalette::Window, f.background);
    alle(QPalette::WindowText, f.textPrimary);
    alle(QPalette::Base, f.inputFill);
    alle(QPalette::AlternateBase, f.surfaceVariant);
    alle(QPalette::Text, f.textPrimary);
    alle(QPalette::Button, f.surface);
    alle(QPalette::ButtonText, f.textPrimary);
    alle(QPalette::BrightText, Qt::white);
    alle(QPalette::ToolTipBase, s.inverseSurface);
    alle(QPalette::ToolTipText, s.onInverseSurface);
    alle(QPalette::PlaceholderText, f.textHint);
    alle(QPalette::Link, isDark() ? f.primary : f.primaryStrong);
    alle(QPalette::LinkVisited, isDark() ? f.primary : f.primaryStrong);
    QColor markierung = s.primary;
    markierung.setAlpha(isDark() ? 0x66 : 0x40);
    alle(QPalette::Highlight, markierung);
    alle(QPalette::HighlightedText, f.textPrimary);
    alle(QPalette::Light, f.surface.lighter(110));
    alle(QPalette::Midlight, f.borderSubtle);
    alle(QPalette::Mid, f.border);
    alle(QPalette::Dark, f.border.darker(130));
    alle(QPalette::Shadow, f.shadow);
    for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, r, f.textDisabled);
    return p;
}

} // namespace norvana
