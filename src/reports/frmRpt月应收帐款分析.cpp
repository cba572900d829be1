#include "reports/frmRpt月应收帐款分析.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"

namespace {

const QColor kAnalysisMark(192, 192, 255);

QString analysisMonthTag(const QDate& d)
{
    return QStringLiteral("统计年月:") + d.toString(QStringLiteral("yyyy年MM月"));
}

// A refusal of the conditions, under its own title where it has one.
void showAnalysisRefusal(const QString& refusal)
{
    const QString title = reports::analysisRefusalTitle(refusal);
    if (title.isEmpty()) Messages::info(refusal);
    else Messages::info(refusal, title);
}

} // namespace

frmRpt月应收帐款分析::frmRpt月应收帐款分析(QWidget* parent)
    : ReportScreen(QStringLiteral("frmRpt月应收帐款分析"), QStringLiteral("月应收帐款分析"), parent)
{
    auto* officeBox = new QGroupBox(QStringLiteral("管理项目"), conditionPanel());
    auto* officeLayout = new QVBoxLayout(officeBox);
    officeLayout->setContentsMargins(2, 2, 2, 2);
    Combo1 = new QComboBox(officeBox);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    officeLayout->addWidget(Combo1);
    addCondition(officeBox);
    auto* monthBox = new QGroupBox(QStringLiteral("应收年月"), conditionPanel());
    auto* monthLayout = new QVBoxLayout(monthBox);
    monthLayout->setContentsMargins(2, 2, 2, 2);
    DTPicker1 = new DateBox(monthBox, QStringLiteral("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    DTPicker1->setDisplayFormat(QStringLiteral("yyyyMM"));
    DTPicker1->setDate(QDate::currentDate());
    monthLayout->addWidget(DTPicker1);
    addCondition(monthBox);
    TreeView1 = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    Check1 = findChild<QCheckBox*>(QStringLiteral("TreeView1All"));
    if (Check1) Check1->setObjectName(QStringLiteral("Check1"));
    Command5 = addButton(QStringLiteral("Command5"), QStringLiteral("确定"));
    Command4 = addButton(QStringLiteral("Command4"), QStringLiteral("取消"));

    Grid* g = resultGrid();
    g->setObjectName(QStringLiteral("Grid1"));
    setColumns({{QStringLiteral("序"), 450, Grid::AlignLeft}, {QStringLiteral("内容"), 3000, Grid::AlignLeft},
                {QStringLiteral("应收"), 1100, Grid::AlignLeft}, {QStringLiteral("实收"), 1100, Grid::AlignLeft}});
    g->setFixedCols(2);

    // The button bar under the grid.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 2, 0, 2);
    barLayout->addStretch(1);
    Command1 = namedButton(bar, QStringLiteral("统计"), QStringLiteral("Command1"));
    Command2 = namedButton(bar, QStringLiteral("输出"), QStringLiteral("Command2"));
    Command3 = namedButton(bar, QStringLiteral("退出"), QStringLiteral("Command3"));
    for (QPushButton* b : {Command1, Command2, Command3}) barLayout->addWidget(b);
    addBelowGrid(bar);

    // On the grid's cells, so that it stays on its cell when the grid moves.
    Command6 = new QToolButton(g->viewport());
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("…"));
    Command6->hide();

    // The detail panel, over the whole screen when shown.
    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setFrameShape(QFrame::StyledPanel);
    Picture4->setAutoFillBackground(true);
    auto* detail = new QVBoxLayout(Picture4);
    auto* title = new QLabel(QStringLiteral("明细清单"), Picture4);
    title->setObjectName(QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(12);
    big.setBold(true);
    title->setFont(big);
    detail->addWidget(title);
    Grid2 = new Grid(Picture4);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    detail->addWidget(Grid2, 1);
    auto* detailBar = new QHBoxLayout;
    detailBar->addStretch(1);
    Command7 = namedButton(Picture4, QStringLiteral("输出"), QStringLiteral("Command7"));
    Command8 = namedButton(Picture4, QStringLiteral("关闭"), QStringLiteral("Command8"));
    detailBar->addWidget(Command7);
    detailBar->addWidget(Command8);
    detail->addLayout(detailBar);
    Picture4->hide();

    loadChoices();
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(g, &Grid::cellClickedAt, this, [this](int row, int col) { Grid1_Click(row, col); });
    // "…" never stays on a cell that has no list.
    connect(g, &Grid::cellEntered, this, [this](int row, int col) {
        if (!cellHasList(row, col)) Command6->hide();
    });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) { showComputed(shown); });
}

void frmRpt月应收帐款分析::loadChoices()
{
    runGuarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current()))
            Combo1->addItem(o.text(), o.code);
        Combo1->setCurrentIndex(-1);
        feeitems::fillTree(TreeView1, db, feeitems::TreeLeaves::All, {.expanded = true});
    });
}

reports::AnalysisConditions frmRpt月应收帐款分析::panelConditions() const
{
    reports::AnalysisConditions c;
    if (Combo1->currentIndex() >= 0) {
        c.office = Combo1->currentData().toString();
        const QString text = Combo1->currentText();
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        c.officeName = blank >= 0 ? text.mid(blank + 1) : text;
    }
    for (const QString& code : TreeView1->tickedKeys(QStringLiteral("X")))
        c.items << reports::AnalysisItem{code, TreeView1->node(QStringLiteral("X") + code)->text(0)};
    c.month = DTPicker1->date();
    return c;
}

void frmRpt月应收帐款分析::Command1_Click()
{
    Command6->hide();
    conditionPanel()->show();
}

