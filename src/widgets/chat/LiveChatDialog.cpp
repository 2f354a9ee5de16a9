#include "widgets/chat/LiveChatDialog.h"

#include "models/chat/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "toolkit/SnackBar.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColors.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/FileViewer.h"
#include "widgets/chat/EmotionPicker.h"

#include "l10n/AppLocalizations.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace norvana {

LiveChatDialog::LiveChatDialog(MitgliedSitzung* sitzung, QWidget* parent)
    : QWidget(parent), m_s(new ChatSteuerung(sitzung, this))
{
    auto* spalte = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("chat-status"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("chat-nachrichten"));
    m_warteListe = new QListWidget(this);
    m_warteListe->setObjectName(QStringLiteral("chat-wartende"));
    m_eingabe = new QPlainTextEdit(this);
    m_eingabe->setObjectName(QStringLiteral("chat-eingabe"));
    m_senden = new QPushButton(QStringLiteral(">"), this);
    m_senden->setObjectName(QStringLiteral("chat-senden"));
    connect(m_senden, &QPushButton::clicked, this, [this] { sendMessage(); });
    connect(m_warteListe, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const qint64 id = item->data(Qt::UserRole).toLongLong();
        for (const WartendeNachricht& n : wartende())
            if (n.id == id)
                wartendeAbbrechen(n);
    });
    spalte->addWidget(m_status);
    spalte->addWidget(m_liste, 1);
    spalte->addWidget(m_warteListe);
    spalte->addWidget(m_eingabe);
    spalte->addWidget(m_senden);
    connect(m_eingabe, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_eingabeSetzen)
            m_s->eingabeGeaendert(m_eingabe->toPlainText());
    });

    connect(m_s, &ChatSteuerung::geaendert, this, &LiveChatDialog::aktualisieren);
    connect(m_s, &ChatSteuerung::gestartet, this, &LiveChatDialog::gestartet);
    connect(m_s, &ChatSteuerung::videoAnrufZeigen, this, &LiveChatDialog::videoAnrufZeigen);
    connect(m_s, &ChatSteuerung::fehler, this, &LiveChatDialog::_showError);
    connect(m_s, &ChatSteuerung::hinweis, this, &LiveChatDialog::_hinweis);
    connect(m_s, &ChatSteuerung::speichernAnbieten, this, &LiveChatDialog::_speichernAnbieten);
    connect(m_s, &ChatSteuerung::ansage, this, &LiveChatDialog::_ansage);
    connect(m_s, &ChatSteuerung::eingabeGesetzt, this, &LiveChatDialog::_eingabeGesetzt);
    connect(m_s, &ChatSteuerung::scrollenZumEnde, this, [this] {
        QPointer<QListWidget> liste(m_liste);
        Zeitgeber::einmal(this, 0, [liste] {
            if (liste)
                liste->scrollToBottom();
        });
    });
    connect(m_s, &ChatSteuerung::schliessenAngefragt, this, [this] { close(); });
    QPointer<LiveChatDialog> self(this);
    m_s->dateiOeffnen = [self](QString pfad, QString name) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto oeffnen = Dienste::hole<FileViewer>().open(self, pfad, name);
        co_await oeffnen;
    };
    m_s->dateiwahl = []() -> Dateiwahl& { return Plattform::hole<Dateiwahl>(); };
    m_s->starten();
}

LiveChatDialog::~LiveChatDialog() = default;

int LiveChatDialog::cursorPosition() const
{
    return m_eingabe->textCursor().position();
}

void LiveChatDialog::_eingabeGesetzt(const QString& text)
{
    // Text put back by the window is not the member typing.
    m_eingabeSetzen = true;
    m_eingabe->setPlainText(text);
    m_eingabeSetzen = false;
    QTextCursor c = m_eingabe->textCursor();
    c.movePosition(QTextCursor::End);
    m_eingabe->setTextCursor(c);
}

