/*
 * Lets the operator walk from an office to a building to a contract and hands the chosen contract
 * to whoever set onPicked. Choosing an office rebuilds the tree; contracts in force are loaded at
 * once, while those of a termination year are read when that year is clicked. Each tree item
 * carries a text key under Qt::UserRole, and nodeClicked() decides by its first character what a
 * click means. A click on a contract fills m_picked and enables the confirm button, and confirm()
 * reports both and hides the frame.
 */
#include "invoicing/internalpayerpicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/text.h"
#include "invoicing/internalexchange.h"

using namespace invoicing::internalexchange;

InternalPayerPicker::InternalPayerPicker(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture6"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
    auto* p6 = new QGridLayout(this);
    p6->addWidget(namedLabel(this, S("客户选择"), QStringLiteral("Label1"), 33), 0, 0);
    // Image4: the close mark, as "取消" does.
    QPushButton* closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image4"));
    closeMark->setFixedWidth(28);
    p6->addWidget(closeMark, 0, 1, Qt::AlignRight);
    offices = namedComboBox(this, S("Combo5"));
    p6->addWidget(namedLabel(this, S("管理项目"), QStringLiteral("Label1"), 34), 1, 0);
    p6->addWidget(offices, 1, 1);
    tree = new QTreeWidget(this);
    tree->setObjectName(S("TreeView2"));
    tree->setHeaderHidden(true);
    p6->addWidget(tree, 2, 0, 1, 2);
    choice = namedLabel(this, S("请选择业户"), QStringLiteral("Label1"), 35);
    p6->addWidget(choice, 3, 0, 1, 2);
    confirmButton = namedButton(this, S("确定"), S("Command14"));
    cancelButton = namedButton(this, S("取消"), S("Command13"));
    p6->addWidget(confirmButton, 4, 0);
    p6->addWidget(cancelButton, 4, 1);

    // activated fires on a user's choice, not on setCurrentIndex(), so filling the list in
    // listOffices() starts no query.
    connect(offices, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { nodeClicked(n); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { hide(); });
    connect(closeMark, &QPushButton::clicked, this, [this] { hide(); });
}

void InternalPayerPicker::listOffices(const QList<exchange::ExchangeOffice>& list)
{
    for (const exchange::ExchangeOffice& o : list) offices->addItem(o.text(), o.code);
    // A combo box selects its first item when filled; -1 undoes that, so the operator has to
    // choose an office.
    offices->setCurrentIndex(-1);
}

void InternalPayerPicker::officeChosen()
{
    runGuarded([this] {
        Db& db = Db::shared();
        tree->clear();
        const QString office = offices->currentData().toString(); // the code as item data
        const QDate today = QDate::currentDate();
        for (const Building& b : invoicing::internalexchange::buildings(db, office, m_range)) {
            auto* node = new QTreeWidgetItem(tree, {b.address});
            // Keys starting with L or Z mark grouping items, which nodeClicked() answers by just
            // disabling the confirm button.
            node->setData(0, Qt::UserRole, S("L") + QString::number(b.id));
            auto* live = new QTreeWidgetItem(node, {S("履行中合同")});
            live->setData(0, Qt::UserRole, S("L") + QString::number(b.id) + S(" LX"));
            for (const ContractNode& c : contractsInForce(db, b.id, today)) {
                auto* n = new QTreeWidgetItem(live, {c.text});
                // For contract H1 of customer C7 in building 12 the key is "*H1*C7*12";
                // nodeClicked() takes the part between the first two stars, "H1".
                n->setData(0, Qt::UserRole, S("*") + c.number + S("*") + c.customer + S("*") + QString::number(b.id));
            }
            auto* ended = new QTreeWidgetItem(node, {S("已中止合同")});
            ended->setData(0, Qt::UserRole, S("Z") + QString::number(b.id) + S(" ZZ"));
            for (const QString& y : terminationYears(db, b.id)) {
                auto* n = new QTreeWidgetItem(ended, {y + S("年")});
                // Year 2023 in building 12 gives "@2023L12", which holds what the later contract
                // query needs.
                n->setData(0, Qt::UserRole, S("@") + y + S("L") + QString::number(b.id));
            }
        }
        if (tree->topLevelItemCount() > 0) tree->topLevelItem(0)->setExpanded(true);
        choice->setText(S("请选择客户"));
        // The former pick belonged to the tree just cleared, so it is dropped and confirming waits
        // for a new click.
        m_picked.clear();
        confirmButton->setEnabled(false);
    });
}

void InternalPayerPicker::nodeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    confirmButton->setEnabled(false);
    const QString key = node->data(0, Qt::UserRole).toString();
    if (key.startsWith(QLatin1Char('*'))) {
        m_picked = key.section(QLatin1Char('*'), 1, 1);
        choice->setText(node->text(0));
        confirmButton->setEnabled(true);
    } else if (key.startsWith(QLatin1Char('@')) && node->childCount() == 0) {
        // Reached only while the year has no children, so a second click does not add its
        // contracts twice. A year that returned none is queried again.
        runGuarded([&] {
            // From "@2023L12" the part after L gives building 12, and four characters from
            // position 1 give "2023".
            const qint64 building = key.section(QLatin1Char('L'), 1).toLongLong();
            const QString year = key.mid(1, 4);
            for (const ContractNode& c : terminatedContracts(Db::shared(), building, year)) {
                auto* n = new QTreeWidgetItem(node, {c.text});
                n->setData(0, Qt::UserRole, S("*") + c.number + S("*") + c.customer + S("*") + QString::number(building));
            }
            node->setExpanded(true);
        });
    }
}

void InternalPayerPicker::confirm()
{
    // The handler may be unset, in which case confirming just hides the frame.
    if (onPicked) onPicked(choice->text(), m_picked);
    hide();
}
