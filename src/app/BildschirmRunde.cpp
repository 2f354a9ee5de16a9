#include "app/BildschirmRunde.h"

#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/chat/ChatService.h"
#include "toolkit/Navigator.h"
#include "widgets/chat/ChatNachrichtenListe.h"
#include "widgets/karte/TerminKarte.h"

#include <QApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace norvana {

namespace {

// VmRSS, VmHWM and VmRSS's parts (the heaps and other anonymous pages, pages of files, shared
// memory) of this process in kB, as /proc names them (Linux; zeros elsewhere).
QList<long> speicherKb()
{
    static const QByteArray felder[] = {"VmRSS:", "VmHWM:", "RssAnon:", "RssFile:", "RssShmem:"};
    QList<long> werte(std::size(felder), 0);
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return werte;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        for (size_t i = 0; i < std::size(felder); ++i)
            if (zeile.startsWith(felder[i]))
                werte[i] = zeile.mid(felder[i].size()).trimmed().split(' ').value(0).toLong();
    return werte;
}

void melden(const char* schritt)
{
    const QList<long> w = speicherKb();
    std::printf("bildschirm %s %ld %ld %ld %ld %ld\n", schritt, w[0], w[1], w[2], w[3], w[4]);
    std::fflush(stdout);
}

// Real time: the aid measures the running program, on no test clock.
QCoro::Task<> pause(int ms)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    auto ende = qCoro(&t, &QTimer::timeout);
    co_await ende;
}

// The first visible widget for which passt holds, within frist ms; null after it.
QCoro::Task<QWidget*> warten(std::function<bool(QWidget*)> passt, int frist = 20000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < frist) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && passt(w))
                co_return w;
        auto p = pause(100);
        co_await p;
    }
    co_return nullptr;
}

QCoro::Task<QWidget*> wartenAuf(QString name)
{
    auto t = warten([name](QWidget* w) { return w->objectName() == name; });
    co_return co_await t;
}

// A click at the control's centre, as the mouse gives it.
void antippen(QWidget* w)
{
    const QPointF mitte = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(mitte);
    QMouseEvent drueck(QEvent::MouseButtonPress, mitte, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QPointer<QWidget> noch(w);
    QApplication::sendEvent(w, &drueck);
    if (noch)
        QApplication::sendEvent(w, &los);
}

// The walk cannot go on: the program leaves its event loop with code 3.
void aufgeben(const char* warum)
{
    std::printf("bildschirme-fehler %s\n", warum);
    std::fflush(stdout);
    QCoreApplication::exit(3);
}

QCoro::Task<bool> tippen(QString name)
{
    auto t = wartenAuf(name);
    QWidget* w = co_await t;
    if (!w)
        co_return false;
    antippen(w);
    co_return true;
}

// Closes every route above the dashboard until none comes for ruhe ms (the pop-ups after
// sign-in come one after another).
QCoro::Task<> bisRuhe(int ruhe)
{
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < ruhe) {
        Navigator* n = Navigator::global();
        if (n && n->depth() > 1) {
            n->pop();
            still.restart();
        }
        auto p = pause(200);
        co_await p;
    }
}

// The start page after the sign-in, once it has calmed down; false (the round given up) without.
QCoro::Task<bool> startseiteAbwarten()
{
    auto angemeldet = warten([](QWidget* w) { return qobject_cast<MitgliedDashboard*>(w) != nullptr; }, 90000);
    if (!co_await angemeldet) {
        aufgeben("no dashboard");
        co_return false;
    }
    auto ruhe = bisRuhe(4000);
    co_await ruhe;
    melden("dashboard");
    co_return true;
}

// The chat by its control once the start page is quiet, given the time for its history and
// the live channel's join.
QCoro::Task<bool> chatOeffnen()
{
    auto ruhe = bisRuhe(1500);
    co_await ruhe;
    auto chat = tippen(QStringLiteral("start-ziel-chat"));
    if (!co_await chat) {
        aufgeben("no chat control");
        co_return false;
    }
    auto offen = wartenAuf(QStringLiteral("chat-fenster"));
    if (!co_await offen) {
        aufgeben("no chat window");
        co_return false;
    }
    auto p = pause(3000);
    co_await p;
    melden("chat-offen");
    co_return true;
}

