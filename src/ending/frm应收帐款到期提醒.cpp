/*
 * Lists receivables that are due under per-item reminder rules and shows the unpaid months behind
 * a chosen line. Loading reads the user's buildings, the fee item tree and the rules file, in that
 * order. A run turns the ticked items that have a rule into cut-off conditions and gives the query
 * to the report runner, whose finished signal fills the grid. The rows shown are kept in m_shown,
 * and each grid row holds its number in that list. The detail button depends on this link to find
 * the contract, item and months for its own query.
 */
#include "ending/frm应收帐款到期提醒.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "common/gridfit.h"
#include "property/buildingrange.h"
#include "common/text.h"
#include "reference/feeitemtree.h"

namespace {

// Background for every second row in both lists.
const QColor kGrey(224, 224, 224);

// The due list's columns and the detail's.
enum DueCol { kDueNo, kDueOffice, kDueContract, kDueTenant, kDuePlace, kDueItem, kDueSpan, kDueAmount, kDueDetail };
// The values are column positions, so their order must agree with the columns declared for
// m_unpaidMonths and with the cells written in detailClicked.
enum DetailCol { kDetailNo, kDetailContract, kDetailTenant, kDetailItem, kDetailMonth, kDetailAmount };

} // namespace

// Builds the controls, connects them and the report runner, and calls Form_Load at the end, when
// the fee item tree exists to be filled.
frm应收帐款到期提醒::frm应收帐款到期提醒(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm应收帐款到期提醒"));
    setWindowTitle(S("应收帐款到期提醒"));

    itemsTitle = new QLabel(S("收费项目"), this);
    itemsTitle->setObjectName(S("Label1"));
    m_allItems = new QCheckBox(S("全选"), this);
    m_allItems->setObjectName(S("Check3"));
    m_feeItems = new TickTree(this, S("TreeView1"));
    commandPanel = new QWidget(this);
    commandPanel->setObjectName(S("Picture1"));
    runButton = namedButton(commandPanel, S("统计"), S("Command1"));
    excelButton = namedButton(commandPanel, S("输出EXCEL"), S("Command2"));
    closeButton = namedButton(commandPanel, S("退出"), S("Command3"));
    auto* buttons = new QHBoxLayout(commandPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {runButton, excelButton, closeButton}) buttons->addWidget(b);
    auto* title = new QHBoxLayout;
    title->addWidget(itemsTitle);
    title->addStretch(1);
    title->addWidget(m_allItems);
    auto* left = new QVBoxLayout;
    left->addLayout(title);
    left->addWidget(m_feeItems, 1);
    left->addWidget(commandPanel);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftWidget->setFixedWidth(260);

    listTitle = new QLabel(S("应收帐款到期提醒清单"), this);
    listTitle->setObjectName(S("Label5"));
    listTitle->setAlignment(Qt::AlignCenter);
    // This area gets no layout because the grid, the small detail button and the detail panel lie
    // on top of one another. resizeEvent, placeDetail and dueListClicked position them.
    m_listArea = new QWidget(this);
    m_dueList = new Grid(m_listArea);
    m_dueList->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_dueList, {{S("序")},
                                 {S("区域名称")},
                                 {S("合同编号")},
                                 {S("客户名称")},
                                 {S("座落")},
                                 {S("收费项目")},
                                 {S("欠费时段")},
                                 {S("欠费金额"), -1, Grid::AlignRight},
                                 {S("详细"), 600, Grid::AlignCenter}});
    m_dueList->setMergeMode(Grid::MergeRestrictColumns);
    // Merging is switched on for the columns from office to place. Item, span and amount differ
    // from line to line and keep their own cells.
    for (int c = kDueOffice; c <= kDuePlace; ++c) m_dueList->setMergeCol(c, true);
    m_detailButton = namedButton(m_listArea, S("…"), S("Command4"));
    m_detailButton->hide();
    m_detailPanel = new QWidget(m_listArea);
    m_detailPanel->setObjectName(S("Picture2"));
    m_detailPanel->setAutoFillBackground(true);
    m_closeDetail = namedButton(m_detailPanel, S("关闭"), S("Command5"));
    m_unpaidMonths = new Grid(m_detailPanel);
    m_unpaidMonths->setObjectName(S("MSFlexGrid2"));
    declareColumns(m_unpaidMonths,
                   {{S("序")}, {S("合同编号")}, {S("客户名称")}, {S("收费项目")}, {S("欠费年月")}, {S("欠费金额"), -1, Grid::AlignRight}});
    m_detailPanel->hide();
    auto* right = new QVBoxLayout;
    right->addWidget(listTitle);
    right->addWidget(m_listArea, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(leftWidget);
    body->addLayout(right, 1);
    operatorStatus = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(operatorStatus, operatorPanelTexts(Session::current()) << QString() << QString(), 5);
    runStatusClock(panels[6], S("yyyy-MM-dd"), 60000);
    runStatusClock(panels[7], S("HH:mm:ss"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->addLayout(body, 1);
    outer->addWidget(operatorStatus);

    connect(m_allItems, &QCheckBox::clicked, this, [this] { allItemsClicked(); });
    connect(runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(excelButton, &QPushButton::clicked, this, [this] { excelClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_detailButton, &QPushButton::clicked, this, [this] { detailClicked(); });
    connect(m_closeDetail, &QPushButton::clicked, this, [this] { m_detailPanel->hide(); });
    connect(m_dueList, &Grid::cellClickedAt, this, [this](int row, int col) { dueListClicked(row, col); });

    m_runner = new ReportRunner(this);
    // The rows arrive through m_rows, not through the runner's own result; the test covers the
    // case where no list has been set yet.
    connect(m_runner, &ReportRunner::finished, this, [this] {
        if (m_rows) showRows(*m_rows);
    });
    connect(m_runner, &ReportRunner::failed, this, [](const QString& message) { Messages::error(message); });

    resize(1000, 640);
    maximiseOnActivation(this);
    Form_Load();
}

// The grid has to be fitted by hand, and before placeDetail, which copies the grid's geometry to
// the panel.
void frm应收帐款到期提醒::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_dueList->setGeometry(m_listArea->rect());
    placeDetail();
}

// Covers the list with the detail panel and puts the close button one button width from its right
// edge. With a panel 800 wide and a button 75 by 24, the button starts at 650 and the detail grid
// at height 26. The height is held at 0 or more for a very low panel.
void frm应收帐款到期提醒::placeDetail()
{
    m_detailPanel->setGeometry(m_dueList->geometry());
    const QSize b = m_closeDetail->sizeHint();
    m_closeDetail->setGeometry(m_detailPanel->width() - 2 * b.width(), 2, b.width(), b.height());
    const int top = m_closeDetail->y() + m_closeDetail->height();
    m_unpaidMonths->setGeometry(0, top, m_detailPanel->width(), qMax(0, m_detailPanel->height() - top));
}

// Loads in steps, each needing the one before, and stops at the first that fails. The rules are
// emptied at the start, so stopping early leaves none from a former load.
void frm应收帐款到期提醒::Form_Load()
{
    m_feeItems->clear();
    ReminderRules.clear();
    // A failure while loading is told as the error's number and description; loading stops there.
    const auto loadFailure = [](const DbError& e) {
        Messages::info(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(),
                       Messages::programName());
    };
    const bool read = runGuarded(
        [this] { BuildingRangeList = property::buildingrange::buildingIds(Db::shared(), Session::current().CurrentUserNo); }, loadFailure);
    if (!read) return;
    if (BuildingRangeList.isEmpty()) {
        Messages::show(S("未设置楼域范围,请先设置。"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const bool tree = runGuarded(
        [this] {
            reference::feeitems::fillTree(m_feeItems, Db::shared(), reference::feeitems::TreeLeaves::All,
                                          {.icons = true, .expanded = true});
        },
        loadFailure);
    if (!tree) return;
    const QString path = ending::reminders::rulesFilePath();
    // A missing rules file is passed over in silence here; runClicked tells the user when a list
    // is asked for.
    if (!QFileInfo::exists(path)) return;
    QString text, error;
    if (!readAnsiTextFile(path, &text, &error)) {
        Messages::info(error, Messages::programName());
        return;
    }
    const ending::reminders::RulesRead rules = ending::reminders::parseRules(text);
    // The rules that could be read are kept even if the parser also reports an error, which is
    // shown after them.
    ReminderRules = rules.rules;
    if (!rules.error.isEmpty()) Messages::info(S("应收帐款提醒设置.INI：") + rules.error, Messages::programName());
}

void frm应收帐款到期提醒::allItemsClicked()
{
    m_feeItems->tickAll(m_allItems->isChecked());
}

// Checks the rules file, then the ticks, then the rules for the ticked items, and starts the query
// when all three give something to work on.
void frm应收帐款到期提醒::runClicked()
{
    if (m_runner->isRunning()) return; // a second press while the list is read
    const QString path = ending::reminders::rulesFilePath();
    if (!QFileInfo::exists(path)) {
        Messages::info(S("未找到应收帐款提醒设置的配置文件，请设置配置文件！"), Messages::programName());
        return;
    }
    QString text;
    readAnsiTextFile(path, &text);
    // The text read here serves to detect an empty file. The rules applied below are those
    // Form_Load put into ReminderRules.
    if (text.trimmed().isEmpty()) {
        Messages::info(S("配置文件[应收帐款提醒设置.INI]中未设置对应收费项目！"), Messages::programName());
        return;
    }
    const QDate today = QDate::currentDate();
    // The keys come back without their "X" prefix, which is why it is put in front again to find
    // the node.
    const QStringList ticked = m_feeItems->tickedKeys(S("X"));
    QList<ending::reminders::DueCondition> conditions;
    // A rule is looked up by the item's text in the tree, not by its code. A ticked item without a
    // rule adds no condition and is left out of the list.
    for (const QString& code : ticked)
        if (const std::optional<ending::reminders::ReminderRule> rule = ending::reminders::ruleFor(ReminderRules, m_feeItems->node(S("X") + code)->text(0)))
            conditions << ending::reminders::DueCondition{code, ending::reminders::cutOffMonth(*rule, today)};
    if (ticked.isEmpty()) {
        Messages::info(S("请选择收费项目!"), S("提示"));
        return;
    }
    // Items were ticked but none has a rule: the run ends here and the list on screen stays as it
    // was.
    if (conditions.isEmpty()) return;
    // The job and the screen share this list, so it lives as long as either needs it. The job has
    // its own copies of the buildings and conditions, and returns an empty report because its
    // result goes into the shared list.
    auto rows = std::make_shared<QList<ending::reminders::DueRow>>();
    if (m_runner->start([rows, buildings = BuildingRangeList, conditions](Db& db, report::RunControl&) {
            *rows = ending::reminders::dueReceivables(db, buildings, conditions);
            return report::Rows();
        }))
        m_rows = rows;
}

// Rebuilds the list from the rows and closes it with a total line. The grid stays hidden while it
// is filled.
void frm应收帐款到期提醒::showRows(const QList<ending::reminders::DueRow>& rows)
{
    m_dueList->clearBody();
    m_dueList->hide();
    // Kept in the same order as the grid, because detailClicked uses a row's number to find its
    // entry here.
    m_shown = rows;
    const int last = m_dueList->Cols() - 1;
    Decimal total;
    int n = 0;
    for (const ending::reminders::DueRow& r : rows) {
        const QString amount = r.amount ? r.amount->toString(2) : QString();
        // Each amount is rounded before it is added, so the total agrees with the figures listed.
        // Two amounts of 0.004 show as 0.00 each and total 0.00, where adding first would give
        // 0.01. A missing amount is shown blank and not counted.
        if (r.amount) total += r.amount->round(2);
        const int row = appendGridRow(m_dueList, n + 1,
                                      {QString::number(n + 1), r.officeName, r.contractNumber, r.tenant, r.location, r.itemName,
                                       r.firstMonth + QLatin1Char('-') + r.lastMonth, amount, QString()});
        // The counter goes up here, after its old value plus one served as the row number, so rows
        // 2, 4, 6 and so on are shaded. Shading starts at the item column and leaves the merged
        // columns plain.
        if (++n % 2 == 0)
            for (int c = kDueItem; c <= last; ++c) m_dueList->setCellBackColor(row, c, kGrey);
        widenToRow(m_dueList, row, 0, last, 95);
    }
    int widths = 0;
    for (int c = 0; c <= last; ++c) widths += m_dueList->ColWidth(c);
    QStringList totalLine(m_dueList->Cols());
    totalLine[kDueOffice] = S("合计金额：");
    totalLine[kDueAmount] = total.toString(2);
    // The total line gets an invalid row value, by which detailClicked knows that there is no
    // detail to open.
    const int totalRow = appendGridRow(m_dueList, QVariant(), totalLine);
    widenToRow(m_dueList, totalRow, 0, last, 95);
    // Column widths are in twips and the grid's width in pixels, hence the conversion. If the
    // columns, as measured before the total line, do not fit, the place column is given up.
    if (m_dueList->width() * Grid::kTwipsPerPixel < widths) m_dueList->setColWidth(kDuePlace, 0);
    m_dueList->refreshMerges();
    m_dueList->show();
}

// Lays the detail button over the clicked cell of the detail column. A click on another column, on
// the heading or in an empty list hides it.
void frm应收帐款到期提醒::dueListClicked(int row, int col)
{
    if (m_dueList->Rows() <= 1 || row < 1 || col != kDueDetail) {
        m_detailButton->hide();
        return;
    }
    // The row is made current because detailClicked has no row argument and asks the grid for it.
    m_dueList->setRow(row);
    const QRect cell = m_dueList->visualRect(m_dueList->model()->index(row, col));
    // The cell's rectangle is relative to the grid's viewport, but the button is a child of the
    // list area, so the position is converted.
    const QPoint at = m_dueList->viewport()->mapTo(m_listArea, cell.topLeft());
    m_detailButton->setGeometry(QRect(at, cell.size()));
    m_detailButton->show();
    m_detailButton->raise();
}

// Opens the unpaid months behind the current row, asking for them by contract number, item name
// and the first and last month of the span.
void frm应收帐款到期提醒::detailClicked()
{
    const int row = m_dueList->Row();
    if (m_dueList->Rows() <= 1 || row < 1 || !m_dueList->RowData(row).isValid()) return;
    // The row data is the listed row's number, from 1.
    const int index = m_dueList->RowData(row).toInt() - 1;
    // Row value 3 stands for m_shown[2]. The bounds are tested before the entry is used.
    if (index < 0 || index >= m_shown.size()) return;
    const ending::reminders::DueRow& due = m_shown[index];
    const QString contract = due.contractNumber, item = due.itemName, first = due.firstMonth, lastMonth = due.lastMonth;
    placeDetail();
    QList<ending::reminders::DueDetailRow> rows;
    // The query comes before the old detail is cleared, so if it fails the former lines stay and
    // the panel is not opened.
    if (!runGuarded([&] { rows = ending::reminders::dueDetail(Db::shared(), contract, item, first, lastMonth); })) return;
    m_unpaidMonths->clearBody();
    const int last = m_unpaidMonths->Cols() - 1;
    Decimal total;
    int n = 0;
    for (const ending::reminders::DueDetailRow& r : rows) {
        if (r.amount) total += r.amount->round(2);
        const int line = appendGridRow(
            m_unpaidMonths, n + 1,
            {QString::number(n + 1), r.contractNumber, r.tenant, r.itemName, r.month, r.amount ? r.amount->toString(2) : QString()});
        if (++n % 2 == 0)
            for (int c = kDetailContract; c <= last; ++c) m_unpaidMonths->setCellBackColor(line, c, kGrey);
        widenToRow(m_unpaidMonths, line, 0, last, 95);
    }
    // Unlike the due list, the detail gets a total line only if it has rows; an empty result opens
    // an empty panel.
    if (n > 0) {
        QStringList totalLine(m_unpaidMonths->Cols());
        totalLine[kDetailContract] = S("合计");
        totalLine[kDetailAmount] = total.toString(2);
        widenToRow(m_unpaidMonths, appendGridRow(m_unpaidMonths, QVariant(), totalLine), 0, last, 95);
    }
    m_detailPanel->show();
    // The panel shares its area with the list and the detail button, so it must be raised to cover
    // both.
    m_detailPanel->raise();
}

// Exports the due list as the grid holds it, total line included. The year and month in the
// heading are those of the day of export, written like 202403 for March 2024.
void frm应收帐款到期提醒::excelClicked()
{
    report::exportGrid(m_dueList, S("应收帐款到期提醒清单"), S("应收帐款到期提醒清单"),
                       S("统计截止年月：") + QDate::currentDate().toString(S("yyyyMM")), report::Showing::Modal);
}
