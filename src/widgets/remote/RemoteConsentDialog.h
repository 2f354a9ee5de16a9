#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace norvana {

class Knopf;
class Zeitgeber;

// Asks the member whether a staff member may see and operate the screen.
// Covers its parent with a dark barrier that a click does not close, and
// declines by itself after 60 seconds. Exactly one of the callbacks is called,
// once; they close the dialog. Keys "fernwartung-ablehnen", "fernwartung-erlauben".
class RemoteConsentDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int frist = 60;

    RemoteConsentDialog(QString name, std::function<void()> onAllow, std::function<void()> onDecline,
                        QWidget* parent = nullptr);
    ~RemoteConsentDialog() override;

    int sekunden() const { return m_sekunden; }
    bool entschieden() const { return m_entschieden; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void _tick();
    void _finish(bool allowed);
    void retranslate();

    QString m_name;
    std::function<void()> m_onAllow;
    std::function<void()> m_onDecline;
    int m_sekunden = frist;
    std::unique_ptr<Zeitgeber> m_timer;
    bool m_entschieden = false;

    QLabel* m_titel;
    QLabel* m_text;
    QLabel* m_hinweis;
    Knopf* m_ablehnen;
    Knopf* m_erlauben;
};

} // namespace norvana
