#include "widgets/chat/ChatPendingAttachments.h"

#include "utils/StartFarben.h"

#include <QBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>

namespace norvana {

bool ChatPendingAttachments::_isImage(const QString& datei)
{
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    const QString ext = punkt < 0 ? QString() : datei.mid(punkt + 1).toLower();
    return ext == u"png" || ext == u"jpg" || ext == u"jpeg";
}

QString ChatPendingAttachments::dateiName(const QString& datei)
{
    const qsizetype i = qMax(datei.lastIndexOf(QLatin1Char('\\')), datei.lastIndexOf(QLatin1Char('/')));
    return datei.mid(i + 1);
}

ChatPendingAttachments::ChatPendingAttachments(QStringList files, std::function<void(const QString&)> onRemove,
                                               bool disabled, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chat-vorgemerkt"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    if (files.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    const StartFarben& f = StartFarben::von(this);
    auto* flaeche = new QScrollArea(this);
    flaeche->setFixedHeight(64 + 16);
    flaeche->setWidgetResizable(true);
    flaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->setStyleSheet(QStringLiteral("QScrollArea{border:1px solid %1;border-radius:12px;background:transparent;}")
                               .arg(f.cardBorder.name(QColor::HexArgb)));
    auto* innen = new QWidget;
    auto* z = new QHBoxLayout(innen);
    z->setContentsMargins(6, 6, 6, 6);
    z->setSpacing(8);
    for (const QString& datei : files) {
        auto* kachel = new QLabel(innen);
        kachel->setObjectName(QStringLiteral("chat-vorgemerkt-kachel"));
        if (_isImage(datei)) {
            kachel->setFixedSize(64, 64);
            QImageReader leser(datei);
            const QImage bild = leser.read();
            if (bild.isNull())
                kachel->setText(QStringLiteral("⊘"));
            else
                kachel->setPixmap(QPixmap::fromImage(bild.scaled(64, 64, Qt::KeepAspectRatioByExpanding).copy(0, 0, 64, 64)));
        } else {
            kachel->setFixedSize(150, 64);
            kachel->setWordWrap(true);
            kachel->setTextFormat(Qt::PlainText);
            kachel->setText(dateiName(datei));
            kachel->setProperty("dateiname", dateiName(datei));
        }
        kachel->setAlignment(Qt::AlignCenter);
        kachel->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;font-size:12px;").arg(f.tile.name(QColor::HexArgb)));
        if (!disabled) {
            auto* weg = new QToolButton(kachel);
            weg->setObjectName(QStringLiteral("chat-vorgemerkt-entfernen"));
            weg->setText(QStringLiteral("✕"));
            weg->setFixedSize(20, 20);
            weg->move(kachel->width() - 20, 0);
            weg->setStyleSheet(QStringLiteral("background:#b3261e;color:white;border-radius:10px;font-size:11px;"));
            connect(weg, &QToolButton::clicked, this, [onRemove, datei] {
                if (onRemove)
                    onRemove(datei);
            });
        }
        z->addWidget(kachel);
    }
    z->addStretch();
    flaeche->setWidget(innen);
    aussen->addWidget(flaeche);
}

} // namespace norvana
