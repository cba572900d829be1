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

const QColor kGrey(224, 224, 224);

// The due list's columns and the detail's.
enum DueCol { kDueNo, kDueOffice, kDueContract, kDueTenant, kDuePlace, kDueItem, kDueSpan, kDueAmount, kDueDetail };
enum DetailCol { kDetailNo, kDetailContract, kDetailTenant, kDetailItem, kDetailMonth, kDetailAmount };

} // namespace

frm应收帐款到期提醒::frm应收帐款到期提醒(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm应收帐款到期提醒"));
    setWindowTitle(S("应收帐款到期提醒"));

    itemsTitle = new QLabel(S("收费项目"), this);
    itemsTitle->setObjectName(S("Label1"));
    Check3 = new QCheckBox(S("全选"), this);
    Check3->setObjectName(S("Check3"));
    TreeView1 = new TickTree(this, S("TreeView1"));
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
    title->addWidget(Check3);
    auto* left = new QVBoxLayout;
    left->addLayout(title);
    left->addWidget(TreeView1, 1);
    left->addWidget(commandPanel);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftWidget->setFixedWidth(260);

    listTitle = new QLabel(S("应收帐款到期提醒清单"), this);
    listTitle->setObjectName(S("Label5"));
    listTitle->setAlignment(Qt::AlignCenter);
    m_listArea = new QWidget(this);
    MSFlexGrid1 = new Grid(m_listArea);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序")},
                                 {S("区域名称")},
                                 {S("合同编号")},
                                 {S("客户名称")},
                                 {S("座落")},
                                 {S("收费项目")},
                                 {S("欠费时段")},
                                 {S("欠费金额"), -1, Grid::AlignRight},
                                 {S("详细"), 600, Grid::AlignCenter}});
    MSFlexGrid1->setMergeMode(Grid::MergeRestrictColumns);
    for (int c = kDueOffice; c <= kDuePlace; ++c) MSFlexGrid1->setMergeCol(c, true);
    Command4 = namedButton(m_listArea, S("…"), S("Command4"));
    Command4->hide();
    Picture2 = new QWidget(m_listArea);
    Picture2->setObjectName(S("Picture2"));
    Picture2->setAutoFillBackground(true);
    Command5 = namedButton(Picture2, S("关闭"), S("Command5"));
    MSFlexGrid2 = new Grid(Picture2);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    declareColumns(MSFlexGrid2,
                   {{S("序")}, {S("合同编号")}, {S("客户名称")}, {S("收费项目")}, {S("欠费年月")}, {S("欠费金额"), -1, Grid::AlignRight}});
    Picture2->hide();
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

    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(runButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(excelButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Picture2->hide(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid1_Click(row, col); });

    m_runner = new ReportRunner(this);
    connect(m_runner, &ReportRunner::finished, this, [this] {
        if (m_rows) showRows(*m_rows);
    });
    connect(m_runner, &ReportRunner::failed, this, [](const QString& message) { Messages::error(message); });

    resize(1000, 640);
    maximiseOnActivation(this);
    Form_Load();
}

void frm应收帐款到期提醒::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    MSFlexGrid1->setGeometry(m_listArea->rect());
    placeDetail();
}

void frm应收帐款到期提醒::placeDetail()
{
    Picture2->setGeometry(MSFlexGrid1->geometry());
    const QSize b = Command5->sizeHint();
    Command5->setGeometry(Picture2->width() - 2 * b.width(), 2, b.width(), b.height());
    const int top = Command5->y() + Command5->height();
    MSFlexGrid2->setGeometry(0, top, Picture2->width(), qMax(0, Picture2->height() - top));
}

