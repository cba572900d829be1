/*
 * Builds a floating panel that lists an office's tenants and reports the chosen one through a
 * signal. Opening it stores the office and fills the grid; typing or clicking then puts a name
 * into the box and remembers the matching customer number in m_code. Confirming goes by the name
 * in the box and uses m_code to decide between tenants of the same name. m_tenants and the grid
 * are filled together and must keep the same order, because row numbers are used as indexes.
 */
#include "contracts/tenantpicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "contracts/contractdata.h"
#include "contracts/frm合同信息_columns.h"
#include "contracts/screenkit.h"

namespace contracts {

TenantPicker::TenantPicker(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture9"), QStringLiteral("选择商户"))
{
    resize(460, 340);
    QVBoxLayout* body = bodyLayout();
    auto* order = new QHBoxLayout;
    sortOrder[0] = new QRadioButton(QStringLiteral("按编号排序"), this);
    sortOrder[1] = new QRadioButton(QStringLiteral("按名称排序"), this);
    for (int i = 0; i < 2; ++i) {
        sortOrder[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        order->addWidget(sortOrder[i]);
        // Listens to `clicked`, which setChecked() does not emit, so presetting the order here and
        // in openBelow does not start a query.
        connect(sortOrder[i], &QRadioButton::clicked, this, [this, i] { listTenants(i); });
    }
    sortOrder[0]->setChecked(true);
    order->addStretch(1);
    body->addLayout(order);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商户名称"), this));
    m_nameBox = namedLineEdit(this, QStringLiteral("Text2"));
    search->addWidget(m_nameBox, 1);
    body->addLayout(search);
    m_tenantGrid = panelGrid(this, QStringLiteral("MSFlexGrid3"),
                            {{QStringLiteral("序"), 500, Grid::AlignGeneral},
                             {QStringLiteral("客户编号"), 1400, Grid::AlignGeneral},
                             {QStringLiteral("商户名称"), 2600, Grid::AlignGeneral},
                             {QStringLiteral("店招名称"), 1500, Grid::AlignGeneral},
                             {QString(), 0, Grid::AlignGeneral}});
    body->addWidget(m_tenantGrid, 1);
    auto* buttons = new QHBoxLayout;
    confirmButton = namedButton(this, QStringLiteral("确定"), QStringLiteral("Command24"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command25"));
    buttons->addStretch(1);
    buttons->addWidget(confirmButton);
    buttons->addWidget(closeButton);
    body->addLayout(buttons);

    connect(closeButton, &QPushButton::clicked, this, &OverlayPanel::close);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(m_tenantGrid, &Grid::cellClickedAt, this, [this](int, int) { tenantClicked(); });
    // `textEdited` reports the user's typing but not setText(). The completion in nameChanged and
    // the name set by tenantClicked therefore do not start another search.
    connect(m_nameBox, &QLineEdit::textEdited, this, [this] { nameChanged(); });
}

void TenantPicker::openBelow(const QString& office, QWidget* button)
{
    // Must be set before listTenants, which reads the office from this member.
    m_office = office;
    sortOrder[0]->setChecked(true);
    listTenants(0);
    contracts::openBelow(this, button);
    m_nameBox->setFocus();
}

void TenantPicker::clear()
{
    m_nameBox->clear();
    hide();
}

// Empties grid and list before the query runs, so a failed query does not leave the previous
// office's tenants on show.
void TenantPicker::listTenants(int byName)
{
    m_tenantGrid->setRedraw(false);
    m_tenantGrid->clearBody();
    m_tenants.clear();
    runGuarded([&] {
        int n = 0;
        for (const Tenant& t : tenants(Db::shared(), m_office, byName != 0)) {
            m_tenants << t;
            m_tenantGrid->AddItem({QString::number(++n), t.number, t.name, t.shortName, QString()});
        }
    });
    m_tenantGrid->setRedraw(true);
}

void TenantPicker::tenantClicked()
{
    const int r = m_tenantGrid->Row();
    // Row 0 is the heading and tenants start at row 1; the upper bound covers a grid without
    // tenants.
    if (r < 1 || r > m_tenants.size()) return;
    // The clicked customer wins: the click does not search again, which could complete
    // the name to an earlier customer whose name begins with it.
    m_nameBox->setText(m_tenants.at(r - 1).name);
    m_code = m_tenants.at(r - 1).number;
}

void TenantPicker::nameChanged()
{
    const QString typed = m_nameBox->text();
    for (int r = 1; r <= m_tenants.size(); ++r) {
        const QString name = m_tenants.at(r - 1).name;
        if (!name.startsWith(typed)) continue;
        m_tenantGrid->setRow(r);
        m_tenantGrid->selectRow(r);
        // A hit out of sight is scrolled in with ten rows above it: row 25 makes row 15 the top
        // row.
        if (!m_tenantGrid->RowIsVisible(r) && r > 10) m_tenantGrid->setTopRow(r - 10);
        m_nameBox->setText(name);
        m_code = m_tenants.at(r - 1).number;
        // The added part is selected, so the next key typed replaces it. After "Sun" is completed
        // to "Sunrise", the selection starts at 3 and covers 4 characters.
        m_nameBox->setSelection(int(typed.size()), int(name.size() - typed.size()));
        return;
    }
}

// Needs the full name exactly as listed. If 101 and 205 are both called "Sun" and 205 was clicked,
// the inner loop picks 205; if m_code belongs to a different name, the first match, 101, stands.
void TenantPicker::confirmClicked()
{
    for (const Tenant& t : m_tenants)
        if (t.name == m_nameBox->text()) {
            // The customer chosen, not the first of that name: two customers may share one.
            QString code = t.number;
            for (const Tenant& other : m_tenants)
                if (other.number == m_code && other.name == t.name) code = other.number;
            hide();
            emit tenantChosen(m_nameBox->text(), code);
            return;
        }
    Messages::tell(QStringLiteral("未找到您所选择的商户，请核对输入或选择的客户名称是否正确！"));
}

} // namespace contracts
