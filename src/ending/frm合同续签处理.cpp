/*
 * Renews a lease contract in steps that depend on each other. Choosing an office fills the
 * contract tree, and clicking or finding a contract loads its head, area and fee periods. The
 * check button hands the listed period ids to the check list, whose state the renewal then
 * requires. The renewal validates the typed boxes, adds the old contract's number, its actual end
 * and the lease type, and passes all of it to one database call. The loaded area is shared by the
 * period amounts and the check, so it must belong to the contract on show.
 */
#include "ending/frm合同续签处理.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "common/gridfit.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "common/text.h"

namespace {

// Enter in a renewal box reaches the screen as a key press of that box.
class EnterWatch : public QObject {
public:
    // The parent owns the filter, so a filter created with its box as parent goes away together
    // with that box.
    EnterWatch(QObject* parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}
    // Calls the handler for both the main Return key and the keypad Enter, then hands the event to
    // the base class, which does not swallow it, so the box still handles the key itself.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) m_onEnter();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

// Builds the tree side, the old contract, the renewal boxes and the bottom bar, then wires the
// signals. loadScreen comes last because it fills controls made here.
frm合同续签处理::frm合同续签处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm合同续签处理"));
    setWindowTitle(S("合同续签处理"));

    // Left: the office and the contract tree.
    m_office = namedComboBox(this, S("Combo1"));
    m_picker = new RenewalContractPicker(this);
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(namedLabel(this, S("管理项目")));
    officeRow->addWidget(m_office, 1);
    left->addLayout(officeRow);
    m_picker->placeTree(left, 1);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftWidget->setMinimumWidth(220);
    leftWidget->setMaximumWidth(320);

    // Right, top: the old contract.
    oldContractFrame = new QGroupBox(S("原合同信息"), this);
    oldContractFrame->setObjectName(S("Frame1"));
    auto* head = new QGridLayout;
    const char* heads[] = {"合同编号", "客户名称", "合同起始日期", "合同终止日期", "租赁天数", "座落"};
    for (int i = 0; i < 6; ++i) {
        m_oldFields[i] = namedLineEdit(oldContractFrame, S("Text1(%1)").arg(i));
        m_oldFields[i]->setReadOnly(true);
    }
    // Each pair is a row and a caption-and-box pair within it. Entry 3 is {1, 1}, so its caption
    // goes to row 1, column 2 and its box to column 3.
    const int at[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (int i = 0; i < 6; ++i) {
        head->addWidget(namedLabel(oldContractFrame, S(heads[i])), at[i][0], at[i][1] * 2);
        head->addWidget(m_oldFields[i], at[i][0], at[i][1] * 2 + 1);
    }
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 2);
    m_oldPeriods = new Grid(oldContractFrame);
    m_oldPeriods->setObjectName(S("MSFlexGrid1"));
    // The order must match the cell list built in loadContract. The last two columns have width 0
    // and carry the item code and the period id out of sight.
    declareColumns(m_oldPeriods, {{S("序")},
                                 {S("项目")},
                                 {S("设置时段")},
                                 {S("计费方式")},
                                 {S("收费标准"), -1, Grid::AlignRight},
                                 {S("减免天数"), -1, Grid::AlignRight},
                                 {S("时段总金额"), -1, Grid::AlignRight},
                                 {QString(), 0},
                                 {QString(), 0}});
    m_oldPeriods->setFixedCols(1);
    m_checkList = new RenewalCheckList(oldContractFrame);
    auto* frame1 = new QVBoxLayout(oldContractFrame);
    frame1->addLayout(head);
    frame1->addWidget(namedLabel(oldContractFrame, S("收费标准")));
    frame1->addWidget(m_oldPeriods, 1);
    auto* receivablesLine = new QHBoxLayout;
    receivablesLine->addWidget(namedLabel(oldContractFrame, S("应收账款信息")));
    m_checkList->placeNotes(receivablesLine);
    frame1->addLayout(receivablesLine);
    m_checkList->placeList(frame1, 1);