QCoro::Task<> runde()
{
    auto startseite = startseiteAbwarten();
    if (!co_await startseite)
        co_return;

    auto chat = chatOeffnen();
    if (!co_await chat)
        co_return;
    Navigator::global()->pop();
    auto p2 = pause(1500);
    co_await p2;
    melden("chat-zu");

    auto ruheVorTermine = bisRuhe(1500);
    co_await ruheVorTermine;
    auto termine = tippen(QStringLiteral("start-ziel-termine"));
    if (!co_await termine)
        co_return aufgeben("no calendar control");
    auto karte = warten([](QWidget* w) { return qobject_cast<TerminKarte*>(w) != nullptr; });
    if (!co_await karte)
        co_return aufgeben("no map in the calendar");
    auto p3 = pause(4000);
    co_await p3;
    melden("kalender-offen");
    auto start = tippen(QStringLiteral("start-ziel-start"));
    if (!co_await start)
        co_return aufgeben("no start control");
    auto p4 = pause(1500);
    co_await p4;
    melden("kalender-zu");

    auto ruheVorProfil = bisRuhe(1500);
    co_await ruheVorProfil;
    auto profil = tippen(QStringLiteral("start-ziel-profil"));
    if (!co_await profil)
        co_return aufgeben("no profile control");
    auto p5 = pause(3000);
    co_await p5;
    if (Navigator::global()->depth() < 2)
        co_return aufgeben("no profile dialog");
    melden("profil-offen");
    Navigator::global()->pop();
    auto p6 = pause(1500);
    co_await p6;
    melden("profil-zu");

    auto ruheVorExtras = bisRuhe(1500);
    co_await ruheVorExtras;
    auto extras = tippen(QStringLiteral("start-aktion-sonderfunktionen"));
    if (!co_await extras)
        co_return aufgeben("no extras control");
    auto fotoWerkzeug = tippen(QStringLiteral("extras-foto-bearbeiten"));
    if (!co_await fotoWerkzeug)
        co_return aufgeben("no photo editor in the extras");
    auto einFoto = tippen(QStringLiteral("foto-auswahl-foto"));
    if (!co_await einFoto)
        co_return aufgeben("no single-photo choice");
    auto dialogDa = warten([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
    auto* dialog = qobject_cast<QFileDialog*>(co_await dialogDa);
    if (!dialog)
        co_return aufgeben("no file dialog");
    // Typed into its name field as a member does, and opened.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        co_return aufgeben("no name field in the file dialog");
    name->setText(qEnvironmentVariable("NORVANA_MESSPUNKT_FOTO"));
    // QFileDialog's own accept is protected.
    static_cast<QDialog*>(dialog)->accept();
    auto editor = wartenAuf(QStringLiteral("fotoedit-screen"));
    if (!co_await editor)
        co_return aufgeben("no photo editor");
    auto p7 = pause(4000);
    co_await p7;
    melden("fotoeditor-offen");
    // Its back button, in the editor's bar or, should the photo not have opened, the loading bar's.
    auto zurueckDa = warten([](QWidget* w) {
        // A question held back while the file dialog stood over the dashboard may come over
        // the editor: a member answers it first.
        Navigator* n = Navigator::global();
        if (n && n->current() && n->current()->objectName() != u"fotoedit-screen")
            n->pop();
        return w->objectName() == u"fotoedit-zurueck" || w->objectName() == u"fotoedit-laden-zurueck";
    });
    QWidget* zurueck = co_await zurueckDa;
    if (!zurueck)
        co_return aufgeben("no back button in the photo editor");
    if (zurueck->objectName() != u"fotoedit-zurueck")
        co_return aufgeben("the photo editor did not open the photo");
    antippen(zurueck);
    auto p8 = pause(2000);
    co_await p8;
    // Questions the pages held back come now; a member answers them.
    auto ruheDanach = bisRuhe(3000);
    co_await ruheDanach;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == u"fotoedit-screen")
            co_return aufgeben("the photo editor stayed open");
    melden("ende");
    QCoreApplication::quit();
}

// Key by key into the field, as the keyboard gives it.
void eintippen(QWidget* feld, const QString& text)
{
    feld->setFocus(Qt::OtherFocusReason);
    for (const QChar c : text) {
        QKeyEvent drueck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &drueck);
        QApplication::sendEvent(feld, &los);
    }
}

