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
#include "contracts/screenkit.h"

namespace contracts {

TenantPicker::TenantPicker(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture9"), QStringLiteral("选择商户"))
{
    resize(460, 340);
    QVBoxLayout* body = bodyLayout();
    auto* order = new QHBoxLayout;
    Option1[0] = new QRadioButton(QStringLiteral("按编号排序"), this);
    Option1[1] = new QRadioButton(QStringLiteral("按名称排序"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        order->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { listTenants(i); });
    }
    Option1[0]->setChecked(true);
    order->addStretch(1);
    body->addLayout(order);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商户名称"), this));
    Text2 = namedLineEdit(this, QStringLiteral("Text2"));
    search->addWidget(Text2, 1);
    body->addLayout(search);
    MSFlexGrid3 = panelGrid(this, QStringLiteral("MSFlexGrid3"),
                            {{QStringLiteral("序"), 500, Grid::AlignGeneral},
                             {QStringLiteral("客户编号"), 1400, Grid::AlignGeneral},
                             {QStringLiteral("商户名称"), 2600, Grid::AlignGeneral},
                             {QStringLiteral("店招名称"), 1500, Grid::AlignGeneral},
                             {QString(), 0, Grid::AlignGeneral}});
    body->addWidget(MSFlexGrid3, 1);
    auto* buttons = new QHBoxLayout;
    Command24 = namedButton(this, QStringLiteral("确定"), QStringLiteral("Command24"));
    Command25 = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command25"));
    buttons->addStretch(1);
    buttons->addWidget(Command24);
    buttons->addWidget(Command25);
    body->addLayout(buttons);

    connect(Command25, &QPushButton::clicked, this, &OverlayPanel::close);
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(MSFlexGrid3, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid3_Click(); });
    connect(Text2, &QLineEdit::textEdited, this, [this] { Text2_Change(); });
}

void TenantPicker::openBelow(const QString& office, QWidget* button)
{
    m_office = office;
    Option1[0]->setChecked(true);
    listTenants(0);
    contracts::openBelow(this, button);
    Text2->setFocus();
}

void TenantPicker::clear()
{
    Text2->clear();
    hide();
}

void TenantPicker::listTenants(int byName)
{
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->clearBody();
    runGuarded([&] {
        int n = 0;
        for (const Tenant& t : tenants(Db::shared(), m_office, byName != 0))
            MSFlexGrid3->AddItem({QString::number(++n), t.number, t.name, t.shortName, QString()});
    });
    MSFlexGrid3->setRedraw(true);
}

void TenantPicker::MSFlexGrid3_Click()
{
    const int r = MSFlexGrid3->Row();
    if (MSFlexGrid3->Rows() <= 1 || r < 1) return;
    // The clicked customer wins: the click does not search again, which could complete
    // the name to an earlier customer whose name begins with it.
    Text2->setText(MSFlexGrid3->TextMatrix(r, 2));
    m_code = MSFlexGrid3->TextMatrix(r, 1);
}

void TenantPicker::Text2_Change()
{
    const QString typed = Text2->text();
    for (int r = 1; r < MSFlexGrid3->Rows(); ++r) {
        const QString name = MSFlexGrid3->TextMatrix(r, 2);
        if (!name.startsWith(typed)) continue;
        MSFlexGrid3->setRow(r);
        MSFlexGrid3->selectRow(r);
        if (!MSFlexGrid3->RowIsVisible(r) && r > 10) MSFlexGrid3->setTopRow(r - 10);
        Text2->setText(name);
        m_code = MSFlexGrid3->TextMatrix(r, 1);
        Text2->setSelection(int(typed.size()), int(name.size() - typed.size()));
        return;
    }
}

void TenantPicker::Command24_Click()
{
    for (int r = 1; r < MSFlexGrid3->Rows(); ++r)
        if (MSFlexGrid3->TextMatrix(r, 2) == Text2->text()) {
            // The customer chosen, not the first of that name: two customers may share one.
            hide();
            emit tenantChosen(Text2->text(), m_code);
            return;
        }
    Messages::tell(QStringLiteral("未找到您所选择的商户，请核对输入或选择的客户名称是否正确！"));
}

} // namespace contracts