    // Right, below: the new contract.
    renewalFrame = new QGroupBox(S("续签合同信息"), this);
    renewalFrame->setObjectName(S("Frame2"));
    auto* inputs = new QGridLayout(renewalFrame);
    const char* inputCaptions[] = {"续签合同编号", "合同起始日期", "合同终止日期", "合同金额",
                                   "续签日期",     "本方经办人",   "对方经办人",   "租赁天数"};
    // Four boxes fit on a row, each taking two grid columns. Box 5 lands on row 1 with its caption
    // in column 2 and its edit in column 3.
    for (int i = 0; i < 8; ++i) {
        m_renewalFields[i] = namedLineEdit(renewalFrame, S("Text4(%1)").arg(i));
        inputs->addWidget(namedLabel(renewalFrame, S(inputCaptions[i])), i / 4, (i % 4) * 2);
        inputs->addWidget(m_renewalFields[i], i / 4, (i % 4) * 2 + 1);
        inputs->setColumnStretch((i % 4) * 2 + 1, 1);
        const int index = i;
        // The key is passed as 13 whichever Enter key was pressed, the value renewalKeyPressed
        // tests for. All eight boxes are watched, and that method picks out the one that matters.
        m_renewalFields[i]->installEventFilter(new EnterWatch(m_renewalFields[i], [this, index] { renewalKeyPressed(index, 13); }));
    }
    // The lease days are worked out from the two dates and are not typed.
    m_renewalFields[7]->setReadOnly(true);

