// The floor for start-up: a bare Qt Widgets window with one label. Prints the
// same line as the client's measuring aid once the label is painted, then quits.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMetaObject>

#include <chrono>
#include <cstdio>

namespace {

long spitzeKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

class ErstesBild : public QObject
{
public:
    explicit ErstesBild(QObject* ziel, QObject* parent) : QObject(parent), m_ziel(ziel) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_fertig && o == m_ziel && e->type() == QEvent::Paint) {
            m_fertig = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
                    std::printf("erstes-bild %lld %ld\n", static_cast<long long>(ns), spitzeKb());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QObject* m_ziel;
    bool m_fertig = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("NORVANA e.V - Mitgliederportal"));
    label.resize(1280, 800);
    app.installEventFilter(new ErstesBild(&label, &app));
    label.show();
    return app.exec();
}