void LiveChatDialog::_showError(const QString& text)
{
    const bool mikrofon = text.contains(QStringLiteral("NO_MICROPHONE")) || text.contains(QStringLiteral("Mikrofon"))
                          || text.contains(QStringLiteral("Microphone")) || text.contains(QStringLiteral("mikrofon"))
                          || text.contains(QStringLiteral("microphone"));
    SnackBar bar;
    bar.text = text;
    bar.hintergrund = &AppColors::error;
    bar.textFarbe = QColor(Qt::white);
    bar.icon = mikrofon ? QStringLiteral("mic_off") : QStringLiteral("error_outline");
    bar.iconFarbe = QColor(Qt::white);
    bar.schluessel = QStringLiteral("chat-fehler");
    if (mikrofon) {
        bar.dauerMs = 15000;
        bar.aktionText = QStringLiteral("OK");
        bar.aktion = [] {};
        bar.aktionFarbe = QColor(Qt::white);
        bar.bleibt = true;
    } else {
        bar.dauerMs = 4000;
    }
    SnackBarHost::zeigen(this, std::move(bar));
}

void LiveChatDialog::_hinweis(const QString& text, int dauerMs, bool info)
{
    if (!info) {
        SnackBarHost::zeigen(this, {.text = text, .dauerMs = dauerMs});
        return;
    }
    SnackBar bar;
    bar.text = text;
    bar.hintergrund = &AppColors::info;
    bar.textFarbe = QColor(Qt::white);
    bar.dauerMs = dauerMs;
    bar.schluessel = QStringLiteral("chat-hinweis");
    SnackBarHost::zeigen(this, std::move(bar));
}

void LiveChatDialog::_speichernAnbieten(const ChatAnhangDaten& anhang, const QString& dateiname)
{
    const AppLocalizations* l10n = AppLocalizations::of(this);
    if (!l10n)
        return;
    QPointer<ChatSteuerung> s(m_s);
    SnackBar bar;
    bar.text = dateiname;
    bar.schluessel = QStringLiteral("chat-anhang-speichern");
    bar.aktionText = l10n->save();
    bar.aktion = [s, anhang] {
        if (s)
            s->saveAttachment(anhang);
    };
    SnackBarHost::zeigen(this, std::move(bar));
}

void LiveChatDialog::_ansage(const QString& text)
{
    // Screen readers read the alert's name.
    m_liste->setAccessibleDescription(text);
    QAccessibleEvent ansage(m_liste, QAccessible::Alert);
    QAccessible::updateAccessibility(&ansage);
    QAccessibleEvent name(m_liste, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&name);
}

QCoro::Task<> LiveChatDialog::openReactionPicker(int zeile, std::optional<MessageEmotion> aktuell)
{
    if (zeile < 0 || zeile >= messages().size())
        co_return;
    QPointer<LiveChatDialog> self(this);
    const quint64 schluessel = messages()[zeile].schluessel;
    auto waehlen = showEmotionPicker(this, m_reactionAnchor, aktuell);
    const std::optional<EmotionPick> pick = co_await waehlen;
    if (!pick || !self)
        co_return;
    auto setzen = m_s->reaktionSetzen(schluessel, pick->emotion);
    co_await setzen;
}

void LiveChatDialog::aktualisieren()
{
    QString status;
    if (isLoading())
        status = QStringLiteral("…");
    else if (typingUser())
        status = *typingUser() + QStringLiteral(" …");
    else
        status = isConnected() ? QStringLiteral("online") : QStringLiteral("offline");
    m_status->setText(status);
    // The plain view is for a window shown alone; ChatFenster keeps it hidden.
    if (isVisible()) {
        m_liste->clear();
        for (const ChatZeile& z : messages())
            m_liste->addItem(z.senderName.value_or(QString()) + QStringLiteral(": ") + z.message.value_or(QString()));
        m_warteListe->clear();
        const QDateTime jetzt = Uhr::jetzt();
        for (const WartendeNachricht& n : wartende()) {
            auto* item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(n.text).arg(n.restSekunden(jetzt)),
                                             m_warteListe);
            item->setData(Qt::UserRole, n.id);
        }
        m_warteListe->setVisible(m_warteListe->count() > 0);
    }
    m_senden->setEnabled(conversationId().has_value() && !isSending());
    emit geaendert();
}

} // namespace norvana
