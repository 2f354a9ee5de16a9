#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

class ApiService;

// The member's e-mail address and mobile number with their confirmation
// state, changed only with a code. For now it only holds what it is built
// with; the card and the code entry follow with the contact confirmation.
class KontaktBestaetigung : public QWidget
{
    Q_OBJECT
public:
    KontaktBestaetigung(ApiService* api, std::function<void()> nachAenderung, bool nurWennFaellig,
                        std::optional<QString> code, QWidget* parent = nullptr);

    ApiService* api() const { return m_api; }
    bool nurWennFaellig() const { return m_nurWennFaellig; }
    const std::optional<QString>& code() const { return m_code; }
    // A changed contact was confirmed with its code.
    void bestaetigt();

private:
    ApiService* m_api;
    std::function<void()> m_nachAenderung;
    bool m_nurWennFaellig;
    std::optional<QString> m_code;
};

} // namespace norvana
