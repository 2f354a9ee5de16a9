#pragma once

#include <QColor>
#include <QList>
#include <QUrl>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

class AppLocalizations;
class KelmoAvatar;
class Tastflaeche;

// The guide persona's panel on the welcome screen: a greeting for the time of
// day, the question how it can help, and the four ways on: become a member,
// sign in, help with a problem, and the emergency sheet. Sizes follow scale;
// banner (may be nullptr) stands between the question and the buttons.
class KelmoWelcome : public QWidget
{
    Q_OBJECT
public:
    KelmoWelcome(double scale, bool centred, QWidget* banner, QWidget* parent = nullptr);

    // The persona's round picture.
    static KelmoAvatar* avatar(const QWidget* kontext, int size, std::optional<QColor> rand = std::nullopt);
    // The greeting for the hour (5-11 morning, 12-17 day, 18-21 evening, else night).
    static QString timeGreeting(const AppLocalizations& t, int stunde);
    // "tel:<number>" and "sms:<number>?body=<text, form-encoded>", number in dialling form.
    static QUrl telefonLink();
    static QUrl smsLink(const QString& text);
    // Opens them when the system can; nothing happens otherwise.
    static void anrufen();
    static void smsSenden(const QString& text);

    double scale() const { return m_scale; }
    bool centred() const { return m_centred; }
    QWidget* banner() const { return m_banner; }
    // Texts and the greeting anew (the welcome screen calls it when it rebuilds).
    void aktualisieren();
    // The panel's five animated items in order: greeting, question, two buttons, tiles.
    QList<QWidget*> eintritt() const;
    // Shows the panel without its entrance animation.
    void ohneEintritt() { m_gezeigt = true; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void notfallZeigen();
    double s(double x) const { return x * m_scale; }

    double m_scale;
    bool m_centred;
    QWidget* m_banner;
    bool m_gezeigt = false;
    QLabel* m_gruss;
    QLabel* m_frage;
    Tastflaeche* m_hauptKnopf;
    QLabel* m_hauptText;
    Tastflaeche* m_umrissKnopf;
    QLabel* m_umrissText;
    QWidget* m_kacheln;
    QLabel* m_problemText;
    QLabel* m_notfallText;
};

} // namespace norvana
