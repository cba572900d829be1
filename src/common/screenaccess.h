#pragma once
// The one right check of a screen, made where the screen is made: the menu opens it,
// or another screen does (the front desk its invoicing items and receipt query, the
// commission modes their band window). The program installs the rule (the signed-in
// post's menu rights, keyed by the screen's menu entry); without a rule every screen
// opens (a test of a lone screen).
#include <QString>
#include <functional>

namespace screenaccess {
// The refusal for a form name: empty when the user may open it.
using Rule = std::function<QString(const QString& formName)>;
void setRule(Rule rule);
// True when the screen may be made; otherwise tells the user why and gives false.
bool mayOpen(const QString& formName);
} // namespace screenaccess
