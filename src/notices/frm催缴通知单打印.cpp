/*
 * Turns the contracts ticked in the tree into print conditions and opens the print control window
 * on them. Refreshing stores the ticked fee items in m_items and fills the contract tree from
 * them; printing then works with those stored items, not with the ticks of the moment, so a
 * refresh has to come first. Ticks in both trees pass through nodeTicked().
 */
#include "notices/frm催缴通知单打印.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/dunningconditions.h"
#include "notices/dunningcontracts.h"
#include "notices/dunningtree.h"
#include "notices/frm打印控制.h"

frm催缴通知单打印::frm催缴通知单打印(QWidget* parent) : DunningFrame(S(notices::dunning::kSecondScreen), parent)
{
    auto* options = new QHBoxLayout;
    Option1[0] = new QRadioButton(S("明细"), this);
    Option1[0]->setObjectName(S("Option1(0)"));
    Option1[1] = new QRadioButton(S("汇总"), this);
    Option1[1]->setObjectName(S("Option1(1)"));
    Option1[1]->setChecked(true);
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    options->addStretch();
    contracts()->commandRows()->addLayout(options);
    auto* buttons = new QHBoxLayout;
    printButton = namedButton(this, S("打印"), S("Command3"));
    closeButton = namedButton(this, S("退出"), S("Command1"));
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    contracts()->commandRows()->addLayout(buttons);
    // Nothing is drawn on this screen's page.
    previewBox->setToolTip(S("通知单在打印控制窗口中打印"));

    contracts()->nodeChanged = [this](QTreeWidgetItem* n) { nodeTicked(n); };
    conditions()->itemChanged = [this](QTreeWidgetItem* n) { nodeTicked(n); };
    conditions()->refreshClicked = [this] { Command2_Click(); };
    connect(printButton, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm催缴通知单打印::nodeTicked(QTreeWidgetItem* n)
{
    // Setting a child's tick can report a change and come back here. The flag makes those nested
    // calls return at once, so a tick reaches the direct children and goes no deeper. Nodes
    // without children need no spreading.
    if (m_spreading || !n || n->childCount() == 0) return;
    m_spreading = true;
    const Qt::CheckState state = n->checkState(0);
    for (int i = 0; i < n->childCount(); ++i) n->child(i)->setCheckState(0, state);
    m_spreading = false;
}

// The picker's month is taken over before anything else, so the tree is filled for the month on
// screen. A missing format stops the refresh before m_items is touched.
void frm催缴通知单打印::Command2_Click()
{
    conditions()->takePickerMonth();
    const Session& s = Session::current();
    bool available = false;
    if (!runGuarded([&] { available = notices::dunning::检查通知格式(Db::shared(), s.CurrentDeptNo, s.CurrentDeptName); })) return;
    if (!available) {
        Messages::tell(S("没有设置缴款通知格式，不能打印缴款通知书！"));
        return;
    }
    m_items = conditions()->tickedItems();
    if (m_items.isEmpty()) {
        Messages::tell(S("请至少勾选一个应收费用项目！"));
        return;
    }
    fillContractTree(m_items, true);
}

bool frm催缴通知单打印::Command3_Click()
{
    const Session& s = Session::current();
    bool available = false;
    // The format is checked again here, because it may have changed since the refresh.
    if (!runGuarded([&] { available = notices::dunning::检查通知格式(Db::shared(), s.CurrentDeptNo, s.CurrentDeptName); }) || !available)
        return false;
    // The fee items of the last refresh: after a refresh that stopped at the fee item
    // message there are none, and the hand-over is refused rather than printing
    // notices without receivables.
    if (m_items.isEmpty()) {
        Messages::tell(S("请至少勾选一个应收费用项目！"));
        return false;
    }
    const notices::dunning::Grouping grouping = Option1[0]->isChecked() ? notices::dunning::Grouping::None : notices::dunning::Grouping::ByItem;
    QList<notices::reportprinter::Condition> heads, lists;
    for (QTreeWidgetItem* n : contracts()->nodes()) {
        const QString key = notices::dunningtree::keyOf(n);
        // Nodes whose key starts with H stand for what is printed; others, ticked or not, are
        // skipped. The rest of the key is the code: "H123" gives "123".
        if (!key.startsWith(QLatin1Char('H')) || n->checkState(0) != Qt::Checked) continue;
        heads << notices::dunning::headCondition(key.mid(1));
        // Added in step with the head, so both lists have the same length and order. The print
        // control pairs them by index.
        lists << notices::dunning::listCondition(key.mid(1), m_items, conditions()->month(), grouping);
    }
    // Replaces the window of the previous hand-over. Delete-on-close is switched off so that
    // printControl() still points to a living window after it closes.
    delete m_control;
    m_control = new frm打印控制(this);
    m_control->setAttribute(Qt::WA_DeleteOnClose, false);
    m_control->setConditions(heads, lists);
    m_control->setTag(S(notices::dunning::kSecondScreen));
    if (showControl)
        showControl(m_control);
    else
        m_control->exec();
    return true;
}