    // The bottom bar.
    commandBar = new QWidget(this);
    commandBar->setObjectName(S("Picture1"));
    m_picker->buildSearch(commandBar);
    m_actualEnd = new DateBox(commandBar, S("DTPicker1"));
    m_actualEnd->setAlwaysDated(true);
    m_actualEnd->setDisplayFormat(S("yyyy-MM-dd"));
    checkButton = namedButton(commandBar, S("数据核对"), S("Command1"));
    renewButton = namedButton(commandBar, S("续签确定"), S("Command3"));
    closeButton = namedButton(commandBar, S("退出"), S("Command2"));
    auto* bar = new QHBoxLayout(commandBar);
    bar->setContentsMargins(0, 2, 0, 2);
    bar->addWidget(namedLabel(commandBar, S("定位")));
    bar->addWidget(namedLabel(commandBar, S("按商户名称")));
    bar->addWidget(namedLabel(commandBar, S("值")));
    m_picker->placeSearch(bar);
    bar->addStretch(1);
    bar->addWidget(namedLabel(commandBar, S("原合同实际中止日期")));
    bar->addWidget(m_actualEnd);
    for (QPushButton* b : {checkButton, renewButton, closeButton}) {
        b->setMinimumWidth(85);
        bar->addWidget(b);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(oldContractFrame, 1);
    right->addWidget(renewalFrame);
    auto* body = new QHBoxLayout;
    body->addWidget(leftWidget);
    body->addLayout(right, 1);
    operatorStatus = newStatusBar(this);
    const Session& user = Session::current();
    // Nine panels are made: three caption and value pairs, then three empty ones. Index 6 takes
    // the progress text of setStatus, 7 the date and 8 the time, so adding a panel in front shifts
    // all three.
    panels = addStatusPanels(operatorStatus,
                             {S("操作员"), user.CurrentUserName, S("部门"), user.CurrentDeptName, S("岗位"), user.CurrentPostName,
                              QString(), QString(), QString()},
                             6);
    runStatusClock(panels[7], S("yyyy-MM-dd"), 60000);
    runStatusClock(panels[8], S("HH:mm:ss"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->addLayout(body, 1);
    outer->addWidget(commandBar);
    outer->addWidget(operatorStatus);

    // The activated signal follows a choice by the user, not a change made in code, so filling the
    // list in loadScreen does not start officeChosen.
    connect(m_office, &QComboBox::activated, this, [this] { officeChosen(); });
    m_picker->contractClicked = [this](QTreeWidgetItem* item) { contractClicked(item); };
    // A contract found by the search is loaded by the same path as one that is clicked.
    m_picker->contractFound = [this](QTreeWidgetItem* node) { contractClicked(node); };
    connect(checkButton, &QPushButton::clicked, this, [this] { checkClicked(); });
    connect(renewButton, &QPushButton::clicked, this, [this] { renewClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    resize(1000, 680);
    maximiseOnActivation(this);
    loadScreen();
}

void frm合同续签处理::loadScreen()
{
    m_actualEnd->setDate(QDate::currentDate());
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        LeaseTypeCode = ending::renewal::leaseTypeCode(db);
        m_office->clear();
        for (const reference::OfficeChoice& o : reference::userOffices(db, user)) m_office->addItem(o.text(), o.code);
        // A combo box selects its first entry when items are added to an empty list. Going back to
        // -1 leaves no office chosen, and officeCode then returns an empty text.
        m_office->setCurrentIndex(-1);
        BuildingRangeList = property::buildingrange::buildingIds(db, user.CurrentUserNo);
    });
}

QString frm合同续签处理::officeCode() const
{
    return m_office->currentIndex() < 0 ? QString() : m_office->currentData().toString();
}

void frm合同续签处理::setStatus(const QString& text)
{
    panels[6]->setText(text);
}

// Clears the line edits found at any depth below this screen, read-only ones included. The date
// box's inner editor is spared so that the actual end keeps its date. The area is reset too, as it
// belongs to the contract being cleared.
void frm合同续签处理::ClearTextBoxes()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != m_actualEnd->edit()) e->clear();
    m_area = Decimal();
}

// With no office chosen it returns before anything is cleared. Otherwise the old contract's data
// goes first, since it may belong to another office, and the office's tolerance is set before any
// check can run.
void frm合同续签处理::officeChosen()
{
    const QString office = officeCode();
    if (office.isEmpty()) return;
    ClearTextBoxes();
    m_oldPeriods->clearBody();
    m_checkList->clear();
    runGuarded([&] {
        Db& db = Db::shared();
        m_checkList->setTolerance(ending::renewal::officeTolerance(db, office));
        // The contract query is limited to the user's buildings, so with none assigned the user is
        // told and the query is not made.
        if (BuildingRangeList.isEmpty()) {
            Messages::info(S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName());
            return;
        }
        m_picker->show(ending::renewal::renewableContracts(db, office, BuildingRangeList));
    });
}

void frm合同续签处理::contractClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    // The node's key has one extra character in front of the contract number, which is cut off
    // here.
    loadContract(node->data(0, Qt::UserRole).toString().mid(1));
}

// Loads one contract into the upper frame. The period grid, check list and renewal boxes are
// emptied first, so a check or typed data for the previous contract cannot be carried into a
// renewal of this one.
void frm合同续签处理::loadContract(const QString& number)
{
    m_oldPeriods->clearBody();
    m_checkList->clear();
    for (QLineEdit* e : m_renewalFields) e->clear();
    m_checkList->forget();
    runGuarded([&] {
        Db& db = Db::shared();
        const std::optional<ending::renewal::ContractHead> c = ending::renewal::loadContract(db, number);
        if (!c) return;
        m_oldFields[0]->setText(c->number);
        // A contract without an area counts as area 0. This must be set before the periods are
        // listed, because 总金额 reads it for each dated row.
        m_area = c->area.value_or(Decimal());
        m_oldFields[1]->setText(c->tenant);
        m_oldFields[2]->setText(userDateText(c->start));
        m_oldFields[3]->setText(userDateText(c->end));
        // The day count needs both dates; if either is missing the box stays empty instead of
        // showing a wrong number.
        m_oldFields[4]->setText(c->start.isValid() && c->end.isValid() ? QString::number(ending::renewal::leaseDays(c->start, c->end)) : QString());
        m_oldFields[5]->setText(c->location);
        // The periods are read before the grid is hidden, so a failing query leaves the grid
        // visible.
        const QList<contracts::FeePeriod> periods = ending::renewal::feePeriods(db, c->number);
        m_oldPeriods->hide();
        m_oldPeriods->setRedraw(false);
        int n = 0;
        for (const contracts::FeePeriod& p : periods) {
            const bool dated = p.start.isValid() && p.end.isValid();
            const Decimal relief = ending::renewal::reliefOf(p.rentFreeDays);
            // A period lacking a start or end gets a blank amount. The dates travel as text in the
            // user's format and 总金额 parses them back.
            const QString amount = dated ? 总金额(p.byDay, p.byQuantity, p.byArea, p.byMeter, p.unitPrice, relief, p.fixedAmount,
                                                  userDateText(p.start), userDateText(p.end))
                                               .toString(2)
                                         : QString();
            // The period id is also attached as row data, which is where checkClicked picks it up.
            const int row = appendGridRow(m_oldPeriods, p.id,
                                          {QString::number(++n), p.itemCode + QLatin1Char(' ') + p.itemName,
                                           userDateText(p.start) + S(" 至 ") + userDateText(p.end), ending::settlement::listedMethodText(p),
                                           ending::settlement::listedRateText(p), p.rentFreeDays.isEmpty() ? QStringLiteral("0") : p.rentFreeDays,
                                           amount, p.itemCode, QString::number(p.id)});
            // Nine columns less 3 gives 6, the amount column. Stopping there keeps the two hidden
            // columns at width 0.
            widenToRow(m_oldPeriods, row, 0, m_oldPeriods->Cols() - 3, 90);
        }
        m_oldPeriods->setRedraw(true);
        m_oldPeriods->show();
    });
}

// Of the four method flags only byDay affects the result; the other three are accepted and
// ignored. The area comes from m_area, so the answer depends on the contract loaded last.
Decimal frm合同续签处理::总金额(bool byDay, bool /*byQuantity*/, bool /*byArea*/, bool /*byReading*/, const Decimal& unitPrice,
                                const Decimal& relief, const Decimal& fixedAmount, const QString& start, const QString& end) const
{
    return ending::renewal::periodAmount(byDay, unitPrice, relief, fixedAmount, parseUserDate(start), parseUserDate(end), m_area);
}

// Reacts to Enter in box 2, the new end date, and ignores other boxes and keys. Both dates must
// parse before the lease days are worked out.
void frm合同续签处理::renewalKeyPressed(int index, int key)
{
    if (index != 2 || key != 13) return;
    const QDate start = parseUserDate(m_renewalFields[1]->text()), end = parseUserDate(m_renewalFields[2]->text());
    if (!start.isValid() || !end.isValid()) {
        Messages::info(S("日期输入不正确，请按照例[2012-01-01]输入！"), S("提醒"));
        return;
    }
    // This box is for display: the renewal is given boxes 0 to 6 and does not read it.
    m_renewalFields[7]->setText(QString::number(ending::renewal::leaseDays(start, end)));
}

// Drops the former check result before anything else, so pressing the button with no contract
// loaded leaves no result standing.
void frm合同续签处理::checkClicked()
{
    m_checkList->clear();
    if (m_oldFields[0]->text().isEmpty()) return;
    QList<qint64> periods;
    // Row 0 is the heading, so the ids are collected from row 1 on.
    for (int row = 1; row < m_oldPeriods->Rows(); ++row) periods << m_oldPeriods->RowData(row).toLongLong();
    m_checkList->check(periods, m_area);
}

// Asks the check list whether the check went through and every row is ticked, and tests the typed
// texts, before any database work. The wait cursor is lifted before the success message appears.
void frm合同续签处理::renewClicked()
{
    // Filled by the check but not passed on; MoAddContract reads the boxes again into an input of
    // its own.
    ending::renewal::RenewalInput input;
    const ending::renewal::RenewalOutcome checked = ending::renewal::checkTexts(
        m_checkList->checked(), m_checkList->allTicked(),
        {m_renewalFields[0]->text(), m_renewalFields[1]->text(), m_renewalFields[2]->text(), m_renewalFields[3]->text(), m_renewalFields[4]->text(), m_renewalFields[5]->text(), m_renewalFields[6]->text()},
        &input);
    if (!checked.ok) {
        Messages::info(checked.message, S("提醒"));
        // Turns the outcome's focus value into a box index, with -1 for no box. A value of 3 gives
        // box 2, the new end date. The table has six entries, so a further RenewalBox value needs
        // an entry here.
        const int box[] = {-1, 0, 1, 2, 3, 4};
        if (const int b = box[int(checked.focus)]; b >= 0) m_renewalFields[b]->setFocus();
        return;
    }
    setStatus(S("正在进行处理，请稍等..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = MoAddContract(m_oldFields[0]->text(), m_renewalFields[0]->text());
    QApplication::restoreOverrideCursor();
    if (done) {
        setStatus(S("处理完成！"));
        Messages::show(S("处理成功，请核对！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
    } else {
        // MoAddContract has already told the user the reason, so the progress text is simply
        // removed.
        setStatus(QString());
    }
}

// Validates the texts itself, so it can be called without renewClicked. The two true arguments
// stand for a completed check with all rows ticked, and a direct caller has to make sure of that
// condition.
bool frm合同续签处理::MoAddContract(const QString& oldNumber, const QString& newNumber)
{
    ending::renewal::RenewalInput input;
    const ending::renewal::RenewalOutcome checked = ending::renewal::checkTexts(
        true, true, {newNumber, m_renewalFields[1]->text(), m_renewalFields[2]->text(), m_renewalFields[3]->text(), m_renewalFields[4]->text(), m_renewalFields[5]->text(), m_renewalFields[6]->text()},
        &input);
    if (!checked.ok) {
        Messages::info(checked.message, S("提醒"));
        return false;
    }
    // These three values are not among the texts checked above, so they are added once the check
    // has passed. The lease type was read when the screen loaded.
    input.oldNumber = oldNumber;
    input.actualEnd = m_actualEnd->date();
    input.leaseType = LeaseTypeCode;
    ending::renewal::RenewalOutcome o;
    // A failure rolls the whole renewal back and is told as its description and number.
    if (!runGuarded([&] { o = ending::renewal::renew(Db::shared(), input); },
                    [](const DbError& e) {
                        Messages::show(e.isRefusal() ? e.text() : e.plainLead() + e.description() + QLatin1Char(' ') + e.nativeCode(),
                                       Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
                    }))
        return false;
    // The renewal can also be refused without a database error. The outcome then carries the
    // message, and the cursor returns to the number box if the new number is the cause.
    if (!o.ok) {
        Messages::info(o.message, S("提醒"));
        if (o.focus == ending::renewal::RenewalBox::Number) m_renewalFields[0]->setFocus();
        return false;
    }
    return true;
}
