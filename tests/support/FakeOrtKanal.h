#pragma once

#include "services/platform/Methodenkanal.h"
#include "services/platform/OrtKanal.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

namespace norvana::test {

// Takes the location service's channel while it lives and writes down every call.
class FakeOrtKanal
{
public:
    FakeOrtKanal()
    {
        Methodenkanal::setzen(OrtKanal::name, [this](const QString& methode, const QVariant& argument) {
            m_aufrufe.append({methode, argument.toMap()});
            return QVariant(m_antwort);
        });
    }
    ~FakeOrtKanal() { Methodenkanal::setzen(OrtKanal::name, &OrtKanal::desktop); }

    const QList<QPair<QString, QVariantMap>>& aufrufe() const { return m_aufrufe; }
    void leeren() { m_aufrufe.clear(); }
    void setzeAntwort(bool antwort) { m_antwort = antwort; }

private:
    QList<QPair<QString, QVariantMap>> m_aufrufe;
    bool m_antwort = true;
};

} // namespace norvana::test
