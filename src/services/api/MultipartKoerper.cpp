#include "services/api/MultipartKoerper.h"

#include <QFile>
#include <cstring>

namespace norvana {

MultipartKoerper::MultipartKoerper() = default;
MultipartKoerper::~MultipartKoerper() = default;

void MultipartKoerper::anfuegen(const QByteArray& bytes)
{
    // Neighbouring texts are one piece.
    if (!m_stuecke.empty() && !m_stuecke.back().datei) {
        m_stuecke.back().bytes += bytes;
        m_stuecke.back().groesse += bytes.size();
        return;
    }
    Stueck s;
    s.bytes = bytes;
    s.groesse = bytes.size();
    m_stuecke.push_back(std::move(s));
}

bool MultipartKoerper::datei(const QString& pfad)
{
    auto f = std::make_unique<QFile>(pfad);
    if (!f->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    Stueck s;
    s.groesse = f->size();
    s.datei = std::move(f);
    m_stuecke.push_back(std::move(s));
    return true;
}

bool MultipartKoerper::oeffnen()
{
    m_groesse = 0;
    for (const Stueck& s : m_stuecke)
        m_groesse += s.groesse;
    m_jetzt = 0;
    m_imStueck = 0;
    m_gelesen = 0;
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 MultipartKoerper::readData(char* daten, qint64 maximum)
{
    qint64 gelesen = 0;
    while (gelesen < maximum && m_jetzt < m_stuecke.size()) {
        Stueck& s = m_stuecke[m_jetzt];
        const qint64 rest = s.groesse - m_imStueck;
        if (rest <= 0) {
            ++m_jetzt;
            m_imStueck = 0;
            continue;
        }
        const qint64 n = qMin(rest, maximum - gelesen);
        qint64 bekommen = n;
        if (s.datei) {
            bekommen = s.datei->read(daten + gelesen, n);
            // A file that shrank or failed since it was measured: the length is promised.
            if (bekommen <= 0) {
                setErrorString(s.datei->errorString().isEmpty() ? QStringLiteral("file shorter than when opened")
                                                                : s.datei->errorString());
                return gelesen > 0 ? gelesen : -1;
            }
        } else {
            std::memcpy(daten + gelesen, s.bytes.constData() + m_imStueck, size_t(n));
        }
        m_imStueck += bekommen;
        gelesen += bekommen;
        m_gelesen += bekommen;
    }
    if (gelesen == 0 && m_jetzt >= m_stuecke.size())
        return -1;
    return gelesen;
}

} // namespace norvana
