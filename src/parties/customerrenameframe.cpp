/*
 * Records a customer's change of name and then carries the new name over to the contracts the user
 * ticks and to the parking registrations. Opening the frame sets the customer, the boxes and the
 * contract list that the other commands work from, so it has to come first. m_onRecord links the
 * steps: it is set when a stored change is found or a save succeeds, and the contract command
 * refuses to run without it. Grid row r stands for m_contracts[r - 1] and m_ticked[r - 1].
 */
#include "parties/customerrenameframe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "parties/frmcustomer_columns.h"

namespace parties {
namespace CK = customers::contractgrid;
} // namespace parties

using namespace parties;
using namespace parties::customers;

namespace {

// These marks are only what the grid displays; whether a contract is chosen is read from m_ticked.
const QString kContractTicked = QStringLiteral("√");
const QString kContractUnticked = QStringLiteral("□");

} // namespace

CustomerRenameFrame::CustomerRenameFrame(QWidget* parent) : QGroupBox(QStringLiteral("更名处理"), parent)
{
    setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(this);
    m_number = namedLineEdit(this, "Text21");
    m_number->setReadOnly(true);
    m_oldName = namedLineEdit(this, "Text22");
    m_newName = namedLineEdit(this, "Text23");
    m_newEnglish = namedLineEdit(this, "Text24");
    m_dateBox = new DateBox(this, QStringLiteral("Text25"), QStringLiteral("Command13"));
    // m_date is the edit inside m_dateBox, so a date set through the box and one typed by hand are
    // read from the same place.
    m_date = m_dateBox->edit();
    m_category = namedComboBox(this, "Combo7");
    m_category->setEditable(true);
    m_category->addItems({kCompany, kPerson});
    m_contractGrid = new Grid(this);
    m_contractGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    // r is the layout row and moves on only with the last widget placed in it. Columns 0 and 2
    // hold labels, 1 and 3 boxes; the two long names span the last three columns.
    int r = 0;
    f2->addWidget(namedLabel(this, QStringLiteral("商户编号")), r, 0);
    f2->addWidget(m_number, r, 1);
    f2->addWidget(namedLabel(this, QStringLiteral("变更日期")), r, 2);
    f2->addWidget(m_dateBox, r++, 3);
    f2->addWidget(namedLabel(this, QStringLiteral("商户名称")), r, 0);
    f2->addWidget(m_oldName, r++, 1, 1, 3);
    f2->addWidget(namedLabel(this, QStringLiteral("新商户名称")), r, 0);
    f2->addWidget(m_newName, r++, 1, 1, 3);
    f2->addWidget(namedLabel(this, QStringLiteral("新英文名称")), r, 0);
    f2->addWidget(m_newEnglish, r, 1);
    f2->addWidget(namedLabel(this, QStringLiteral("商户类别")), r, 2);
    f2->addWidget(m_category, r++, 3);
    f2->addWidget(namedLabel(this, QStringLiteral("对应合同列表")), r++, 0, 1, 4);
    f2->addWidget(m_contractGrid, r++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    m_save = namedButton(this, QStringLiteral("保存"), "Command7");
    m_again = namedButton(this, QStringLiteral("再次更名"), "Command10");
    m_contractTenants = namedButton(this, QStringLiteral("修改合同承租方"), "Command8");
    m_parking = namedButton(this, QStringLiteral("修改停车登记客户"), "Command11");
    m_leave = namedButton(this, QStringLiteral("退出更名"), "Command9");
    for (QPushButton* b : {m_save, m_again, m_contractTenants, m_parking, m_leave}) buttons->addWidget(b);
    f2->addLayout(buttons, r++, 0, 1, 4);
    f2->setColumnStretch(1, 1);
    f2->setColumnStretch(3, 1);
    m_contractGrid->setCols(CK::Count);
    m_contractGrid->setRows(1);
    m_contractGrid->setFixedRows(1);
    // Matched to the CK columns by position, like the widths below. The last column has no heading
    // and no width; it is the contract's id, hidden again after each listing.
    const QStringList heads = {QStringLiteral("序"),       QStringLiteral("选择"),   QStringLiteral("合同编号"),
                               QStringLiteral("合同名称"), QStringLiteral("承租方"), QString()};
    const int widths[] = {500, 600, 1800, 2600, 2600, 0};
    for (int c = 0; c < CK::Count; ++c) {
        m_contractGrid->setTextMatrix(0, c, heads[c]);
        m_contractGrid->setFixedAlignment(c, Grid::AlignCenter);
        m_contractGrid->setColWidth(c, widths[c]);
    }
    m_contractGrid->setColAlignment(CK::Tick, Grid::AlignCenter);

    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_contractTenants, &QPushButton::clicked, this, [this] { changeContractTenants(); });
    connect(m_leave, &QPushButton::clicked, this, [this] {
        if (onLeave) onLeave();
    });
    connect(m_again, &QPushButton::clicked, this, [this] { renameAgain(); });
    connect(m_parking, &QPushButton::clicked, this, [this] { changeParkingCustomers(); });
    // Only a click in the tick column changes a tick; clicks on the other columns do nothing here.
    connect(m_contractGrid, &Grid::cellClickedAt, this, [this](int row, int col) {
        if (col == CK::Tick) toggleContract(row);
    });
}

