#include "widgets/chat/ChatAnhangZeile.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Thema.h"
#include "utils/StartFarben.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace norvana {

qint64 chatAnhangGroesse(const Json& anhang)
{
    const Json* f = json::feld(anhang, "size");
    if (!f)
        return 0;
    if (f->is_number_integer())
        return f->get<qint64>();
    if (f->is_number())
        return qint64(f->get<double>());
    if (f->is_string()) {
        bool ok = false;
        const qint64 n = json::q(f->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

QString groesseText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

QString chatAnhangArt(const Json& anhang)
{
    const QString ext = json::text(anhang, "extension").value_or(QString()).toLower();
    if (ext == u"pdf")
        return QStringLiteral("pdf");
    if (ext == u"png" || ext == u"jpg" || ext == u"jpeg")
        return QStringLiteral("bild");
    return QStringLiteral("datei");
}

ChatAnhangZeile::ChatAnhangZeile(Json anhang, bool eigene, std::function<void()> onOeffnen,
                                 std::function<void()> onSpeichern, bool speichertGerade,
                                 std::optional<QString> gespeichertUnter, QWidget* parent)
    : QWidget(parent), m_onOeffnen(std::move(onOeffnen))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const StartFarben& f = StartFarben::von(this);
    setObjectName(QStringLiteral("chat-anhang"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    const QString vorder = eigene ? QStringLiteral("#ffffff") : QStringLiteral("#667eea");
    setStyleSheet(QStringLiteral("#chat-anhang{background:%1;border-radius:10px;}")
                      .arg(eigene ? QStringLiteral("rgba(255,255,255,51)") : f.tile.name(QColor::HexArgb)));
    auto* z = new QHBoxLayout(this);
    z->setContentsMargins(8, 6, 6, 6);
    z->setSpacing(8);
    const QString art = chatAnhangArt(anhang);
    auto* icon = new QLabel(art == u"pdf" ? QStringLiteral("PDF") : art == u"bild" ? QStringLiteral("▣") : QStringLiteral("📎"), this);
    icon->setObjectName(QStringLiteral("chat-anhang-") + art);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(36, 36);
    icon->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:8px;font-weight:bold;font-size:12px;")
                            .arg(eigene ? QStringLiteral("rgba(255,255,255,77)") : QStringLiteral("rgba(102,126,234,26)"), vorder));
    z->addWidget(icon);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(0);
    auto* name = new QLabel(json::text(anhang, "filename").value_or(l.file()), this);
    name->setObjectName(QStringLiteral("chat-anhang-name"));
    name->setTextFormat(Qt::PlainText);
    name->setMaximumWidth(220);
    name->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:500;").arg(eigene ? vorder : f.text.name()));
    auto* groesse = new QLabel(groesseText(chatAnhangGroesse(anhang)), this);
    groesse->setObjectName(QStringLiteral("chat-anhang-groesse"));
    groesse->setStyleSheet(QStringLiteral("color:%1;font-size:12px;")
                               .arg(eigene ? QStringLiteral("rgba(255,255,255,179)") : f.textMuted.name()));
    texte->addWidget(name);
    texte->addWidget(groesse);
    z->addLayout(texte);
    auto* speichern = new QToolButton(this);
    speichern->setObjectName(QStringLiteral("chat-anhang-speichern"));
    speichern->setAutoRaise(true);
    speichern->setStyleSheet(QStringLiteral("color:%1;font-size:18px;").arg(vorder));
    if (speichertGerade) {
        speichern->setText(QStringLiteral("…"));
        speichern->setToolTip(l.downloading());
    } else if (gespeichertUnter) {
        speichern->setText(QStringLiteral("✓"));
        speichern->setToolTip(l.savedFilename(*gespeichertUnter));
    } else {
        speichern->setText(QStringLiteral("⤓"));
        speichern->setToolTip(l.downloadTooltip());
    }
    connect(speichern, &QToolButton::clicked, this, [s = std::move(onSpeichern)] {
        if (s)
            s();
    });
    z->addWidget(speichern);
}

void ChatAnhangZeile::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onOeffnen)
        m_onOeffnen();
    QWidget::mouseReleaseEvent(e);
}

} // namespace norvana