void frm应收帐款到期提醒::Form_Load()
{
    TreeView1->clear();
    ReminderRules.clear();
    // A failure while loading is told as the error's number and description; loading stops there.
    const auto loadFailure = [](const DbError& e) {
        Messages::info(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(),
                       Messages::programName());
    };
    const bool read =
        runGuarded([this] { BuildingRangeList = buildingrange::buildingIds(Db::shared(), Session::current().CurrentUserNo); }, loadFailure);
    if (!read) return;
    if (BuildingRangeList.isEmpty()) {
        Messages::show(S("未设置楼域范围,请先设置。"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const bool tree = runGuarded(
        [this] { feeitems::fillTree(TreeView1, Db::shared(), feeitems::TreeLeaves::All, {.icons = true, .expanded = true}); },
        loadFailure);
    if (!tree) return;
    const QString path = reminders::rulesFilePath();
    if (!QFileInfo::exists(path)) return;
    QString text, error;
    if (!readAnsiTextFile(path, &text, &error)) {
        Messages::info(error, Messages::programName());
        return;
    }
    const reminders::RulesRead rules = reminders::parseRules(text);
    ReminderRules = rules.rules;
    if (!rules.error.isEmpty()) Messages::info(S("应收帐款提醒设置.INI：") + rules.error, Messages::programName());
}

void frm应收帐款到期提醒::Check3_Click()
{
    TreeView1->tickAll(Check3->isChecked());
}

void frm应收帐款到期提醒::Command1_Click()
{
    if (m_runner->isRunning()) return; // a second press while the list is read
    const QString path = reminders::rulesFilePath();
    if (!QFileInfo::exists(path)) {
        Messages::info(S("未找到应收帐款提醒设置的配置文件，请设置配置文件！"), Messages::programName());
        return;
    }
    QString text;
    readAnsiTextFile(path, &text);
    if (text.trimmed().isEmpty()) {
        Messages::info(S("配置文件[应收帐款提醒设置.INI]中未设置对应收费项目！"), Messages::programName());
        return;
    }
    const QDate today = QDate::currentDate();
    const QStringList ticked = TreeView1->tickedKeys(S("X"));
    QList<reminders::DueCondition> conditions;
    for (const QString& code : ticked)
        if (const std::optional<reminders::ReminderRule> rule = reminders::ruleFor(ReminderRules, TreeView1->node(S("X") + code)->text(0)))
            conditions << reminders::DueCondition{code, reminders::cutOffMonth(*rule, today)};
    if (ticked.isEmpty()) {
        Messages::info(S("请选择收费项目!"), S("提示"));
        return;
    }
    if (conditions.isEmpty()) return;
    auto rows = std::make_shared<QList<reminders::DueRow>>();
    if (m_runner->start([rows, buildings = BuildingRangeList, conditions](Db& db, report::RunControl&) {
            *rows = reminders::dueReceivables(db, buildings, conditions);
            return report::Rows();
        }))
        m_rows = rows;
}

void frm应收帐款到期提醒::showRows(const QList<reminders::DueRow>& rows)
{
    MSFlexGrid1->clearBody();
    MSFlexGrid1->hide();
    m_shown = rows;
    const int last = MSFlexGrid1->Cols() - 1;
    Decimal total;
    int n = 0;
    for (const reminders::DueRow& r : rows) {
        const QString amount = r.amount ? r.amount->toString(2) : QString();
        if (r.amount) total += r.amount->round(2);
        const int row = appendGridRow(MSFlexGrid1, n + 1,
                                      {QString::number(n + 1), r.officeName, r.contractNumber, r.tenant, r.location, r.itemName,
                                       r.firstMonth + QLatin1Char('-') + r.lastMonth, amount, QString()});
        if (++n % 2 == 0)
            for (int c = kDueItem; c <= last; ++c) MSFlexGrid1->setCellBackColor(row, c, kGrey);
        widenToRow(MSFlexGrid1, row, 0, last, 95);
    }
    int widths = 0;
    for (int c = 0; c <= last; ++c) widths += MSFlexGrid1->ColWidth(c);
    QStringList totalLine(MSFlexGrid1->Cols());
    totalLine[kDueOffice] = S("合计金额：");
    totalLine[kDueAmount] = total.toString(2);
    const int totalRow = appendGridRow(MSFlexGrid1, QVariant(), totalLine);
    widenToRow(MSFlexGrid1, totalRow, 0, last, 95);
    if (MSFlexGrid1->width() * Grid::kTwipsPerPixel < widths) MSFlexGrid1->setColWidth(kDuePlace, 0);
    MSFlexGrid1->refreshMerges();
    MSFlexGrid1->show();
}

void frm应收帐款到期提醒::MSFlexGrid1_Click(int row, int col)
{
    if (MSFlexGrid1->Rows() <= 1 || row < 1 || col != kDueDetail) {
        Command4->hide();
        return;
    }
    MSFlexGrid1->setRow(row);
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, col));
    const QPoint at = MSFlexGrid1->viewport()->mapTo(m_listArea, cell.topLeft());
    Command4->setGeometry(QRect(at, cell.size()));
    Command4->show();
    Command4->raise();
}

void frm应收帐款到期提醒::Command4_Click()
{
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1 || !MSFlexGrid1->RowData(row).isValid()) return;
    // The row data is the listed row's number, from 1.
    const int index = MSFlexGrid1->RowData(row).toInt() - 1;
    if (index < 0 || index >= m_shown.size()) return;
    const reminders::DueRow& due = m_shown[index];
    const QString contract = due.contractNumber, item = due.itemName, first = due.firstMonth, lastMonth = due.lastMonth;
    placeDetail();
    QList<reminders::DueDetailRow> rows;
    if (!runGuarded([&] { rows = reminders::dueDetail(Db::shared(), contract, item, first, lastMonth); })) return;
    MSFlexGrid2->clearBody();
    const int last = MSFlexGrid2->Cols() - 1;
    Decimal total;
    int n = 0;
    for (const reminders::DueDetailRow& r : rows) {
        if (r.amount) total += r.amount->round(2);
        const int line = appendGridRow(
            MSFlexGrid2, n + 1,
            {QString::number(n + 1), r.contractNumber, r.tenant, r.itemName, r.month, r.amount ? r.amount->toString(2) : QString()});
        if (++n % 2 == 0)
            for (int c = kDetailContract; c <= last; ++c) MSFlexGrid2->setCellBackColor(line, c, kGrey);
        widenToRow(MSFlexGrid2, line, 0, last, 95);
    }
    if (n > 0) {
        QStringList totalLine(MSFlexGrid2->Cols());
        totalLine[kDetailContract] = S("合计");
        totalLine[kDetailAmount] = total.toString(2);
        widenToRow(MSFlexGrid2, appendGridRow(MSFlexGrid2, QVariant(), totalLine), 0, last, 95);
    }
    Picture2->show();
    Picture2->raise();
}

void frm应收帐款到期提醒::Command2_Click()
{
    frmToExcel::shared()->setWindowModality(Qt::ApplicationModal);
    report::exportGrid(MSFlexGrid1, S("应收帐款到期提醒清单"), S("应收帐款到期提醒清单"),
                       S("统计截止年月：") + QDate::currentDate().toString(S("yyyyMM")));
}
