#include "widgets/chat/ChatEingabe.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "utils/StartFarben.h"
#include "widgets/chat/ChatPendingAttachments.h"
#include "widgets/chat/ChatSchnellantwortenMitglied.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <memory>

namespace norvana {

ChatGrossKnopf::ChatGrossKnopf(QString glyphe, const QString& label, QWidget* parent)
    : ChatKastenTaste({}, parent), m_glyphe(std::move(glyphe))
{
    setToolTip(label);
    setAccessibleName(label);
    setFixedHeight(56);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

void ChatGrossKnopf::setzen(std::function<void()> onPressed, bool primaer, bool beschaeftigt)
{
    m_onPressed = std::move(onPressed);
    m_beschaeftigt = beschaeftigt;
    const bool an = bool(m_onPressed);
    setEnabled(an);
    const StartFarben& f = StartFarben::von(this);
    setText(beschaeftigt ? QStringLiteral("…") : QString());
    const QColor iconFarbe = primaer ? f.onAccent : an ? f.accent : f.textMuted;
    setIcon(beschaeftigt ? QIcon() : MaterialIcons::icon(m_glyphe, iconFarbe));
    setIconSize(QSize(28, 28));
    const QColor grau = f.neutralBorder;
    if (primaer)
        setAussehen({{an || beschaeftigt ? f.accent : grau, {}, 0, 16}, {}, f.onAccent, 24});
    else
        setAussehen({{f.card, an ? f.accent : grau, 2, 16}, {}, an ? f.accent : f.textMuted, 24});
}

PasteImageDetector::PasteImageDetector(std::function<void()> onPaste, QWidget* child)
    : QObject(child), m_onPaste(std::move(onPaste))
{
    child->installEventFilter(this);
}

bool PasteImageDetector::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_V && (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && m_onPaste)
            m_onPaste();
    }
    return QObject::eventFilter(o, e);
}

namespace {

// The one-line field: the card's ground in a rounded border, large text; it follows the theme.
class ChatFeld : public QLineEdit
{
public:
    explicit ChatFeld(QWidget* parent) : QLineEdit(parent)
    {
        // The style leaves the box to the field.
        setProperty("feld", QStringLiteral("innen"));
        setTextMargins(14, 2, 14, 2);
        farbenSetzen();
        connect(&Thema::instanz(), &Thema::geaendert, this, &ChatFeld::farbenSetzen);
        connect(this, &QLineEdit::textChanged, this, &ChatFeld::richtungSetzen);
    }

protected:
    bool event(QEvent* e) override
    {
        const bool r = QLineEdit::event(e);
        // The style measures a field without a box of its own as its text alone (38 inside the
        // border) and gives it its own text size, at each polish.
        if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange) {
            setMinimumHeight(38 + 2 * 2);
            chatSchrift(this, 18);
        }
        return r;
    }

    void paintEvent(QPaintEvent* e) override
    {
        {
            const StartFarben& f = StartFarben::von(this);
            QPainter p(this);
            ChatKasten{f.card, f.cardBorder, 2, 14}.malen(&p, rect());
        }
        QLineEdit::paintEvent(e);
    }

private:
    // What the member writes runs in the direction of its first letter, digits alone (a phone
    // number) left to right, so that "+49 151 1234567" is not shown turned in a right-to-left
    // window; an empty field follows the window.
    void richtungSetzen(const QString& text)
    {
        if (text.isEmpty()) {
            unsetLayoutDirection();
            return;
        }
        const Qt::LayoutDirection richtung = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        if (richtung != layoutDirection())
            setLayoutDirection(richtung);
    }

    void farbenSetzen()
    {
        chatSchrift(this, 0, {}, StartFarben::von(this).text);
        update();
    }
};

// A part may be rebuilt from inside its own click: it leaves after the event.
void weg(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

} // namespace

bool ChatEingabe::offlineHinweisNoetig(const Zustand& z)
{
    return z.connectionType == u"none" || (z.networkQuality == u"offline" && !z.isConnected && !z.isLoading);
}