void CustomerRenameFrame::open(const ListRow& customer)
{
    // What the previous customer left is cleared before the read, so that after a failure neither
    // its contracts nor its m_onRecord can be used for the new one.
    for (QLineEdit* e : {m_number, m_oldName, m_newName, m_newEnglish, m_date}) e->clear();
    m_contractGrid->clearBody();
    m_contracts.clear();
    m_ticked.clear();
    m_onRecord = false;
    m_number->setText(customer.number);
    m_customerId = customer.id;
    runGuarded([&] {
        // With an earlier change the boxes show that change and only 再次更名 is offered, so it is not
        // saved a second time by mistake. Without one, the present name becomes the old name and
        // 保存 is offered at once.
        if (auto last = latestChange(Db::shared(), m_customerId)) {
            m_oldName->setText(last->oldName);
            m_newName->setText(last->newName);
            m_newEnglish->setText(last->newNameEn);
            m_dateBox->setDate(last->date.date());
            const int i = m_category->findText(last->newType);
            if (i >= 0) m_category->setCurrentIndex(i);
            m_onRecord = true;
            m_again->show();
            m_save->hide();
        } else {
            m_oldName->setText(customer.name);
            m_again->hide();
            m_save->show();
        }
        // The contracts are found by the customer's number, not its id, so the number box must be
        // filled before this point.
        m_contracts = contractsOf(Db::shared(), m_number->text());
        // Made anew with one false per contract, which keeps the ticks the same length as the
        // list.
        m_ticked = QList<bool>(m_contracts.size(), false);
        m_contractGrid->setRows(1 + int(m_contracts.size()));
        int r = 0;
        for (const ContractRow& c : std::as_const(m_contracts)) {
            ++r;
            setGridRow(m_contractGrid, r, c.id, CK::cellsOf(c, r, kContractUnticked));
            fitColumnsToRow(m_contractGrid, r, CK::Tick, CK::Party);
        }
    });
    m_contractGrid->setColWidth(CK::Id, 0);
    // Outside the guarded read, so the frame still opens when the read fails; raise puts it above
    // its sibling widgets.
    show();
    raise();
}

void CustomerRenameFrame::toggleContract(int row)
{
    // Row 0 is the heading row, and m_ticked is shorter than the grid by that one row: with 3
    // contracts, rows 1 to 3 pass and lead to m_ticked[0] to m_ticked[2].
    if (row < 1 || row >= m_contractGrid->Rows() || row > m_ticked.size()) return;
    bool& ticked = m_ticked[row - 1];
    ticked = !ticked;
    m_contractGrid->setTextMatrix(row, CK::Tick, ticked ? kContractTicked : kContractUnticked);
}

// Starts the next change from the last one: after a change from A to B, B becomes the old name and
// the new name is empty. Nothing is stored until 保存, which takes the place of 再次更名.
void CustomerRenameFrame::renameAgain()
{
    m_oldName->setText(m_newName->text());
    m_newName->clear();
    m_newEnglish->clear();
    m_date->clear();
    m_again->hide();
    m_save->show();
    m_newName->setFocus();
}

