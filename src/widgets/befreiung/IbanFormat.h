#pragma once

#include <QValidator>

namespace norvana {

// The IBAN field's formatter: capitals, only A-Z and 0-9, at most 34 of them,
// in groups of four, with the cursor at the end, whatever was typed or pasted.
class IbanFormat final : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    static constexpr int hoechstens = 34;
    // The text the field shows for an edit.
    static QString formatieren(const QString& neu);

    State validate(QString& eingabe, int& stelle) const override;
    void fixup(QString& eingabe) const override;
};

} // namespace norvana
