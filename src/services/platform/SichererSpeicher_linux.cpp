#include "services/platform/SichererSpeicher.h"

#include <QCoroSignal>
#include <QDebug>
#include <QObject>
#include <QPointer>

#ifdef NORVANA_HAVE_LIBSECRET
#include "services/platform/GeheimEingang.h"
#include "utils/Zusatzmodul.h"
#endif

namespace norvana {

#ifdef NORVANA_HAVE_LIBSECRET
namespace {

// The module's entries, loaded once (SichererSpeicher::vorladen starts that early).
struct Eintritte
{
    decltype(&norvana_geheim_lesen) lesen = nullptr;
    decltype(&norvana_geheim_schreiben) schreiben = nullptr;
    decltype(&norvana_geheim_loeschen) loeschen = nullptr;
    QString grund; // why they are missing
};

const Eintritte& eintritte()
{
    static const Eintritte e = [] {
        const QString modul = QStringLiteral("norvana_geheim");
        Eintritte x;
        // Loaded at the start: libsecret's and GIO's calls are bound as they are first made.
        x.lesen = reinterpret_cast<decltype(x.lesen)>(
            Zusatzmodul::funktion(modul, "norvana_geheim_lesen", &x.grund, Zusatzmodul::Bindung::beiBedarf));
        if (x.lesen)
            x.schreiben = reinterpret_cast<decltype(x.schreiben)>(
                Zusatzmodul::funktion(modul, "norvana_geheim_schreiben", &x.grund));
        if (x.schreiben)
            x.loeschen = reinterpret_cast<decltype(x.loeschen)>(
                Zusatzmodul::funktion(modul, "norvana_geheim_loeschen", &x.grund));
        if (!x.loeschen) {
            x.lesen = nullptr;
            x.schreiben = nullptr;
        }
        return x;
    }();
    return e;
}

// Carries one call's end back into a coroutine.
class Rueckruf : public QObject
{
    Q_OBJECT
public:
    QString wert;
    bool gefunden = false;
    QString fehler;

    static void melden(void* daten, const char* wert, const char* fehler)
    {
        auto* r = static_cast<Rueckruf*>(daten);
        if (fehler) {
            r->fehler = QString::fromUtf8(fehler);
        } else if (wert) {
            r->gefunden = true;
            r->wert = QString::fromUtf8(wert);
        }
        emit r->fertig();
    }

signals:
    void fertig();
};

// The Secret Service over D-Bus. When no service answers, secrets are kept for
// this session only, with a warning, so that sign-in still works.
class SecretServiceSpeicher final : public SichererSpeicher
{
public:
    QCoro::Task<std::optional<QString>> lesen(QString key) override
    {
        if (!m_ausweich && !eintritte().lesen)
            ausweichen(eintritte().grund);
        if (m_ausweich) {
            auto aufgabe = m_speicher.lesen(key);
            co_return co_await aufgabe;
        }
        auto* r = new Rueckruf;
        const QByteArray k = key.toUtf8();
        eintritte().lesen(k.constData(), &Rueckruf::melden, r);
        auto aufgabe = qCoro(r, &Rueckruf::fertig);
        co_await aufgabe;
        const bool fehler = !r->fehler.isEmpty();
        const QString text = r->fehler;
        std::optional<QString> ergebnis;
        if (r->gefunden)
            ergebnis = r->wert;
        r->deleteLater();
        if (fehler) {
            ausweichen(text);
            auto aufgabe = m_speicher.lesen(key);
            co_return co_await aufgabe;
        }
        co_return ergebnis;
    }

    QCoro::Task<> schreiben(QString key, QString value) override
    {
        if (!m_ausweich && !eintritte().schreiben)
            ausweichen(eintritte().grund);
        if (m_ausweich) {
            auto aufgabe = m_speicher.schreiben(key, value);
            co_return co_await aufgabe;
        }
        auto* r = new Rueckruf;
        const QByteArray k = key.toUtf8();
        const QByteArray v = value.toUtf8();
        const QByteArray label = "NORVANA Mitglieder: " + k;
        eintritte().schreiben(k.constData(), label.constData(), v.constData(), &Rueckruf::melden, r);
        auto aufgabe = qCoro(r, &Rueckruf::fertig);
        co_await aufgabe;
        const QString fehler = r->fehler;
        r->deleteLater();
        if (!fehler.isEmpty()) {
            ausweichen(fehler);
            auto aufgabe = m_speicher.schreiben(key, value);
            co_await aufgabe;
        }
    }

    QCoro::Task<> loeschen(QString key) override
    {
        if (!m_ausweich && !eintritte().loeschen)
            ausweichen(eintritte().grund);
        if (m_ausweich) {
            auto aufgabe = m_speicher.loeschen(key);
            co_return co_await aufgabe;
        }
        auto* r = new Rueckruf;
        const QByteArray k = key.toUtf8();
        eintritte().loeschen(k.constData(), &Rueckruf::melden, r);
        auto aufgabe = qCoro(r, &Rueckruf::fertig);
        co_await aufgabe;
        const QString fehler = r->fehler;
        r->deleteLater();
        if (!fehler.isEmpty()) {
            ausweichen(fehler);
            auto aufgabe = m_speicher.loeschen(key);
            co_await aufgabe;
        }
    }

    bool haeltUeberLaeufe() const override { return !m_ausweich; }

private:
    void ausweichen(const QString& grund)
    {
        if (!m_ausweich)
            qWarning().noquote() << "[SecureStorage] no secret service, keeping secrets for this session only:"
                                 << grund;
        m_ausweich = true;
    }

    bool m_ausweich = false;
    FluechtigerSpeicher m_speicher{false};
};

} // namespace
#endif

void SichererSpeicher::vorladen()
{
#ifdef NORVANA_HAVE_LIBSECRET
    (void)eintritte();
#endif
}

std::unique_ptr<SichererSpeicher> SichererSpeicher::standard()
{
#ifdef NORVANA_HAVE_LIBSECRET
    return std::make_unique<SecretServiceSpeicher>();
#else
    qWarning().noquote() << "[SecureStorage] built without a secret service, keeping secrets for this session only";
    return std::make_unique<FluechtigerSpeicher>(false);
#endif
}

} // namespace norvana

#ifdef NORVANA_HAVE_LIBSECRET
#include "SichererSpeicher_linux.moc"
#endif
