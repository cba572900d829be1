#pragma once
// "选择商户": the office's tenants, sorted by number or by name, found by typing the
// start of a name; "确定" hands the chosen tenant's name and customer number to the
// contract screen.
#include <QList>

#include "common/overlaypanel.h"
#include "contracts/contractdata.h"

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
    void tenantClicked(); // MSFlexGrid3
    // Typing completes the name from the first tenant whose name starts with the text.
    void nameChanged(); // Text2_Change
    // "确定": the tenant whose name the box holds, or a refusal.
    void confirmClicked(); // Command24

    // Members by role, the control name beside each.

signals:
    void tenantChosen(const QString& name, const QString& customerNo);

private:
    // Controls by role, the control name beside each.
    QRadioButton* sortOrder[2] = {};      // Option1: by number, by name
    QPushButton* confirmButton = nullptr; // Command24 确定
    QPushButton* closeButton = nullptr;   // Command25 关闭
    QLineEdit* m_nameBox = nullptr; // Text2: the tenant's name, completed as typed
    Grid* m_tenantGrid = nullptr;   // MSFlexGrid3: the office's tenants

    QString m_office;
    QList<Tenant> m_tenants; // the tenants listed, grid row r is m_tenants[r - 1]
    QString m_code; // the code of the customer last clicked or found; kept when the box is emptied
};

} // namespace contracts