QCoro::Task<> getippt()
{
    const QString nummer = qEnvironmentVariable("NORVANA_MESSPUNKT_NUMMER", QStringLiteral("M10001"));
    auto anmelden = tippen(QStringLiteral("willkommen-anmelden"));
    if (!co_await anmelden)
        co_return aufgeben("no sign-in choice on the welcome screen");
    auto prefixDa = wartenAuf(QStringLiteral("login-prefix"));
    auto* prefix = qobject_cast<QLineEdit*>(co_await prefixDa);
    auto zifferDa = wartenAuf(QStringLiteral("login-ziffern"));
    QWidget* ziffern = co_await zifferDa;
    if (!prefix || !ziffern)
        co_return aufgeben("no number fields on the sign-in page");
    prefix->selectAll();
    eintippen(prefix, nummer.left(1));
    auto p1 = pause(300);
    co_await p1;
    eintippen(ziffern, nummer.mid(1));
    auto p2 = pause(500);
    co_await p2;
    auto senden = tippen(QStringLiteral("login-submit"));
    if (!co_await senden)
        co_return aufgeben("no submit on the sign-in page");
    auto startseite = startseiteAbwarten();
    co_await startseite;
}

QCoro::Task<> flutVorbereiten(bool mitChat)
{
    auto startseite = startseiteAbwarten();
    if (!co_await startseite)
        co_return;
    if (mitChat) {
        auto chat = chatOeffnen();
        if (!co_await chat)
            co_return;
    }
    // Once the channel has been quiet for a second: the live messages the program took and the
    // rows of the open chat's list.
    auto* ruhe = new QTimer(qApp);
    ruhe->setSingleShot(true);
    auto empfangen = std::make_shared<int>(0);
    QObject::connect(&Dienste::hole<ChatService>(), &ChatService::messageStream, ruhe, [ruhe, empfangen] {
        ++*empfangen;
        ruhe->start(1000);
    });
    QObject::connect(ruhe, &QTimer::timeout, qApp, [empfangen] {
        Navigator* n = Navigator::global();
        QWidget* vorn = n ? n->current() : nullptr;
        const QString oben = vorn ? vorn->objectName() : QString();
        // The window's painted list (it has no meta-object of its own); its plain one for a
        // window shown alone stays empty.
        int zeilen = -1;
        for (QWidget* w : vorn ? vorn->findChildren<QWidget*>(QStringLiteral("chat-nachrichten")) : QList<QWidget*>{})
            if (auto* liste = dynamic_cast<ChatNachrichtenListe*>(w); liste && liste->model())
                zeilen = liste->model()->rowCount();
        std::printf("flut-empfangen %d %d %s\n", *empfangen, zeilen, qPrintable(oben.isEmpty() ? u"-"_qs : oben));
        std::fflush(stdout);
    });
    std::printf("flut-bereit\n");
    std::fflush(stdout);
}

} // namespace

void BildschirmRunde::flutStarten(bool mitChat)
{
    QTimer::singleShot(0, qApp, [mitChat] {
        auto t = flutVorbereiten(mitChat);
        Q_UNUSED(t);
    });
}

void BildschirmRunde::getipptStarten()
{
    QTimer::singleShot(0, qApp, [] {
        auto t = getippt();
        Q_UNUSED(t);
    });
}

void BildschirmRunde::starten()
{
    QTimer::singleShot(0, qApp, [] {
        auto t = runde();
        Q_UNUSED(t);
    });
}

} // namespace norvana
