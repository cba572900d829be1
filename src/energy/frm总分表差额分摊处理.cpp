/*
 * Spreads the gap between a master meter's amount and its sub-meters' own amounts over the
 * sub-meters' lines, then stores the shares and turns them into receivables. 总表列表 reads the
 * masters and records the scope they were read for; a click on one loads its lines and decides
 * which commands open. Computing changes just the kept lines and the grid, while saving, undoing
 * and posting go to the database under the recorded scope. Item i of m_masters and of m_shares
 * stands in grid row i + 1, and results are written back by that rule. The usual order is list,
 * click, compute, save, post.
 */
#include "energy/frm总分表差额分摊处理.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm总分表差额分摊处理_columns.h"
#include "energy/meterkinds.h"
#include "energy/meterrules.h"
#include "energy/screenkit.h"

namespace energy {

// A master with an attribute shows both in one cell, as "M01 X" for meter M01 with attribute X, so
// that cell cannot serve as the meter's key. The click handler takes the number from m_masters
// instead.
QStringList mastergrid::cellsOf(const ApportionMaster& m, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Meter] = m.attribute.isEmpty() ? m.meter : m.meter + S(" ") + m.attribute;
    c[Consumption] = m.consumption;
    c[Amount] = m.amount;
    c[Bill] = m.bill;
    c[Posted] = m.posted ? S("√") : QString();
    c[ReadingId] = QString::number(m.readingId);
    return c;
}

// The list starts as Count empty strings, so a column left unset still has a cell and the fill
// loop can read at(c) up to Count.
QStringList sharegrid::cellsOf(const ShareLine& l, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Meter] = l.meter;
    c[Unit] = l.unit;
    c[Customer] = l.customer;
    c[OwnConsumption] = l.ownConsumption;
    c[OwnUse] = l.ownUse;
    c[Subsidy] = l.subsidy;
    c[Quantity] = l.quantity;
    c[Price] = l.price;
    c[Share] = l.share;
    c[Posted] = l.posted ? S("√") : QString();
    c[Contract] = l.contract;
    // A line without a stored share shows a blank instead of 0; saveClicked writes the ID into
    // this cell once the share is stored.
    if (l.shareId > 0) c[ShareId] = QString::number(l.shareId);
    return c;
}

} // namespace energy