// Each check stops at the first thing missing, so the user gets one message at a time. The old
// name is not checked.
void CustomerRenameFrame::saveClicked()
{
    const QString title = QStringLiteral("提醒");
    if (m_customerId == 0) {
        Messages::info(QStringLiteral("尚未选择客户！"), title);
        return;
    }
    if (m_newName->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入新客户名称！"), title);
        m_newName->setFocus();
        return;
    }
    if (m_date->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入变更日期，注意变更日期不能小于上次变更的日期！"), title);
        m_date->setFocus();
        return;
    }
    if (m_category->currentText().isEmpty()) {
        Messages::info(QStringLiteral("请选择客户类别！"), title);
        return;
    }
    // Parsed apart from the check for an empty box, so that a missing date and an unreadable one
    // get different messages.
    const QDate when = parseUserDate(m_date->text());
    if (!when.isValid()) {
        Messages::info(QStringLiteral("变更日期不是有效的日期，请重新输入！"), title);
        m_date->setFocus();
        return;
    }
    // Filled by position, so the values must keep the order of Change's members. The date is
    // stored as midnight of the day entered.
    Change ch{m_customerId,      QDateTime(when, QTime(0, 0)), m_oldName->text(),
              m_newName->text(),   m_newEnglish->text(),           m_category->currentText()};
    if (!runGuarded([&] {
            switch (saveRename(Db::shared(), ch)) {
            case RenameResult::NoCustomer:
                Messages::tell(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"));
                return false;
            case RenameResult::Saved: break;
            }
            // Called within the guarded body, so a DbError thrown by the screen's handler is
            // reported below like one from saveRename, and the success message is not reached.
            if (onRenamed) onRenamed(ch);
            return true;
        }, [](const DbError& e) {
            // A failed save names the error's number and description under the program's name.
            Messages::error(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description());
        }))
        return;
    // Reached only after a stored change; from here the contract command accepts the new name.
    m_onRecord = true;
    Messages::tell(QStringLiteral("更名保存成功！"));
}

void CustomerRenameFrame::changeContractTenants()
{
    const QString name = m_newName->text().trimmed();
    if (name.isEmpty()) {
        Messages::info(QStringLiteral("尚未设置新的客户名称，无法修改合同信息！"), QStringLiteral("提醒"));
        return;
    }
    // A name merely typed into the box is not enough: a change must have been found on opening or
    // saved since.
    if (!m_onRecord) {
        Messages::info(QStringLiteral("客户信息变更不成功或尚未进行变更处理！"), QStringLiteral("提示"));
        return;
    }
    // Only the heading row is there, so there is nothing to tick and the command ends without a
    // message.
    if (m_contractGrid->Rows() <= 1) return;
    QList<qint64> ids;
    // Gathers ids by position: with ticks off, on, on, the second and third contracts are passed
    // on.
    for (int i = 0; i < m_contracts.size() && i < m_ticked.size(); ++i)
        if (m_ticked.at(i)) ids << m_contracts.at(i).id;
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要更改承租方(客户名称)的对应合同！"), QStringLiteral("提醒"));
        return;
    }
    if (!runGuarded([&] { renameContracts(Db::shared(), m_number->text(), ids, name); })) return;
    Messages::info(QStringLiteral("合同信息中的承租方名称变更成功！"), Messages::appTitle(), MsgIcon::None);
}

// The ticks play no part here; only the customer's number and the new name are handed on. The
// question comes after both checks, so the user is not asked to confirm something that cannot run.
void CustomerRenameFrame::changeParkingCustomers()
{
    if (m_number->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("无法进行车位登记客户信息的修改！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m_newName->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("尚未设置新的客户名称，无法修改车位登记信息！"), QStringLiteral("提醒"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行车位登记客户名称的修改吗？"), QStringLiteral("变更提醒"))) return;
    if (!runGuarded([&] { renameParking(Db::shared(), m_number->text(), m_newName->text()); })) return;
    Messages::info(QStringLiteral("车位登记客户名称修改完成！"), Messages::appTitle(), MsgIcon::None);
}
