#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

// A confirmation link of the contact assistant that passed AnmeldungKontaktLink::lesen.
struct AnmeldungKontaktLinkCode
{
    QUrl uri; // rebuilt: https, the server's host and port, the path and "t" only
    QString token;
    std::optional<QString> kanal; // "email" or "telefon" when a usable code came along
    std::optional<QString> code;  // its six digits

    // Neither token nor code: the text goes into logs.
    QString alsText() const;
};

// Takes the confirmation links the server sends with its codes: hands them to
// the open confirmation screen, or else opens them in the browser, at most
// once per token within 30 s. Reached through Dienste::hole<AnmeldungKontaktLink>().
class AnmeldungKontaktLink
{
public:
    using Empfaenger = std::function<bool(const AnmeldungKontaktLinkCode&)>;
    using Oeffner = std::function<QCoro::Task<bool>(QUrl)>;

    static constexpr qint64 sperreMs = 30000;

    static std::unique_ptr<AnmeldungKontaktLink> standard();
    AnmeldungKontaktLink();

    static std::optional<AnmeldungKontaktLinkCode> lesen(const QUrl& uri);
    void aufnehmen(const QUrl& uri);
    QCoro::Task<> imBrowserOeffnen(AnmeldungKontaktLinkCode link);
    // Clears the receiver when it is the one registered under besitzer.
    void setzeEmpfaenger(const void* besitzer, Empfaenger empfaenger);
    void abmelden(const void* besitzer);
    bool hatEmpfaenger() const { return bool(m_empfaenger); }
    void setzeOeffner(Oeffner oeffner) { m_oeffner = std::move(oeffner); }

    static QCoro::Task<bool> _imBrowser(QUrl uri);

private:
    Empfaenger m_empfaenger;
    const void* m_besitzer = nullptr;
    Oeffner m_oeffner;
    std::optional<QString> m_letztesToken;
    std::optional<QDateTime> m_letzteOeffnung;
};

} // namespace norvana
