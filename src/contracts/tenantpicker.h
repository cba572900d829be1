#pragma once
// "选择商户": the office's tenants, sorted by number or by name, found by typing the
// start of a name; "确定" hands the chosen tenant's name and customer number to the
// contract screen.
#include "common/overlaypanel.h"

class Grid;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace contracts {

class TenantPicker : public OverlayPanel {
    Q_OBJECT
public:
    explicit TenantPicker(QWidget* screen);

    // Lists the office's tenants by number and opens under `button`, the name box focused.
    void openBelow(const QString& office, QWidget* button);
    // Blanks the name box and closes.
    void clear();

    // 商户列表: the tenants, by number (0) or by name (1).
    void listTenants(int byName);
    void MSFlexGrid3_Click();
    // Typing completes the name from the first tenant whose name starts with the text.
    void Text2_Change();
    // "确定": the tenant whose name the box holds, or a refusal.
    void Command24_Click();

    QRadioButton* Option1[2] = {};
    QLineEdit* Text2 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    QPushButton *Command24 = nullptr, *Command25 = nullptr;

signals:
    void tenantChosen(const QString& name, const QString& customerNo);

private:
    QString m_office;
    QString m_code; // the code of the customer last clicked or found; kept when the box is emptied
};

} // namespace contracts
