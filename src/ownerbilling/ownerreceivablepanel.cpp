/*
 * Lets the user tick accounts, fee items and a month range, then fills one grid either with newly
 * generated receivables or with stored ones. Generating checks the input, runs on a reopened
 * connection, keeps the collected registrations and lists the rows. Viewing reads what is stored
 * for the ticked owners and leaves those registrations alone. The difference row works from the
 * registrations, so it needs a successful generation first and does nothing without one.
 */
#include "ownerbilling/ownerreceivablepanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/billscreenparts.h"
#include "ownerbilling/ownerticktree.h"

namespace ownerbilling {

// Builds the page with the tick tree and the choices in a fixed left column and the grid taking
// the remaining width. Both buttons start disabled until listOwners() has run.
OwnerReceivablePanel::OwnerReceivablePanel(QWidget* pages) : QWidget(pages)
{
    setObjectName(S("Picture1"));
    auto* p1 = new QHBoxLayout(this);
    p1->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    owners = new OwnerTickTree(this, left, {"Label1_1", "Check1", "TreeView1"}, true);
    choice = new QWidget(this);
    choice->setObjectName(S("Picture2"));
    auto* p2 = new QVBoxLayout(choice);
    p2->setContentsMargins(0, 0, 0, 0);
    auto* itemsHead = new QHBoxLayout;
    itemsHead->addWidget(namedLabel(choice, S("收费项目"), S("Label1_2")));
    itemsHead->addStretch(1);
    allItems = new QCheckBox(S("选择全部"), choice);
    allItems->setObjectName(S("Check2"));
    connect(allItems, &QCheckBox::clicked, this, [this] { allItemsClicked(); });
    itemsHead->addWidget(allItems);
    p2->addLayout(itemsHead);
    feeItems = namedList(choice, "List1");
    feeItems->setMaximumHeight(130);
    p2->addWidget(feeItems);
    auto* range = new QHBoxLayout;
    range->addWidget(namedLabel(choice, S("收费年月范围  从"), S("Label1_3")));
    for (int i = 0; i < 2; ++i) {
        months[i] = narrowBox(choice, QStringLiteral("Text1_%1").arg(i), 70);
        range->addWidget(months[i]);
        if (i == 0) range->addWidget(namedLabel(choice, S("至"), S("Label1_4")));
    }
    range->addStretch(1);
    p2->addLayout(range);
    auto* buttons = new QHBoxLayout;
    generate = namedButton(choice, S("应收生成"), S("Command1"));
    view = namedButton(choice, S("应收查看"), S("Command2"));
    generate->setEnabled(false);
    view->setEnabled(false);
    connect(generate, &QPushButton::clicked, this, [this] { generateClicked(); });
    connect(view, &QPushButton::clicked, this, [this] { viewClicked(); });
    buttons->addWidget(generate);
    buttons->addWidget(view);
    p2->addLayout(buttons);
    left->addWidget(choice);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(300);
    left->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(leftBox);
    auto* right = new QVBoxLayout;
    right->addWidget(namedLabel(this, S("应收列表"), S("Label1_5")));
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid1"));
    // The last four columns have no width and carry keys for the row. A generated row keeps its
    // owner, item, department and account number there; a viewed or difference row fills only the
    // last one, with the receivable's id. Code reading that last column must therefore know which
    // kind of row it has.
    declareColumns(grid, {{S("序"), 500, Grid::AlignLeft},
                          {S("业主"), 3300, Grid::AlignLeft},
                          {S("收费项目"), 1700, Grid::AlignLeft},
                          {S("年月"), 900, Grid::AlignLeft},
                          {S("收费标准"), 1000, Grid::AlignRight},
                          {S("面积"), 1000, Grid::AlignRight},
                          {S("金额"), 1100, Grid::AlignRight},
                          {S("说明"), 3900, Grid::AlignLeft},
                          {QString(), 0, Grid::AlignLeft},
                          {QString(), 0, Grid::AlignLeft},
                          {QString(), 0, Grid::AlignLeft},
                          {QString(), 0, Grid::AlignLeft}});
    right->addWidget(grid, 1);
    p1->addLayout(right, 1);
}

// The entries are kept as well as shown, since itemEntry() later turns the codes in result rows
// back into their texts.
void OwnerReceivablePanel::listFeeItems(const QList<FeeItemEntry>& items)
{
    m_items = items;
    fillTickList(feeItems, feeItemTicks(items));
}

void OwnerReceivablePanel::listOwners(const QList<Owner>& list)
{
    owners->listOwners(list);
    // Follows the new list each time, so changing to an office without owners disables generating
    // again.
    generate->setEnabled(!owners->isEmpty());
    view->setEnabled(true);
}

void OwnerReceivablePanel::setMonths(const QString& month)
{
    months[0]->setText(month);
    months[1]->setText(month);
}

void OwnerReceivablePanel::allItemsClicked()
{
    // The box is wired to clicked, which a change made by code does not raise. Ticking a single
    // item leaves the box as it was.
    for (int i = 0; i < feeItems->count(); ++i) feeItems->item(i)->setCheckState(allItems->isChecked() ? Qt::Checked : Qt::Unchecked);
}

// A code that is not among the listed items gives an empty text, so its row still appears with a
// blank item cell.
QString OwnerReceivablePanel::itemEntry(const QString& code) const
{
    for (const FeeItemEntry& e : m_items)
        if (e.code == code) return e.text();
    return {};
}

// Checks run from the month range through owners and items to the question about a long range, and
// the first one that fails ends the call. The grid is emptied before them, so even a refused run
// leaves no old rows on show.
void OwnerReceivablePanel::generateClicked()
{
    grid->clearBody();
    const QString refusal = monthRangeRefusal(months[0]->text(), months[1]->text());
    if (!refusal.isEmpty()) return Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
    // This test accepts any ticked node, owner or account, while the run itself is given only the
    // ticked accounts.
    const bool anyTicked = owners->anyTicked();
    const QList<TickedAccount> accounts = owners->tickedAccounts();
    if (!anyTicked) return Messages::info(S("请选择业主"), Messages::appTitle(), MsgIcon::None);
    const QStringList items = tickedCodes(feeItems);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
    // toInt() turns text that is no number into 0, so the range has to pass monthRangeRefusal()
    // before it is converted here.
    if (const QString question = longRangeQuestion(months[0]->text().toInt(), months[1]->text().toInt());
        !question.isEmpty() && !Messages::askYesNo(question))
        return;
    // A run that passed the checks replaces the registrations the difference row reads,
    // also when it fails: a failed run leaves none behind.
    m_collected.clear();
    GenerationRun run;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = runGuarded([&] {
        // The run starts on a connection opened afresh.
        Db::shared().reopen();
        run = ownerbilling::generate(Db::shared(), Session::current().CurrentDeptNo, accounts, items, months[0]->text().toInt(),
                                     months[1]->text().toInt());
    });
    // Qt stacks override cursors, so the one set above needs exactly one restore, placed before
    // the return for a failed run.
    QApplication::restoreOverrideCursor();
    if (!done) return;
    m_collected = run.registrations;
    appendGeneratedRows(run);
}

// Each generated row refers to its registration by index into the same run's list, so rows and
// registrations must not be mixed between runs or reordered apart.
void OwnerReceivablePanel::appendGeneratedRows(const GenerationRun& run)
{
    grid->setRedraw(false);
    for (const GeneratedRow& g : run.rows) {
        const FeeRegistration& r = run.registrations[g.registration];
        // The row count before adding serves as the sequence number: with one heading row and an
        // empty body it is 1, and the next row gets 2.
        const int row = grid->Rows();
        // The rate is read without a test, so a registration that produced rows must have one; a
        // missing area just leaves its cell empty. Amounts charged by area are written with two
        // decimals, others in the plain money form.
        grid->AddItem({QString::number(row), r.label, itemEntry(r.item), QString::number(g.month), plainMoney(*r.rate),
                       r.area ? r.area->toPlainString() : QString(), r.byArea ? g.amount.toString(2) : plainMoney(g.amount), g.note,
                       r.owner, r.item, r.department, QString::number(r.account)});
    }
    grid->setRedraw(true);
}

// Lists stored receivables by ticked owner, so ticking accounts alone is not enough here. The
// months go to the query as typed, without the range check that generating makes.
void OwnerReceivablePanel::viewClicked()
{
    const QStringList ticked = owners->tickedOwners();
    if (ticked.isEmpty()) return Messages::info(S("请选择业主"), Messages::appTitle(), MsgIcon::None);
    const QStringList items = tickedCodes(feeItems);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
    QList<ViewRow> rows;
    // The query runs before the grid is cleared, so a failed read leaves the previous rows
    // standing.
    if (!runGuarded([&] { rows = viewReceivables(Db::shared(), ticked, items, months[0]->text(), months[1]->text()); })) return;
    const QHash<QString, QString> ownerText = owners->ownerTexts();
    grid->setRedraw(false);
    grid->clearBody();
    int n = 0;
    for (const ViewRow& r : rows)
        grid->AddItem({QString::number(++n), ownerText.value(r.owner), itemEntry(r.item), r.month, r.price, r.usage, plainMoney(r.amount),
                       r.note, QString(), QString(), QString(), QString::number(r.id)});
    grid->setRedraw(true);
}

void OwnerReceivablePanel::应收生成(int month, const QString& owner, const QString& label)
{
    const QStringList items = tickedCodes(feeItems);
    // Without ticked items or collected registrations there is nothing to work from, and the call
    // ends without a message.
    if (items.isEmpty() || m_collected.isEmpty()) return;
    QList<DifferenceRow> rows;
    if (!runGuarded([&] { rows = addDifferenceRows(Db::shared(), Session::current().CurrentDeptNo, month, owner, items, m_collected); }))
        return;
    // The rows are added below what the grid already shows and continue its numbering. The label
    // comes from the caller, not from the tree.
    for (const DifferenceRow& r : rows) {
        const int row = grid->Rows();
        grid->AddItem({QString::number(row), label, itemEntry(r.item), QString::number(r.month), plainMoney(r.rate),
                       r.area ? r.area->toPlainString() : QString(), plainMoney(r.amount), r.note, QString(), QString(), QString(),
                       QString::number(r.id)});
    }
}

} // namespace ownerbilling
