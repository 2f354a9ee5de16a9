#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

class VoiceCallService;
enum class AppLebenszustand;

// Decides from the application's lifecycle when the native call card shows
// during a call (mobile builds). On the desktop nothing registers it for
// lifecycle changes: no card shows and anruffensterFragen stays false; the
// dashboard still sets its texts and listens.
class AnrufSystemkarte : public QObject
{
    Q_OBJECT
public:
    // dienst: the call service; null takes the registered one when needed.
    explicit AnrufSystemkarte(VoiceCallService* dienst = nullptr);
    static std::unique_ptr<AnrufSystemkarte> standard() { return std::make_unique<AnrufSystemkarte>(); }

    void texte(QString anrufLaeuft, QString auflegen, QString videoanrufLaeuft, QString bildWechseln);
    void didChangeAppLifecycleState(AppLebenszustand zustand);

    const QString& anrufLaeuft() const { return m_anrufLaeuft; }
    const QString& auflegen() const { return m_auflegen; }
    const QString& videoanrufLaeuft() const { return m_videoanrufLaeuft; }
    const QString& bildWechseln() const { return m_bildWechseln; }
    bool gezeigt() const { return m_gezeigt; }
    // True once the member should be asked for the call-window permission.
    bool anruffensterFragen() const { return m_anruffensterFragen; }

signals:
    void anruffensterFragenGeaendert(bool fragen);

private:
    VoiceCallService* dienst() const;
    void _pruefen();
    QCoro::Task<> _erlaubnisFragen();
    void _standSenden();
    qint64 _startzeitMs() const;

    VoiceCallService* m_dienst;
    bool m_imVordergrund = true;
    bool m_gezeigt = false;
    bool m_erlaubnisGefragt = false;
    bool m_anruffensterFragen = false;
    QString m_anrufLaeuft;
    QString m_auflegen;
    QString m_videoanrufLaeuft;
    QString m_bildWechseln;
    qint64 m_startMs = -1;
    int m_guete = -1;
    QString m_fernSpur;
    QString m_eigeneSpur;
};

} // namespace norvana
