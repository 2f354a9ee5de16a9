#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One board member's decision on a stage of an application.
struct WizardStufeApproval
{
    QString decision = QStringLiteral("geprueft"); // "abgelehnt" is a rejection
    QString approverFunktion = QStringLiteral("Vorstand");
    std::optional<QDateTime> approvedAt;

    bool isApproval() const { return decision == QLatin1String("geprueft"); }
    bool isRejection() const { return decision == QLatin1String("abgelehnt"); }

    // Throws FormatFehler when "decision" is there but no text.
    static WizardStufeApproval ausJson(const Json& j);
};

// The review state of one of the eight stages.
struct WizardStufeStatus
{
    int stufe = 0;
    QString status = QStringLiteral("offen"); // "offen", "ausgefuellt", "geprueft", "abgelehnt"
    std::optional<QDateTime> ausgefuelltAm;
    std::optional<QDateTime> geprueftAm;
    std::optional<QString> geprueftVonFunktion;
    std::optional<QString> notiz;
    QList<WizardStufeApproval> approvals;

    bool isRejected() const;
    int approvalCount() const;
    // Two board approvals and no rejection complete a stage.
    bool isFullyApproved() const { return approvalCount() >= 2 && !isRejected(); }

    // Throws FormatFehler when "stufe" is no number or "status" is there but no text.
    static WizardStufeStatus ausJson(const Json& j);
    // A local date-time from "2025-08-01 14:03:22" or ISO-8601; none for anything else.
    static std::optional<QDateTime> _parseDt(const Json* wert);
};

} // namespace norvana
