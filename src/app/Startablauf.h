#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace norvana {

// What the start-up sequence calls. standard() binds the real services; tests
// put recording fakes in.
struct StartDienste {
    std::function<void()> clipboardBindung;
    std::function<void()> diagnoseInit;
    std::function<void()> fehlerHandler;   // start-up log handler for framework errors
    std::function<void()> fehlerWaechter;  // the error guard, wrapping the handler above

    std::function<QCoro::Task<>()> audio;
    std::function<QCoro::Task<>()> sprache;
    std::function<QCoro::Task<>()> thema;
    std::function<QCoro::Task<>()> logger;
    std::function<QCoro::Task<>()> version;
    std::function<QCoro::Task<bool>()> api;
    std::function<QCoro::Task<>()> resilienz;
    std::function<QCoro::Task<>(QString version, QString deviceId, QString platform, QString os)> sicherheit;
    std::function<QCoro::Task<>()> energie;
    std::function<QCoro::Task<>(QString version, QString deviceId)> akku;
    std::function<QCoro::Task<>()> plattform;
    // Completes once the root view's first frame is on the screen (or after a bound, should none
    // paint): the device step's work starts then, so that its handshake does not share the main
    // thread with that frame.
    std::function<QCoro::Task<>()> erstesBild;

    std::function<void(std::optional<QString> mitgliedernummer, QString version)> startUpload;
    std::function<void(QUrl probe)> offlineStart;
    std::function<void()> kontaktLink;
    std::function<void()> runApp;
    std::function<QCoro::Task<>(QString version, QString deviceId)> startLogHochladen;
    std::function<QCoro::Task<>()> updatePruefen;

    std::function<QString()> appVersion;
    std::function<QString()> deviceId;  // "unknown" when the logger has none
    std::function<void(const QString&)> log;

    static StartDienste standard(std::function<void()> runApp);
};

// The eleven timed steps: name and budget, in order.
struct StartSchritt {
    QString name;
    std::chrono::seconds budget;
};
const std::vector<StartSchritt>& startSchritte();

// The start-up sequence of the entry point; completes once the root view runs
// and the two delayed jobs (+3 s upload, +10 s update check) are scheduled.
// The steps start in the table's order, each after the one before has ended,
// except that nothing waits for "ApiService.initialize": it needs the server
// and may take its whole budget, so the root view shows while it runs. That
// step starts (and its budget runs) in its place, its work once the root
// view's first frame is on the screen.
QCoro::Task<> startablauf(StartDienste d);

} // namespace norvana
