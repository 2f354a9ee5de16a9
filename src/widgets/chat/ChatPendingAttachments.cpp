#include "widgets/chat/ChatPendingAttachments.h"

#include "utils/StartFarben.h"
#include "widgets/chat/ChatKasten.h"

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
    // The tiles scroll inside a rounded border.
    auto* rahmen = new ChatKastenFlaeche({{}, f.cardBorder, 1, 12}, this);
    rahmen->setFixedHeight(64 + 16);
    auto* rahmenLage = new QVBoxLayout(rahmen);
    rahmenLage->setContentsMargins(1, 1, 1, 1);
    auto* flaeche = new QScrollArea(rahmen);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    flaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rahmenLage->addWidget(flaeche);
    auto* innen = new QWidget;
    auto* z = new QHBoxLayout(innen);
    z->setContentsMargins(6, 6, 6, 6);
    z->setSpacing(8);
    for (const QString& datei : files) {
        auto* kachel = new ChatKastenZeile({f.tile, {}, 0, 10}, {}, innen);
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
        chatSchrift(kachel, 12);
        if (!disabled) {
            auto* weg = new ChatKastenKnopf({QColor(0xb3, 0x26, 0x1e), {}, 0, 10}, Qt::white, 11, kachel);
            weg->setObjectName(QStringLiteral("chat-vorgemerkt-entfernen"));
            weg->setText(QStringLiteral("✕"));
            weg->setFixedSize(20, 20);
            weg->move(kachel->width() - 20, 0);
            connect(weg, &QToolButton::clicked, this, [onRemove, datei] {
                if (onRemove)
                    onRemove(datei);
            });
        }
        z->addWidget(kachel);
    }
    z->addStretch();
    flaeche->setWidget(innen);
    aussen->addWidget(rahmen);
}

} // namespace norvana
