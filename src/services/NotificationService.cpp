#include "services/NotificationService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Toasts.h"
#include "utils/Fehler.h"
#include "utils/KonsolenZeile.h"
#include "utils/Textrichtung.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <QStringList>
#include <exception>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

void konsole(const QString& zeile)
{
    qDebug().noquote() << zeile;
}

} // namespace

std::unique_ptr<NotificationService> NotificationService::standard()
{
    return std::make_unique<NotificationService>();
}

NotificationService::NotificationService(Toasts* toasts, QObject* parent) : QObject(parent), m_toasts(toasts) {}

Toasts& NotificationService::toasts()
{
    return m_toasts ? *m_toasts : Plattform::hole<Toasts>();
}

QString NotificationService::appId()
{
    // "norvana-ev.de" -> "de.norvana-ev.mitglied"
    QStringList teile = QString::fromUtf8(build::webAdresse).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    std::reverse(teile.begin(), teile.end());
    teile << QStringLiteral("mitglied");
    return teile.join(QLatin1Char('.'));
}

QCoro::Task<> NotificationService::initialize()
{
    if (m_initialized)
        co_return;
    if (Plattform::name() == QLatin1String("windows"))
        konsole(QStringLiteral("[Notification] Windows: using notification-area toasts"));
    konsole(QStringLiteral("[Notification] Service initialized for ") + Plattform::name());
    m_initialized = true;
}

QString NotificationService::naechsterTag()
{
    const qint64 ms = Uhr::msSeitEpoch();
    if (ms == m_tagMs) {
        ++m_tagFolge;
    } else {
        m_tagMs = ms;
        m_tagFolge = 0;
    }
    QString tag = QStringLiteral("norvana_") + QString::number(ms);
    if (m_tagFolge > 0)
        tag += QLatin1Char('_') + QString::number(m_tagFolge);
    return tag;
}

namespace {
// One visible toast per conversation: the newest message replaces the last.
QString gespraechsGruppe(int conversationId)
{
    return QStringLiteral("chat_%1").arg(conversationId);
}

// One ringing call at a time: its notice is withdrawn once it no longer rings.
const QString anrufGruppe = QStringLiteral("anruf");
} // namespace

QString hinweisText(const QString& text, qsizetype maxZeichen)
{
    if (text.size() <= maxZeichen)
        return text;
    qsizetype n = maxZeichen;
    // Never keep half of a surrogate pair.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n) + QStringLiteral(" …");
}

QCoro::Task<> NotificationService::_zeigen(QString titel, QString text, QString gruppe)
{
    // Cut before anything waits: a burst of long messages must not pile up whole.
    text = hinweisText(text);
    if (!m_initialized) {
        auto einrichten = initialize();
        co_await einrichten;
    }
    try {
        toasts().zeigen(Toast{naechsterTag(), titel, text, QString(), gruppe}, appId());
    } catch (...) {
        konsole(QStringLiteral("[Notification] Windows error: ") + fehlerText(std::current_exception()));
    }
}

QCoro::Task<> NotificationService::show(QString body, QString title)
{
    return _zeigen(std::move(title), std::move(body));
}

QCoro::Task<> NotificationService::showChatMessage(int conversationId, QString message, QString senderName)
{
    return _zeigen(textrichtung::einfuegen(m_neueNachricht + QLatin1Char(' '), senderName), std::move(message),
                   gespraechsGruppe(conversationId));
}

QCoro::Task<> NotificationService::showUrgentMessage(int conversationId, QString message, QString senderName,
                                                     QString vollbildText)
{
    // Cut at once: the coroutine keeps its arguments while it waits.
    vollbildText = hinweisText(vollbildText);
    auto zeigen = _zeigen(textrichtung::einfuegen(QStringLiteral("🚨 ") + m_dringend + QStringLiteral(": "), senderName),
                          std::move(message), gespraechsGruppe(conversationId));
    co_await zeigen;
    konsole(konsolenZeile(QStringLiteral("[Notification] URGENT full-screen message shown: "), vollbildText));
}

QCoro::Task<> NotificationService::showIncomingCall(QString callerName, int)
{
    return _zeigen(m_anruf, textrichtung::einfuegen({}, callerName, QLatin1Char(' ') + m_ruftAn), anrufGruppe);
}

void NotificationService::anrufMeldungEntfernen()
{
    try {
        toasts().zurueckziehen(anrufGruppe);
    } catch (...) {
        konsole(QStringLiteral("[Notification] withdrawal failed: ") + fehlerText(std::current_exception()));
    }
}

QCoro::Task<> NotificationService::showTicketUpdate(QString message, int, QString title)
{
    return _zeigen(std::move(title), std::move(message));
}

QCoro::Task<> NotificationService::showTerminFrage(QString body, QString title)
{
    return _zeigen(std::move(title), std::move(body));
}

QCoro::Task<> NotificationService::showAnreise(QString body, QString title, bool)
{
    return _zeigen(std::move(title), std::move(body));
}

QCoro::Task<> NotificationService::showDatenPruefung(QString body, QString title)
{
    return _zeigen(std::move(title), std::move(body));
}

void NotificationService::updateTexts(QString callingYou, QString, QString, QString, QString, QString,
                                      QString incomingCall, QString newLoginDetected, QString newMessageFrom,
                                      QString, QString, QString urgentPrefix, QString)
{
    m_ruftAn = std::move(callingYou);
    m_anruf = std::move(incomingCall);
    m_neueAnmeldung = std::move(newLoginDetected);
    m_neueNachricht = std::move(newMessageFrom);
    m_dringend = std::move(urgentPrefix);
}

namespace {
// The desktop has no notice back end that could withdraw a toast of one kind.
QCoro::Task<> entfernen(bool eingerichtet, QString name)
{
    if (eingerichtet)
        konsole(QStringLiteral("[Notification] ") + name + QStringLiteral(": not available on the desktop"));
    co_return;
}
} // namespace

QCoro::Task<> NotificationService::datenPruefungEntfernen()
{
    return entfernen(m_initialized, QStringLiteral("datenPruefungEntfernen"));
}

QCoro::Task<> NotificationService::terminFrageEntfernen()
{
    return entfernen(m_initialized, QStringLiteral("terminFrageEntfernen"));
}

QCoro::Task<> NotificationService::anreiseMeldungEntfernen()
{
    return entfernen(m_initialized, QStringLiteral("anreiseMeldungEntfernen"));
}

QString benachrichtigungText(const Json& data, const QString& fallback)
{
    if (!data.is_object())
        return fallback;
    auto it = data.find("vorschau");
    if (it == data.end() || !it->is_string())
        return fallback;
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace norvana
