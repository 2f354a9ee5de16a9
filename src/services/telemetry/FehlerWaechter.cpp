#include "services/telemetry/FehlerWaechter.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/platform/FehlendesPlugin.h"
#include "services/platform/PlattformFehler.h"
#include "services/update/UpdateService.h"
#include "utils/Fehler.h"
#include "utils/FehlerText.h"
#include "utils/Stapel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QThread>
#include <cstdlib>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define NORVANA_CXXABI 1
#endif

namespace norvana {

namespace {

constexpr int kStapelZeilen = 40;
constexpr int kNativeZeilen = 30;
constexpr int kBudgetProMinute = 60;
constexpr int kMerkmaleHoechstens = 1000;

// ECMAScript's \s (PCRE2's is ASCII-only).
const QString& weiss()
{
    static const QString w = QStringLiteral(
        R"([\t\n\x{0B}\f\r \x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF}])");
    return w;
}

// A hook that reports must not report what its own report raises.
thread_local bool t_imBericht = false;

struct BerichtSperre {
    bool vorher = t_imBericht;
    BerichtSperre() { t_imBericht = true; }
    ~BerichtSperre() { t_imBericht = vorher; }
};

bool aufHauptfaden()
{
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

QString entwirrt(const char* name)
{
#ifdef NORVANA_CXXABI
    int status = 0;
    char* klar = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && klar) {
        QString s = QString::fromLatin1(klar);
        std::free(klar);
        return s;
    }
    std::free(klar);
#endif
    return QString::fromLatin1(name);
}

// The run-time type's name of whatever was thrown.
QString typName(std::exception_ptr e)
{
    if (!e)
        return QStringLiteral("null");
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return entwirrt(typeid(x).name());
    } catch (...) {
#if defined(NORVANA_CXXABI) && defined(__GLIBCXX__)
        if (const std::type_info* t = abi::__cxa_current_exception_type())
            return entwirrt(t->name());
#endif
    }
    return QStringLiteral("unknown");
}

QString ohneEndLeerraum(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

QString ohneAnfangLeerraum(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

// "/home/anna/bin/norvana_mitglieder(norvana::X::y()+0x1d) [0x55…]": the
// module keeps only its file name, so the line names no folder.
QString kurzesModul(const QString& zeile)
{
    static const QRegularExpression re(QStringLiteral(R"(^([^\s(]*[/\\])(?=[^/\\\s(]*\())"));
    const auto m = re.match(zeile);
    if (!m.hasMatch())
        return zeile;
    return zeile.mid(m.capturedEnd(1));
}

// A frame of the app's own code, not of the guard, the dispatch or the
// error's own constructors.
bool eigenerRahmen(const QString& zeile, const QString& typ)
{
    static const QLatin1String innen[] = {
        QLatin1String("norvana::FehlerWaechter::"), QLatin1String("norvana::FrameworkFehler::"),
        QLatin1String("norvana::Anwendung::notify"), QLatin1String("norvana::aktuellerStapel"),
        QLatin1String("norvana::Fehler::Fehler"),
    };
    if (!zeile.contains(QLatin1String("norvana::")))
        return false;
    for (const auto& i : innen)
        if (zeile.contains(i))
            return false;
    return !typ.startsWith(QLatin1String("norvana::")) || !zeile.contains(typ + QStringLiteral("::"));
}

// Frames of a Qt message start inside the message machinery; the caller
// comes after the last of them.
QStringList ohneMeldungsrahmen(QStringList stapel)
{
    qsizetype letzter = -1;
    for (qsizetype i = 0; i < stapel.size(); ++i) {
        const QString& z = stapel.at(i);
        if (z.contains(QLatin1String("QMessageLogger")) || z.contains(QLatin1String("qt_message"))
            || z.contains(QLatin1String("norvana::FehlerWaechter::")))
            letzter = i;
    }
    return letzter < 0 ? stapel : stapel.mid(letzter + 1);
}

bool meldeStufe(qint64 n)
{
    return n == 1 || n == 10 || n == 100 || n == 1000 || n % 10000 == 0;
}

qint64 abgerundet(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

void FehlerWaechter::einrichten(QString engine, bool hochladen)
{
    s_engine = std::move(engine);
    if (hochladen) {
        auto fassung = _fassung();
        Dienste::hole<LoggerService>().nurFehlerHochladen(std::move(fassung));
    }
    if (s_installiert)
        return;
    s_installiert = true;

    const FrameworkFehler::Handler vorher = FrameworkFehler::aktuell();
    FrameworkFehler::setzen([vorher](const FrameworkFehlerBericht& b) { rahmenFehler(b, vorher); });
    s_vorherQt = qInstallMessageHandler(&FehlerWaechter::qtMeldung);
    s_vorherEnde = std::set_terminate(&FehlerWaechter::beendet);
}

void FehlerWaechter::zuruecksetzen()
{
    s_gesehen.clear();
    s_minute = -1;
    s_berichteInMinute = 0;
}

void FehlerWaechter::rahmenFehler(const FrameworkFehlerBericht& b, const FrameworkFehler::Handler& vorher)
{
    if (!tastaturVersatz(b) && !t_imBericht) {
        try {
            const std::exception_ptr e = b.fehler ? b.fehler : std::make_exception_ptr(Fehler(b.text));
            melden(e, b.stapel, rahmenwerk(), b.leise);
        } catch (...) {
        }
    }
    // The handlers behind the guard write the start-up log and the console:
    // they get the scrubbed text only.
    FrameworkFehlerBericht weiter = b;
    weiter.text = fehlerSaeubern(b.text, 1000);
    for (QString& zeile : weiter.stapel)
        zeile = fehlerSaeubern(kurzesModul(zeile), 1000, false);
    try {
        if (vorher)
            vorher(weiter);
        else
            qWarning().noquote() << weiter.typ + QStringLiteral(": ") + weiter.text;
    } catch (...) {
    }
}

void FehlerWaechter::qtMeldung(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if ((typ == QtCriticalMsg || typ == QtFatalMsg) && !t_imBericht) {
        try {
            const QStringList stapel = ohneMeldungsrahmen(aktuellerStapel());
            if (aufHauptfaden()) {
                melden(std::make_exception_ptr(Fehler(text)), stapel, rahmenwerk());
            } else if (typ == QtCriticalMsg) {
                // The guard's state belongs to the main thread.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [text, stapel] {
                        try {
                            melden(std::make_exception_ptr(Fehler(text)), stapel, rahmenwerk());
                        } catch (...) {
                        }
                    },
                    Qt::QueuedConnection);
            }
        } catch (...) {
        }
    }
    if (s_vorherQt)
        s_vorherQt(typ, kontext, text);
}

void FehlerWaechter::beendet()
{
    if (!t_imBericht && aufHauptfaden()) {
        try {
            if (const std::exception_ptr e = std::current_exception())
                melden(e, fehlerStapel(e), laufzeit());
            else
                melden(std::make_exception_ptr(Fehler(QStringLiteral("terminate called without an active exception"))),
                       aktuellerStapel(), laufzeit());
        } catch (...) {
        }
    }
    // The runtime's own report (type and text on stderr), then the end.
    if (s_vorherEnde)
        s_vorherEnde();
    std::abort();
}

bool FehlerWaechter::tastaturVersatz(const FrameworkFehlerBericht& bericht)
{
    const QString& t = bericht.text;
    const bool ereignis = t.contains(QLatin1String("KeyDownEvent")) || t.contains(QLatin1String("KeyUpEvent"))
                          || t.contains(QLatin1String("KeyRepeatEvent"));
    return ereignis
           && (t.contains(QLatin1String("physical key is already pressed"))
               || t.contains(QLatin1String("physical key is not pressed"))
               || t.contains(QLatin1String("pressed on a different logical key")));
}

bool FehlerWaechter::_imTakt()
{
    const qint64 minute = abgerundet(uhr().toMSecsSinceEpoch(), 60000);
    if (minute != s_minute) {
        s_minute = minute;
        s_berichteInMinute = 0;
    }
    return ++s_berichteInMinute <= kBudgetProMinute;
}

void FehlerWaechter::melden(std::exception_ptr fehler, const QStringList& stapel, const QString& quelle, bool leise)
{
    BerichtSperre sperre;
    const QString stapelText = stapelAlsText(stapel, fehler);
    const QString merkmal = merkmalVon(fehler, stapelText);

    const qint64 vorher = s_gesehen.value(merkmal, 0);
    if (s_gesehen.size() > kMerkmaleHoechstens)
        s_gesehen.clear();
    const qint64 n = vorher + 1;
    s_gesehen.insert(merkmal, n);
    if (!meldeStufe(n) || !_imTakt())
        return;

    QString text = quelle + QStringLiteral("-Fehler in „") + s_engine + QStringLiteral("“: ") + fehlerAlsText(fehler);
    if (n > 1)
        text += QStringLiteral(" — zum %1. Mal").arg(n);
    Json felder = Json::object();
    felder["stack"] = json::s(stapelText);
    felder["engine"] = json::s(s_engine);
    felder["fingerprint"] = json::s(merkmal);
    felder["count"] = n;
    felder["version"] = json::s(Dienste::hole<Programmfassung>().text() + QLatin1Char('+')
                                + QString::number(UpdateService::currentBuildNumber()));
    const LogLevel stufe = leise ? LogLevel::warning : LogLevel::error;
    if (ausgabe)
        ausgabe(text, felder, stufe);
    else
        Dienste::hole<LoggerService>().fehlerZeile(text, felder, stufe);
}

Methodenkanal::Handler FehlerWaechter::kanal(QString name, Methodenkanal::Handler handler)
{
    return [name = std::move(name), handler = std::move(handler)](const QString& methode,
                                                                   const QVariant& argument) -> QVariant {
        try {
            return handler(methode, argument);
        } catch (const FehlendesPlugin&) {
            throw;
        } catch (const PlattformFehler&) {
            throw;
        } catch (...) {
            const std::exception_ptr e = std::current_exception();
            try {
                melden(e, fehlerStapel(e), QStringLiteral("Kanal ") + name + QStringLiteral(" · ") + methode);
            } catch (...) {
            }
            throw;
        }
    };
}

QString FehlerWaechter::fehlerAlsText(std::exception_ptr fehler)
{
    QString text;
    try {
        if (fehler)
            std::rethrow_exception(fehler);
    } catch (const nlohmann::json::parse_error& p) {
        text = QStringLiteral("FormatException: ") + QString::fromUtf8(p.what());
        if (p.byte > 0)
            text += QStringLiteral(" (Stelle %1)").arg(p.byte);
    } catch (const PlattformFehler& p) {
        text = QStringLiteral("PlatformException(") + p.code() + QStringLiteral("): ") + p.nachricht().value_or(QString());
    } catch (const std::exception& x) {
        text = QString::fromUtf8(x.what());
    } catch (...) {
        text = QStringLiteral("unknown error");
    }
    return fehlerSaeubern(text, 1000);
}

QString FehlerWaechter::stapelAlsText(const QStringList& stapel, std::exception_ptr fehler)
{
    QStringList zeilen;
    const QStringList roh = stapel.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (const QString& r : roh) {
        const QString z = ohneEndLeerraum(kurzesModul(r));
        if (z.isEmpty())
            continue;
        if (zeilen.size() == kStapelZeilen) {
            zeilen << QStringLiteral("…");
            break;
        }
        zeilen << z;
    }

    std::optional<QString> nativ;
    try {
        if (fehler)
            std::rethrow_exception(fehler);
    } catch (const PlattformFehler& p) {
        if (p.nativerStapel())
            nativ = p.nativerStapel();
        else if (p.details().typeId() == QMetaType::QString
                 && p.details().toString().contains(QLatin1String("\tat ")))
            nativ = p.details().toString();
    } catch (...) {
    }
    if (nativ) {
        zeilen << QStringLiteral("— Java —");
        zeilen << nativ->split(QLatin1Char('\n')).mid(0, kNativeZeilen);
    }
    return fehlerSaeubern(zeilen.join(QLatin1Char('\n')), 8000, false);
}

QString FehlerWaechter::merkmalVon(std::exception_ptr fehler, const QString& stapelText)
{
    const QString typ = typName(fehler);
    const QStringList zeilen = stapelText.split(QLatin1Char('\n'));
    QString rahmen;
    for (const QString& z : zeilen)
        if (eigenerRahmen(z, typ)) {
            rahmen = z;
            break;
        }
    if (rahmen.isEmpty())
        for (const QString& z : zeilen)
            if (z.startsWith(QLatin1Char('#')) || ohneAnfangLeerraum(z).startsWith(QLatin1String("at "))) {
                rahmen = z;
                break;
            }

    if (!rahmen.isEmpty()) {
        static const QRegularExpression nummer(QStringLiteral(R"(^#\d+)") + weiss() + QStringLiteral("+"));
        static const QRegularExpression zeileSpalte(QStringLiteral(R"(:\d+(:\d+)?\))"));
        // A native frame's offset and load address change with every build and run.
        static const QRegularExpression versatz(QStringLiteral(R"(\+0x[0-9A-Fa-f]+)"));
        static const QRegularExpression adresse(weiss() + QStringLiteral(R"(*\[0x[0-9A-Fa-f]+\])"));
        rahmen.remove(nummer);
        rahmen = rahmen.trimmed();
        rahmen.replace(zeileSpalte, QStringLiteral(")"));
        rahmen.remove(versatz);
        rahmen.remove(adresse);
    } else {
        static const QRegularExpression ziffern(QStringLiteral(R"(\d+)"));
        rahmen = fehlerAlsText(fehler);
        rahmen.replace(ziffern, QStringLiteral("0"));
    }
    if (rahmen.size() > 200)
        rahmen.truncate(200);
    return typ + QLatin1Char('|') + rahmen;
}

QCoro::Task<QString> FehlerWaechter::_fassung()
{
    if (Dienste::hole<Programmfassung>().text() == QLatin1String("unknown")) {
        try {
            auto schritt = Dienste::hole<UpdateService>().initVersion();
            co_await schritt;
        } catch (...) {
        }
    }
    co_return Dienste::hole<Programmfassung>().text();
}

} // namespace norvana
