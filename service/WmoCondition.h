#pragma once

#include <QString>

#include <optional>

namespace service {

// How the program pictures and names one WMO weather code.
struct Condition {
    QString dayIcon;
    QString nightIcon;
    QString description; // short, Russian

    const QString &icon(bool isDay) const { return isDay ? dayIcon : nightIcon; }
};

// The WMO codes the weather source uses (0-3, 45, 48, 51-57, 61-67, 71-77,
// 80-86, 95-99); nullopt for any other code.
std::optional<Condition> conditionForWmoCode(int code);

} // namespace service
