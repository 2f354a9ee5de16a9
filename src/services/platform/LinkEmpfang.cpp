#include "services/platform/LinkEmpfang.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace norvana {

namespace {

// The links on the command line, which is how both systems start the app for
// one; a second instance does not yet hand its link to the first.
class StartLinks final : public LinkEmpfang
{
public:
    void starten() override
    {
        if (m_gestartet)
            return;
        m_gestartet = true;
        QList<QUrl> links;
        const QStringList argumente = QCoreApplication::arguments();
        for (qsizetype i = 1; i < argumente.size(); ++i) {
            const QUrl url(argumente[i], QUrl::StrictMode);
            const QString schema = url.scheme().toLower();
            if (url.isValid() && (schema == QLatin1String("norvana-mitglied") || schema == QLatin1String("https")))
                links << url;
        }
        // After the caller has connected.
        QPointer<StartLinks> self(this);
        QTimer::singleShot(0, this, [self, links] {
            for (const QUrl& l : links)
                if (self)
                    emit self->eingegangen(l);
        });
    }

private:
    bool m_gestartet = false;
};

} // namespace

std::unique_ptr<LinkEmpfang> LinkEmpfang::standard()
{
    return std::make_unique<StartLinks>();
}

} // namespace norvana
