#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class Zeitgeber;

// One message waiting in the chat's send queue.
struct WartendeNachricht
{
    qint64 id = 0;
    qint64 gespraechId = 0;
    // Trimmed; may be empty when the message carries files.
    QString text;
    QDateTime faelligUm;
    QStringList dateien;

    // Whole seconds left, rounded up; 0 once due.
    int restSekunden() const;
    int restSekunden(const QDateTime& jetzt) const;
};

// The texts of waiting messages in the preferences ("chat_wartende_texte"),
// so that they survive the end of the program. A conversation without texts
// has no key; the entry goes when no conversation has any. Errors are swallowed.
class WarteSpeicher
{
public:
    // Stores the list; an empty list removes the conversation.
    static void setzen(qint64 gespraechId, const QStringList& texte);
    static void anhaengen(qint64 gespraechId, const QString& text);
    // The stored texts, which leave the store now.
    static QStringList holenUndLeeren(qint64 gespraechId);
    // Every stored text goes: they are the member's own words, kept in the clear,
    // and must not reach whoever signs in next.
    static void leeren();
};

// Holds every message 30 s before it is handed to the send action, so the
// member can take it back. Ticks once a second while anything waits (a
// plain timer: it runs in the background and is never stretched).
class SendeWarteschlange : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 verzoegerungMs = 30000;
    static constexpr qint64 taktMs = 1000;

    using Senden = std::function<QCoro::Task<>(WartendeNachricht)>;

    SendeWarteschlange(Senden senden, std::function<void()> geaendert, QObject* parent = nullptr);
    ~SendeWarteschlange() override;

    WartendeNachricht einreihen(QStringList dateien, qint64 gespraechId, QString text);
    // Nothing when it has already left.
    std::optional<WartendeNachricht> abbrechen(qint64 id);
    QList<WartendeNachricht> fuerGespraech(qint64 gespraechId) const;
    // The tick: hands every due message to the send action, side by side.
    void pruefen();
    // Sends everything that waits, one after another. Keeps running after
    // the queue is gone: it holds its own copies.
    QCoro::Task<> sofortSenden();
    // No more ticks; sofortSenden still works.
    void entsorgen();

    bool taktLaeuft() const;
    int anzahl() const { return static_cast<int>(m_nachrichten.size()); }

private:
    void taktStarten();
    void taktAnhalten();
    void merken(qint64 gespraechId);
    static QCoro::Task<> abschicken(Senden senden, WartendeNachricht nachricht);

    Senden m_senden;
    std::function<void()> m_geaendert;
    QList<WartendeNachricht> m_nachrichten;
    QSet<qint64> m_gemerkteGespraeche;
    std::unique_ptr<Zeitgeber> m_takt;
    qint64 m_naechsteId = 1;
    bool m_entsorgt = false;
};

} // namespace norvana
