#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

class Icon;

// The verification deadline of a new member: red to orange in the last
// seven days, orange to amber before.
class TrialWarningBanner : public QWidget
{
    Q_OBJECT
public:
    explicit TrialWarningBanner(QWidget* parent = nullptr);

    void setzen(int tageUebrig, std::optional<QDateTime> frist);
    bool dringend() const { return m_tage < 8; }
    int tageUebrig() const { return m_tage; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void erneuern();

    int m_tage = 30;
    std::optional<QDateTime> m_frist;
    Icon* m_icon;
    QLabel* m_titel;
    QLabel* m_beschreibung;
    QLabel* m_datum;
    QLabel* m_pille;
};

} // namespace norvana
