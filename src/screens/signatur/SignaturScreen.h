#pragma once

#include <QWidget>
#include <optional>

namespace norvana {

class ApiService;
class AppBar;

// The member's signature requests. With a wanted id the request opens by
// itself, and the page closes with true once it has been signed;
// schonGelesen: the member has already paged through the document elsewhere.
// For now the page shows only its frame; the list and the signing follow.
class SignaturScreen : public QWidget
{
    Q_OBJECT
public:
    SignaturScreen(ApiService* api, std::optional<qint64> gewuenscht = std::nullopt, bool schonGelesen = false,
                   QWidget* parent = nullptr);

    std::optional<qint64> gewuenscht() const { return m_gewuenscht; }
    bool schonGelesen() const { return m_schonGelesen; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void texteSetzen();

    ApiService* m_api;
    std::optional<qint64> m_gewuenscht;
    bool m_schonGelesen;
    AppBar* m_leiste;
};

} // namespace norvana