namespace {

using namespace energy;

// Indexed by mastergrid::Column, as is the alignment array below, so a column added to the enum
// needs an entry at the same place in both. The two empty headings belong to Posted and ReadingId,
// which are declared with no width.
const char* const kApportionMasterHeadings[] = {"序", "上级表编号", "使用数量", "分摊金额", "帐单金额", "", ""};
const int kApportionMasterAlign[] = {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft,
                                     Grid::AlignLeft};
// Indexed by sharegrid::Column. The two empty headings at the end are the contract and the share's
// ID, carried in the grid at zero width.
const char* const kApportionShareHeadings[] = {"序", "下级表编号", "单元", "客户信息", "自用耗量", "自用金额", "固定补额",
                                               "分摊数量", "单价", "分摊金额", "分摊应收生成", "", ""};

// Read-only because the click and the computation fill these boxes. The master's amount is also
// parsed back out of its box by apportionClicked, so that text is an input and not just a display.
QLineEdit* summaryBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = namedLineEdit(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// Controls are built and connected first and the combos filled last, so a failed read still leaves
// a complete screen. No master is listed until an office is picked or the month is stepped with
// one chosen.
frm总分表差额分摊处理::frm总分表差额分摊处理(QWidget* parent) : QWidget(parent), m_draw(clockSeededDraw())
{
    setObjectName(S("frm总分表差额分摊处理"));
    setWindowTitle(S("上级表差额分摊处理"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* top = new QHBoxLayout;
    m_officeBox = addOfficeChoice(this, top, S("区域"), S("Combo1"), 150);
    m_kindBox = addNamedChoice(this, top, S("表具种类"), S("Combo2"), 90);
    top->addWidget(new QLabel(S("年月"), this));
    m_monthSteps[0] = namedButton(this, S("◄"), S("Command7_0"));
    m_monthBox = namedLineEdit(this, S("Text1"));
    m_monthBox->setMaxLength(6);
    m_monthBox->setFixedWidth(70);
    m_monthBox->setToolTip(S("格式[YYYYMM]"));
    m_monthSteps[1] = namedButton(this, S("►"), S("Command7_1"));
    for (QPushButton* b : m_monthSteps) b->setFixedWidth(30);
    top->addWidget(m_monthSteps[0]);
    top->addWidget(m_monthBox);
    top->addWidget(m_monthSteps[1]);
    m_evenShare = new QCheckBox(S("按下级表平均分摊"), this);
    m_evenShare->setObjectName(S("Check1"));
    top->addWidget(m_evenShare);
    auto* precisionBox = new QGroupBox(S("金额精度"), this);
    auto* precisionRow = new QHBoxLayout(precisionBox);
    precisionRow->setContentsMargins(6, 0, 6, 0);
    const QStringList captions{S("元"), S("角"), S("分")};
    // Button i is 元, 角 or 分 in that order, and precision() reads the buttons by the same index.
    for (int i = 0; i < 3; ++i) {
        m_precisionChoice[i] = new QRadioButton(captions.at(i), precisionBox);
        m_precisionChoice[i]->setObjectName(S("Option1_%1").arg(i));
        precisionRow->addWidget(m_precisionChoice[i]);
    }
    m_precisionChoice[1]->setChecked(true);
    top->addWidget(precisionBox);
    top->addStretch(1);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    auto* left = new QVBoxLayout;
    m_masterGrid = new Grid(this);
    m_masterGrid->setObjectName(S("MSFlexGrid1"));
    QList<GridColumn> masterColumns;
    // Columns from Posted on get width 0 and stay hidden; the others are declared with -1 and
    // receive their width from the heading further down.
    for (int c = 0; c < mastergrid::Count; ++c)
        masterColumns << GridColumn{S(kApportionMasterHeadings[c]), c >= mastergrid::Posted ? 0 : -1, kApportionMasterAlign[c]};
    declareColumns(m_masterGrid, masterColumns);
    m_masterGrid->setFixedCols(1);
    left->addWidget(m_masterGrid, 1);

    m_summaryFrame = new QGroupBox(S("差额分摊测算"), this);
    m_summaryFrame->setObjectName(S("Frame1"));
    auto* frame = new QGridLayout(m_summaryFrame);
    frame->setVerticalSpacing(3);
    m_shareAmount = summaryBox(m_summaryFrame, S("Text3"));
    m_fixedTopUp = summaryBox(m_summaryFrame, S("Text4"));
    for (int i = 0; i < 4; ++i) m_summaryFigures[i] = summaryBox(m_summaryFrame, S("Text2_%1").arg(i));
    const std::pair<const char*, QLineEdit*> boxes[] = {{"分摊金额", m_shareAmount}, {"固定补额", m_fixedTopUp},     {"自用金额", m_summaryFigures[0]},
                                                       {"差    额", m_summaryFigures[1]}, {"分摊系数", m_summaryFigures[2]}, {"差额分摊合计", m_summaryFigures[3]}};
    int row = 0;
    // Two label-and-box pairs go on each grid row. The fourth pair, 差额, has row = 3, so it lands
    // on grid row 1 with its label in column 2 and its box in column 3. Six pairs fill rows 0 to
    // 2, which is why the notes start at row 3.
    for (const auto& [label, box] : boxes) {
        frame->addWidget(new QLabel(S(label), m_summaryFrame), row / 2, (row % 2) * 2);
        frame->addWidget(box, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    // With an amount of 1000, top-ups of 100 and own use of 600, the formula in these labels gives
    // a difference of 300. The factor is then 300 / 600 = 0.5 by own use, or 300 / 700, about
    // 0.43, when the top-ups count in the base.
    auto* note = new QLabel(S("说明：差额=分摊金额-固定补额合计-自用金额合计"), m_summaryFrame);
    note->setToolTip(S("说明：差额=总表金额-固定补额合计-自用金额合计"));
    frame->addWidget(note, 3, 0, 1, 4);
    frame->addWidget(new QLabel(S("分摊系数=差额/自用金额合计"), m_summaryFrame), 4, 0, 1, 4);
    frame->addWidget(new QLabel(S("或=差额/(自用金额合计+固定补额合计)"), m_summaryFrame), 5, 0, 1, 4);
    m_byOwnAmount = new QRadioButton(S("按自用金额分摊"), m_summaryFrame);
    m_byOwnAmount->setObjectName(S("Option3"));
    m_byOwnAmountAndTopUp = new QRadioButton(S("按自用金额加固定补额分摊"), m_summaryFrame);
    m_byOwnAmountAndTopUp->setObjectName(S("Option2"));
    // Radio buttons exclude each other within one parent widget. This pair sits in the summary
    // frame and the precision buttons in their own box, so choosing in one group leaves the other
    // alone.
    m_byOwnAmount->setChecked(true);
    frame->addWidget(m_byOwnAmount, 6, 0, 1, 4);
    frame->addWidget(m_byOwnAmountAndTopUp, 7, 0, 1, 4);
    left->addWidget(m_summaryFrame);
    auto* leftPane = new QWidget(this);
    leftPane->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftPane->setFixedWidth(310);
    body->addWidget(leftPane);

    auto* right = new QVBoxLayout;
    m_shareGrid = new Grid(this);
    m_shareGrid->setObjectName(S("MSFlexGrid2"));
    QList<GridColumn> shareColumns;
    for (int c = 0; c < sharegrid::Count; ++c) {
        // Right-aligned are the number column and the run from OwnConsumption to Posted; the test
        // depends on those columns staying adjacent in the enum.
        const bool rightAligned = c == sharegrid::No || (c >= sharegrid::OwnConsumption && c <= sharegrid::Posted);
        shareColumns << GridColumn{S(kApportionShareHeadings[c]), c >= sharegrid::Contract ? 0 : -1, rightAligned ? Grid::AlignRight : Grid::AlignLeft};
    }
    declareColumns(m_shareGrid, shareColumns);
    // Headings with a narrow margin: both lists show every column, the posted mark's
    // included, side by side in the window a 1024x768 screen gives.
    const QFontMetrics headingMetrics(m_shareGrid->font());
    for (int c = 0; c < sharegrid::Contract; ++c)
        m_shareGrid->setColWidth(c, (headingMetrics.horizontalAdvance(S(kApportionShareHeadings[c])) + 8) * Grid::kTwipsPerPixel);
    for (int c = 0; c < mastergrid::Posted; ++c)
        m_masterGrid->setColWidth(c, (headingMetrics.horizontalAdvance(S(kApportionMasterHeadings[c])) + 8) * Grid::kTwipsPerPixel);
    // The sub-meter number stays in view while a narrow window scrolls to the shares.
    m_shareGrid->setFixedCols(2);
    for (Grid* g : {m_masterGrid, m_shareGrid}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignCenter);
    }
    right->addWidget(m_shareGrid, 1);
    auto* commands = new QHBoxLayout;
    m_apportionButton = namedButton(this, S("分摊"), S("Command1"));
    m_saveButton = namedButton(this, S("保存"), S("Command2"));
    m_undoButton = namedButton(this, S("分摊恢复"), S("Command3"));
    m_billButton = namedButton(this, S("生成应收帐"), S("Command4"));
    m_exportButton = namedButton(this, S("输出至EXCEL"), S("Command5"));
    m_exitButton = namedButton(this, S("退出"), S("Command6"));
    commands->addStretch(1);
    for (QPushButton* b : {m_apportionButton, m_saveButton, m_undoButton, m_billButton, m_exportButton, m_exitButton}) commands->addWidget(b);
    right->addLayout(commands);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    m_operatorStatus = newStatusBar(this);
    addStatusPanels(m_operatorStatus, operatorPanelTexts(Session::current()));
    outer->addWidget(m_operatorStatus);
    resize(1000, 600);

    // The activated signal comes from a user's choice and not from setCurrentIndex, so setting the
    // first indexes below starts no listing. Typing in the month box is not connected to a listing
    // either; listedMonthRefused covers that case.
    connect(m_officeBox, &QComboBox::activated, this, [this](int) { 总表列表(); });
    connect(m_kindBox, &QComboBox::activated, this, [this](int) { 总表列表(); });
    connect(m_monthSteps[0], &QPushButton::clicked, this, [this] { monthStepClicked(0); });
    connect(m_monthSteps[1], &QPushButton::clicked, this, [this] { monthStepClicked(1); });
    connect(m_masterGrid, &Grid::cellClickedAt, this, [this](int, int) { masterGridClicked(); });
    connect(m_apportionButton, &QPushButton::clicked, this, [this] { apportionClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_undoButton, &QPushButton::clicked, this, [this] { undoClicked(); });
    connect(m_billButton, &QPushButton::clicked, this, [this] { billClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    runGuarded(
        [&] {
            Db& db = Db::shared();
            addUserOffices(m_officeBox, db);
            addMeterKinds(m_kindBox, db);
        },
        reportFailure);
    // The office is left unchosen, so the user has to pick one, while the kind defaults to the
    // first entry, or to none if the list came back empty.
    m_officeBox->setCurrentIndex(-1);
    m_kindBox->setCurrentIndex(m_kindBox->count() > 0 ? 0 : -1);
    m_monthBox->setText(monthKeyOf(QDate::currentDate()));
    setCommands(false, false, false, false);
}

// 角 is both the button checked at the start and the fallback when neither of the other two is
// checked.
energy::Precision frm总分表差额分摊处理::precision() const
{
    if (m_precisionChoice[0]->isChecked()) return Precision::Yuan;
    if (m_precisionChoice[2]->isChecked()) return Precision::Fen;
    return Precision::Jiao;
}

// The even-share box outranks the two radio buttons: while it is checked their setting is ignored,
// though it is kept and applies again once the box is cleared.
energy::ApportionMode frm总分表差额分摊处理::mode() const
{
    if (m_evenShare->isChecked()) return ApportionMode::Average;
    return m_byOwnAmountAndTopUp->isChecked() ? ApportionMode::OwnUseAndSubsidy : ApportionMode::OwnUse;
}

// Sets the four commands that depend on the chosen master's state together, so none keeps its
// state from the previous master. Export and exit are not governed here and stay enabled.
void frm总分表差额分摊处理::setCommands(bool compute, bool save, bool undo, bool post)
{
    m_apportionButton->setEnabled(compute);
    m_saveButton->setEnabled(save);
    m_undoButton->setEnabled(undo);
    m_billButton->setEnabled(post);
}

// Forgets the chosen master along with its figures; with m_master empty, masterChosen refuses the
// commands that need one. m_shares is not touched here, but with the grid down to its heading row
// shareLines returns no lines.
void frm总分表差额分摊处理::clearSummary()
{
    for (QLineEdit* e : m_summaryFigures) e->clear();
    m_shareAmount->clear();
    m_fixedTopUp->clear();
    m_shareGrid->clearBody();
    m_shareGrid->setRows(1);
    m_master.clear();
    m_masterReading = 0;
    m_masterRow = 0;
}

// Clearing comes first, so no sub-meter lines of an earlier master remain beside a new list.
// Without an office or kind it stops there, and the master rows already listed stay together with
// the scope they were read for.
void frm总分表差额分摊处理::总表列表()
{
    clearSummary();
    setCommands(false, false, false, false);
    if (m_officeBox->code().isEmpty() || m_kindBox->currentIndex() < 0) return;
    const ApportionScope scope{m_officeBox->code(), m_kindBox->currentText(), m_monthBox->text().trimmed()};
    QList<ApportionMaster> rows;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { rows = apportionMasters(Db::shared(), scope); }, reportFailure);
    // Restored outside the guarded call, so a read that failed and was reported gives the normal
    // cursor back too.
    QApplication::restoreOverrideCursor();
    m_masterGrid->clearBody();
    m_masterGrid->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = mastergrid::cellsOf(rows.at(r), r + 1);
        for (int c = 0; c < mastergrid::Count; ++c) m_masterGrid->setTextMatrix(r + 1, c, cells.at(c));
        widenToRow(m_masterGrid, r + 1, 0, mastergrid::Bill, 90);
    }
    // Moved only after the grid is filled, since the loop above still reads rows. The scope is
    // recorded with the list, and after a failed read it is reset to an empty one along with the
    // empty list.
    m_masters = std::move(rows);
    m_shares.clear();
    m_listScope = ok ? scope : ApportionScope{};
}

// Guards the uses of m_masters.at(m_masterRow - 1) in the commands. With three masters the grid
// has four rows, so rows 1 to 3 pass, while 0, the value after clearing, does not.
bool frm总分表差额分摊处理::masterChosen() const
{
    return !m_master.isEmpty() && m_masterRow > 0 && m_masterRow < m_masterGrid->Rows() && m_masterRow <= m_masters.size();
}

// The month box can be edited without relisting, while the commands write under m_listScope.
// Refusing on a difference keeps the user from acting on one month while reading another on the
// screen.
bool frm总分表差额分摊处理::listedMonthRefused() const
{
    const QString month = shownMonthRefusal(m_listScope.month, m_monthBox->text().trimmed());
    if (month.isEmpty()) return false;
    Messages::info(month, Messages::appTitle(), MsgIcon::None);
    return true;
}

// Keeps the lines and draws them in one go, so m_shares and the grid match row for row afterwards.
// Redrawing is off during the fill and must be switched on again at the end.
void frm总分表差额分摊处理::fillShareGrid(const QList<ShareLine>& lines)
{
    m_shares = lines;
    m_shareGrid->setRedraw(false);
    m_shareGrid->clearBody();
    m_shareGrid->setRows(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = sharegrid::cellsOf(lines.at(r), r + 1);
        for (int c = 0; c < sharegrid::Count; ++c) m_shareGrid->setTextMatrix(r + 1, c, cells.at(c));
        widenToRow(m_shareGrid, r + 1, 0, sharegrid::Posted, 90);
        // Even rows are shaded from column 1 on; column 0 holds the line number and keeps its
        // look.
        if ((r + 1) % 2 == 0)
            for (int c = 1; c < sharegrid::Count; ++c) m_shareGrid->setCellBackColor(r + 1, c, QColor(224, 224, 224));
    }
    m_shareGrid->setRedraw(true);
}

QList<ShareLine> frm总分表差额分摊处理::shareLines() const
{
    // The grid's heading row is not a line, hence the minus one. A negative length would make mid
    // return the whole list, so the count is held at 0 or more.
    return m_shares.mid(0, std::max(0, m_shareGrid->Rows() - 1));
}

// Also run by undoClicked to reload the master. The chosen master's fields change only after its
// lines were read, so a failed read does not pair the new master with the old lines.
void frm总分表差额分摊处理::masterGridClicked()
{
    if (m_masterGrid->Rows() <= 1 || m_masterGrid->Row() < 1) return;
    // The master row belongs to the list: its office, kind and month are the list's.
    if (!isMonthText(m_listScope.month)) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const int row = m_masterGrid->Row();
    if (row > m_masters.size()) return;
    // The factor in box 2 is not filled again below; it stays blank until the user computes. Boxes
    // 0 and 1 get new values once the read succeeds.
    for (int i = 0; i < 3; ++i) m_summaryFigures[i]->clear();
    const ApportionMaster& chosen = m_masters.at(row - 1);
    const QString master = chosen.meter;
    ShareList list;
    if (!runGuarded([&] { list = apportionShares(Db::shared(), m_listScope, master); }, reportFailure)) return;
    m_master = master;
    m_masterRow = row;
    m_masterReading = chosen.readingId;
    const bool posted = chosen.posted;
    // Stored shares can be undone or posted but not recomputed, and once the master is posted
    // nothing is open. Without stored shares only the computation is open, and saving waits for
    // its result.
    if (list.saved)
        setCommands(false, false, !posted, !posted);
    else
        setCommands(true, false, false, false);
    // Selecting from column 0 to the last column marks the whole master row as the one the lines
    // belong to.
    m_masterGrid->setRow(row);
    m_masterGrid->setCol(0);
    m_masterGrid->setColSel(m_masterGrid->Cols() - 1);
    fillShareGrid(list.lines);
    const Decimal masterAmount = leadingNumber(chosen.amount);
    const Apportionment sums = apportionSums(masterAmount, apportionLinesOf(list.lines));
    Decimal shareSum;
    // Adds up the share texts the lines came with, so for stored shares the total shows at once,
    // without computing again.
    for (const ShareLine& l : list.lines) shareSum += leadingNumber(l.share);
    m_summaryFigures[0]->setText(sums.ownUseSum.toString(2));
    m_summaryFigures[1]->setText(sums.difference.toString(2));
    m_summaryFigures[3]->setText(shareSum.toString(2));
    m_fixedTopUp->setText(sums.subsidySum.toString(2));
    m_shareAmount->setText(chosen.amount);
}

// Nothing is stored here, and the compute button stays enabled, so the user can try another mode
// or precision before saving. A repeat can also give the remainder to a different line, because
// m_draw is consulted anew.
void frm总分表差额分摊处理::apportionClicked()
{
    if (!masterChosen()) return;
    const QList<ShareLine> lines = shareLines();
    const Decimal masterAmount = leadingNumber(m_shareAmount->text());
    const Apportionment a = apportion(masterAmount, apportionLinesOf(lines), mode(), precision(), m_draw);
    if (!a.ok()) {
        Messages::info(mastergrid::cellsOf(m_masters.at(m_masterRow - 1), m_masterRow).at(mastergrid::Meter) + a.refusal,
                       Messages::appTitle(), MsgIcon::None);
        return;
    }
    m_summaryFigures[2]->setText(a.coefficientText());
    // A long factor would otherwise show its end; the cursor at 0 brings its first digits into
    // view and the tooltip carries the full text.
    m_summaryFigures[2]->setCursorPosition(0);
    m_summaryFigures[2]->setToolTip(m_summaryFigures[2]->text());
    for (int r = 0; r < lines.size(); ++r) {
        // Both copies must change together: the grid is what the user sees, while saving and
        // posting take their lines from m_shares.
        m_shares[r].share = a.shareText(r, precision());
        m_shareGrid->setTextMatrix(r + 1, sharegrid::Share, m_shares.at(r).share);
    }
    for (int r = 1; r < m_shareGrid->Rows(); ++r) widenToRow(m_shareGrid, r, 0, sharegrid::Posted, 90);
    m_summaryFigures[3]->setText(a.total.toString(2));
    m_saveButton->setEnabled(true);
}

// The screen changes only after the database call succeeds. Computing is closed afterwards, so
// changing a stored apportionment means undoing it first.
void frm总分表差额分摊处理::saveClicked()
{
    if (!masterChosen() || listedMonthRefused()) return;
    if (!Messages::askYesNo(S("您确定要保存分摊数据吗？"))) return;
    const QList<ShareLine> lines = shareLines();
    QHash<int, qint64> ids;
    if (!runGuarded([&] { ids = saveShares(Db::shared(), m_listScope, m_master, m_masterReading, lines, Session::current().CurrentUserName); },
                    reportFailure))
        return;
    // The keys are line indexes, not grid rows: key 0 belongs to grid row 1 and to m_shares[0].
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        m_shareGrid->setTextMatrix(it.key() + 1, sharegrid::ShareId, QString::number(it.value()));
        m_shares[it.key()].shareId = it.value();
    }
    Messages::tell(S("分摊数据已保存!"));
    setCommands(false, false, true, true);
}

void frm总分表差额分摊处理::undoClicked()
{
    if (!masterChosen() || listedMonthRefused()) return;
    if (!Messages::askYesNo(S("如果应帐款已经生成，则必须先恢复应收帐款。是否要恢复分摊？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!runGuarded([&] { undoShares(Db::shared(), m_listScope, m_master, m_masterReading); }, reportFailure)) return;
    // masterGridClicked works from the grid's current row, so that row is put back on the chosen
    // master before the lines and commands are loaded again.
    m_masterGrid->setRow(m_masterRow);
    masterGridClicked();
}

// The closed check runs before the question, so the user is not asked to confirm a posting that
// would be refused anyway.
void frm总分表差额分摊处理::billClicked()
{
    if (!masterChosen() || listedMonthRefused()) return;
    QString closed;
    if (!runGuarded([&] { closed = postingClosedRefusal(Db::shared(), m_listScope); }, reportFailure)) return;
    if (!closed.isEmpty()) {
        Messages::info(closed, Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Posting takes the precision from the buttons as they stand now, which may differ from the
    // one used for computing, so the user confirms it by name.
    if (!Messages::askYesNo(S("请确认金额精度为[") + precisionCaption(precision()) + S("]\n是否要继续？"), Messages::appTitle(), MsgIcon::None))
        return;
    const QList<ShareLine> lines = shareLines();
    PostingResult result;
    const bool ran = runGuarded(
        [&] { result = postShares(Db::shared(), m_listScope, m_master, m_masterReading, lines, precision(), Session::current().CurrentUserName); },
        reportFailure);
    // The lines the result lists are marked before its outcome is judged, so a run that was
    // refused or stopped partway still shows what it did post.
    for (int i : result.posted) {
        m_shareGrid->setTextMatrix(i + 1, sharegrid::Posted, S("√"));
        m_shares[i].posted = true;
    }
    if (!ran) return;
    if (!result.ok) {
        Messages::info(result.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!result.stop.isEmpty()) {
        Messages::info(result.stop, Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Marking the kept master as well makes a later click on its row see it as posted. When the
    // master is not posted, the commands stay as they were and the skipped sub-meters are named.
    if (result.masterPosted) {
        m_masterGrid->setTextMatrix(m_masterRow, mastergrid::Posted, S("√"));
        m_masters[m_masterRow - 1].posted = true;
        setCommands(false, false, false, false);
        Messages::tell(S("本次应收账生成完毕！"));
    } else {
        Messages::tell(S("本次应收账生成完毕！以下下级表没有对应项目的表具设置，未生成：") + result.skipped.join(S("、")));
    }
}

// The export window is a shared instance, so its tag and grid are set on each use before it is
// shown. The sub-meter grid is what goes out, not the list of masters.
void frm总分表差额分摊处理::exportClicked()
{
    frmToExcel* w = frmToExcel::shared();
    w->Tag = S(" 统计年月:") + m_monthBox->text();
    w->Config(m_shareGrid, S("上级表差额分摊处理"), m_officeBox->currentText() + S(" 总分表差额分摊及分表明细费用"));
    showChildWindow(w);
}

// Index 0 steps back and any other index forward. A month text that cannot be stepped is refused
// and left in the box; otherwise the masters are listed again, which also drops the chosen master.
void frm总分表差额分摊处理::monthStepClicked(int index)
{
    const std::optional<QString> month = stepMonth(m_monthBox->text(), index == 0 ? -1 : 1);
    if (!month) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    m_monthBox->setText(*month);
    总表列表();
}