ChatEingabe::ChatEingabe(Aktionen aktionen, QWidget* parent) : QWidget(parent), m_aktionen(std::move(aktionen))
{
    setObjectName(QStringLiteral("chat-eingabebereich"));
    const AppLocalizations& l = AppLocalizations::get(this);
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(12, 8, 12, 12);
    m_spalte->setSpacing(8);
    m_feld = new ChatFeld(this);
    m_feld->setObjectName(QStringLiteral("chat-eingabe"));
    // Tab reaches the field as a click does.
    m_feld->setFocusPolicy(Qt::StrongFocus);
    m_feld->setMinimumHeight(52);
    new PasteImageDetector([this] {
        if (m_aktionen.einfuegenAusZwischenablage)
            m_aktionen.einfuegenAusZwischenablage();
    }, m_feld);
    // The field keeps at most maxLength characters: a paste cut there says so. The field
    // rejects before it reports the new text, so a longer text than the last one reported
    // means part of this insert was taken and the rest dropped (a key at the limit takes none).
    auto gemeldet = std::make_shared<qsizetype>(0);
    connect(m_feld, &QLineEdit::inputRejected, this, [this, gemeldet] {
        if (m_feld->text().size() > *gemeldet)
            SnackBarHost::zeigen(this, {.text = AppLocalizations::get(this).chatEinfuegenGekuerzt()});
    });
    connect(m_feld, &QLineEdit::textChanged, this, [this, gemeldet](const QString& t) {
        *gemeldet = t.size();
        if (m_aktionen.eingabeGeaendert)
            m_aktionen.eingabeGeaendert(t);
    });
    // Enter queues a message also while the send button is busy.
    connect(m_feld, &QLineEdit::returnPressed, this, [this] {
        if (m_aktionen.senden)
            m_aktionen.senden();
    });
    m_spalte->addWidget(m_feld);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(12);
    m_dokumente = new ChatGrossKnopf(QStringLiteral("description"), l.tabDocuments(), this);
    m_dokumente->setObjectName(QStringLiteral("chat-dokumente"));
    m_senden = new ChatGrossKnopf(QStringLiteral("send"), l.chatSenden(), this);
    m_senden->setObjectName(QStringLiteral("chat-senden"));
    knoepfe->addWidget(m_dokumente, 1);
    knoepfe->addWidget(m_senden, 1);
    m_spalte->addLayout(knoepfe);
    // The member types at once when the chat opens (the field takes the focus once it is
    // enabled), and the next message goes where this one was.
    Tastatur::alsErsterFokus(m_feld);
    connect(m_senden, &QAbstractButton::clicked, m_feld, [this] {
        if (m_feld->isEnabled())
            m_feld->setFocus(Qt::OtherFocusReason);
    });
    setzen(m_zustand);
}

void ChatEingabe::setzen(const Zustand& z)
{
    m_zustand = z;
    const AppLocalizations& l = AppLocalizations::get(this);
    // Every state, also the one a language switch sets, names the field in the language now set.
    m_feld->setAccessibleName(l.typeMessage());
    m_feld->setPlaceholderText(l.typeMessage());
    const bool beschaeftigt = z.isUploading || z.isLoading;

    weg(m_vorgemerkt);
    m_vorgemerkt = new ChatPendingAttachments(z.pendingFiles, m_aktionen.dateiEntfernen, z.isUploading, this);
    m_spalte->insertWidget(0, m_vorgemerkt);

    weg(m_hinweis);
    m_hinweis = nullptr;
    if (offlineHinweisNoetig(z)) {
        const StartFarben& f = StartFarben::von(this);
        auto* h = new ChatKastenZeile({f.warnFill, f.warnBorder, 1, 10}, {12, 8, 12, 8}, this);
        h->setText(QStringLiteral("⚠  ") + l.chatKeineVerbindung());
        h->setObjectName(QStringLiteral("chat-offline-hinweis"));
        h->setWordWrap(true);
        chatSchrift(h, 15, {}, f.warnText);
        m_hinweis = h;
        m_spalte->insertWidget(1, h);
    }

    weg(m_schnell);
    m_schnell = new ChatSchnellantwortenMitglied(m_feld, !z.isLoading && !z.isUploading, m_aktionen.eingabeGeaendert, this);
    m_spalte->insertWidget(m_spalte->indexOf(m_feld), m_schnell);

    m_feld->setEnabled(!z.isLoading);
    m_dokumente->setzen(beschaeftigt ? std::function<void()>() : m_aktionen.dateienWaehlen, false, false);
    m_senden->setzen(z.isSending || z.isUploading ? std::function<void()>() : m_aktionen.senden, true,
                     z.isSending || z.isUploading);
}

} // namespace norvana
