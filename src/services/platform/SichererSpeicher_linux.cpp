#include "services/platform/SichererSpeicher.h"

#include <QCoroSignal>
#include <QDebug>
#include <QObject>
#include <QPointer>

#ifdef NORVANA_HAVE_LIBSECRET
// glib uses the word Qt defines as a macro
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")
#endif

namespace norvana {

#ifdef NORVANA_HAVE_LIBSECRET
namespace {

const SecretSchema* schema()
{
    static const SecretSchema s = {
        "de.norvana.Mitglieder",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Carries one libsecret callback back into a coroutine.
class Rueckruf : public QObject
{
    Q_OBJECT
public:
    QString wert;
    bool gefunden = false;
    QString fehler;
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
        if (m_ausweich) {
            auto aufgabe = m_speicher.lesen(key);
            co_return co_await aufgabe;
        }
        auto* r = new Rueckruf;
        const QByteArray k = key.toUtf8();
        secret_password_lookup(schema(), nullptr, &SecretServiceSpeicher::nachLesen, r, "key", k.constData(), nullptr);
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
        if (m_ausweich) {
            auto aufgabe = m_speicher.schreiben(key, value);
            co_return co_await aufgabe;
        }
        auto* r = new Rueckruf;
        const QByteArray k = key.toUtf8();
        const QByteArray v = value.toUtf8();
        const QByteArray label = "NORVANA Mitglieder: " + k;
        secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), v.constData(), nullptr,
                              &SecretServiceSpeicher::nachSchreiben, r, "key", k.constData(), nullptr);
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
        if (m_ausweich) {
            auto aufgabe = m_speicher.loeschen(key);
            co_return co_await aufgabe;
        }
        auto* r = new Rueckruf;
        const QByteArray k = key.toUtf8();
        secret_password_clear(schema(), nullptr, &SecretServiceSpeicher::nachLoeschen, r, "key", k.constData(), nullptr);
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
    static void nachLesen(GObject*, GAsyncResult* result, gpointer data)
    {
        auto* r = static_cast<Rueckruf*>(data);
        GError* error = nullptr;
        gchar* pw = secret_password_lookup_finish(result, &error);
        if (error) {
            r->fehler = QString::fromUtf8(error->message);
            g_error_free(error);
        } else if (pw) {
            r->gefunden = true;
            r->wert = QString::fromUtf8(pw);
            secret_password_free(pw);
        }
        emit r->fertig();
    }

    static void nachSchreiben(GObject*, GAsyncResult* result, gpointer data)
    {
        auto* r = static_cast<Rueckruf*>(data);
        GError* error = nullptr;
        secret_password_store_finish(result, &error);
        if (error) {
            r->fehler = QString::fromUtf8(error->message);
            g_error_free(error);
        }
        emit r->fertig();
    }

    static void nachLoeschen(GObject*, GAsyncResult* result, gpointer data)
    {
        auto* r = static_cast<Rueckruf*>(data);
        GError* error = nullptr;
        secret_password_clear_finish(result, &error);
        if (error) {
            r->fehler = QString::fromUtf8(error->message);
            g_error_free(error);
        }
        emit r->fertig();
    }

    void ausweichen(const QString& grund)
    {
        if (!m_ausweich)
            qWarning().noquote() << "[SecureStorage] no secret service, keeping secrets for this session only:" << grund;
        m_ausweich = true;
    }

    bool m_ausweich = false;
    FluechtigerSpeicher m_speicher{false};
};

} // namespace
#endif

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