void frmRpt月应收帐款分析::Command4_Click()
{
    conditionPanel()->hide();
}

bool frmRpt月应收帐款分析::Command5_Click()
{
    if (isRunning()) return false;
    const reports::AnalysisConditions c = panelConditions();
    if (const QString refusal = reports::analysisRefusal(c); !refusal.isEmpty()) {
        showAnalysisRefusal(refusal);
        return false;
    }
    m_pending = c;
    return runReport(QString(), reports::analysisColumns(c.items),
                     [c](Db& db, report::RunControl& run) { return reports::analysisRows(db, c, run); });
}

void frmRpt月应收帐款分析::showComputed(bool shown)
{
    if (!shown) return;
    m_computed = m_pending;
    // The grid is laid out for the items of this computation, its figures under it.
    Grid* g = resultGrid();
    g->setRedraw(false);
    g->setFixedCols(2);
    const QColor window = palette().color(QPalette::Base);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) g->setCellBackColor(r, c, window);
    g->setMergeCells(true);
    for (int c : reports::analysisMergedColumns(int(m_computed.items.size()))) g->setMergeCol(c, true);
    g->setRedraw(true);
    g->refreshMerges();
    g->clearSelection();
    g->horizontalScrollBar()->setValue(0);
    g->verticalScrollBar()->setValue(0);
    progressLine()->setText(QStringLiteral("统计完成，请核对！"));
    conditionPanel()->hide();
}

bool frmRpt月应收帐款分析::cellHasList(int row, int col) const
{
    if (!hasComputed()) return false;
    return reports::analysisCellHasList(int(m_computed.items.size()), row - resultGrid()->FixedRows(), col);
}

void frmRpt月应收帐款分析::Grid1_Click(int row, int col)
{
    Grid* g = resultGrid();
    if (!cellHasList(row, col)) {
        Command6->hide();
        return;
    }
    const QColor window = palette().color(QPalette::Base);
    const int last = g->Cols() - 1;
    g->setRedraw(false);
    if (m_markedRow > 0 && m_markedRow < g->Rows()) {
        for (int c = 2; c <= last; ++c) {
            g->setCellBackColor(m_markedRow, c, window);
            g->setCellBackColor(row, c, kAnalysisMark);
        }
    } else {
        for (int c = 2; c < last; ++c) g->setCellBackColor(row, c, kAnalysisMark);
    }
    m_markedRow = row;
    g->setRedraw(true);
    g->setRow(row);
    g->setCol(col);
    const QRect cellRect = g->visualRect(g->model()->index(row, col));
    Command6->setGeometry(cellRect.x(), cellRect.y(), qMax(21, Command6->sizeHint().width()), cellRect.height());
    Command6->show();
    Command6->raise();
}

bool frmRpt月应收帐款分析::Command6_Click()
{
    // Before the first computation its conditions are empty and refused.
    if (const QString refusal = reports::analysisRefusal(m_computed); !refusal.isEmpty()) {
        showAnalysisRefusal(refusal);
        return false;
    }
    Grid* g = resultGrid();
    const int row = g->Row() - g->FixedRows();
    const int col = g->Col();
    if (!reports::analysisCellHasList(int(m_computed.items.size()), row, col)) {
        Command6->hide();
        return false;
    }
    progressLine()->setText(QStringLiteral("正在统计，请稍候..."));
    report::Rows lines;
    bool read = false;
    runGuarded([&] {
        lines = reports::analysisDetail(Db::shared(), m_computed, row, col);
        read = true;
    });
    if (!read) {
        progressLine()->clear();
        return false;
    }
    const QList<ReportColumn> cols = reports::analysisDetailColumns();
    report::declareReportColumns(Grid2, cols);
    Grid2->setFixedCols(0);
    if (lines.isEmpty()) {
        progressLine()->setText(QStringLiteral("统计完成！"));
        return false;
    }
    report::showReportRows(Grid2, cols, lines);
    Grid2->setFixedCols(2);
    Grid2->setMergeMode(Grid::MergeRestrictColumns);
    for (int c = 1; c <= 4; ++c) Grid2->setMergeCol(c, true);
    Grid2->refreshMerges();
    Grid2->clearSelection();
    Grid2->horizontalScrollBar()->setValue(0);
    Grid2->verticalScrollBar()->setValue(0);
    progressLine()->setText(QStringLiteral("统计完成！"));
    placeDetailPanel();
    Picture4->show();
    Picture4->raise();
    return true;
}

void frmRpt月应收帐款分析::placeDetailPanel()
{
    Picture4->setGeometry(1, 1, width() - 2, height() - operatorBar()->height() - 2);
}

void frmRpt月应收帐款分析::resizeEvent(QResizeEvent* e)
{
    ReportScreen::resizeEvent(e);
    if (Picture4 && Picture4->isVisible()) placeDetailPanel();
}

void frmRpt月应收帐款分析::Command2_Click()
{
    const reports::AnalysisConditions c = hasComputed() ? m_computed : panelConditions();
    report::exportGrid(resultGrid(), QStringLiteral("应收帐款分析"), QStringLiteral("(") + c.officeName + QStringLiteral(")应收帐款分析"),
                       analysisMonthTag(c.month));
}

void frmRpt月应收帐款分析::Command7_Click()
{
    report::exportGrid(Grid2, QStringLiteral("应收帐款明细清单"), QStringLiteral("(") + m_computed.officeName + QStringLiteral(")应收帐款明细清单"),
                       analysisMonthTag(m_computed.month));
}

void frmRpt月应收帐款分析::Command8_Click()
{
    Picture4->hide();
}
