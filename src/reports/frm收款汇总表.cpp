#include "reports/frm收款汇总表.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/collectionlists.h"
#include "reports/collectionsources.h"

namespace {

const QColor kSubtotalColour(224, 224, 224);
const QColor kHighlightColour(208, 255, 253);

// The summary's columns (the office and item key hidden) and the detail's label column.
enum SummaryCol { kSumNo, kSumOffice, kSumCategory, kSumItem, kSumAmount, kSumTax, kSumIncome, kSumView, kSumKey };
constexpr int kDetailLabel = 1;

// The text of a kept row's cell; blank outside the list.
QString shownCell(const QList<reports::ShownRow>& rows, int row, int col)
{
    return row >= 1 && row <= rows.size() ? rows.at(row - 1).cells.value(col) : QString();
}

QColor buttonFace()
{
    return QColor(240, 240, 240);
}

// Columns of a head string: the head, its alignment and the blanks that set its width.
QList<ReportColumn> paddedColumns(const Grid* grid, const QStringList& heads, const QList<int>& aligns, const QList<int>& blanks)
{
    const QFontMetrics fm(grid->font());
    QList<ReportColumn> out;
    for (int c = 0; c < heads.size(); ++c) {
        const QString padded = heads.at(c) + QString(blanks.at(c), QLatin1Char(' '));
        out << ReportColumn{heads.at(c), (fm.horizontalAdvance(padded) + 8) * Grid::kTwipsPerPixel, aligns.at(c)};
    }
    return out;
}

} // namespace

frm收款汇总表::frm收款汇总表(QWidget* parent) : ReportScreen(QStringLiteral("frm收款汇总表"), QStringLiteral("收款汇总表"), parent)
{
    useUserStrip(true);
    // Four buttons side by side, "输出EXCEL" among them, want a wider panel than the frame's.
    conditionPanel()->setFixedWidth(300);
    m_frameCaption = QStringLiteral("收款汇总统计表");
    titleLabel()->setObjectName(QStringLiteral("Frame2"));
    titleLabel()->setText(m_frameCaption);
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));

    List1 = addPickList(QStringLiteral("List1"), QStringLiteral("管理项目"), QStringLiteral("Check1"));
    Check1 = findChild<QCheckBox*>(QStringLiteral("Check1"));
    TreeView1 = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    Check2 = tickAllBox(TreeView1);
    Check2->setObjectName(QStringLiteral("Check2"));

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(namedLabel(strip, QStringLiteral("统计方式"), QStringLiteral("Label6")), 0, 0);
    Combo4 = namedComboBox(strip, QStringLiteral("Combo4"));
    grid->addWidget(Combo4, 0, 1);
    grid->addWidget(namedLabel(strip, QStringLiteral("收款方式"), QStringLiteral("Label4")), 1, 0);
    Combo2 = namedComboBox(strip, QStringLiteral("Combo2"));
    grid->addWidget(Combo2, 1, 1);
    grid->setColumnStretch(1, 1);
    addCondition(strip);
    const auto dates = addDateRange(QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"), QStringLiteral("收款日期"));
    DTPicker1 = dates.first;
    DTPicker2 = dates.second;

    Command1[0] = addButton(QStringLiteral("Command1_0"), QStringLiteral("统计"));
    Command1[1] = addButton(QStringLiteral("Command1_1"), QStringLiteral("输出EXCEL"));
    Command1[3] = addButton(QStringLiteral("Command1_3"), QStringLiteral("打印"));
    Command1[2] = addButton(QStringLiteral("Command1_2"), QStringLiteral("退出"));
    connect(Command1[0], &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { printClicked(); });

    auto* below = new QWidget(this);
    auto* belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    Command2 = namedButton(below, QStringLiteral("…"), QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("查看当前行的明细"));
    Command2->setFixedWidth(Command2->fontMetrics().horizontalAdvance(QStringLiteral("……")) + 16);
    belowLayout->addWidget(Command2);
    belowLayout->addStretch(1);
    addBelowGrid(below);
    connect(Command2, &QPushButton::clicked, this, [this] { ellipsisClicked(); });

    setColumns(paddedColumns(resultGrid(), reports::summaryHeads(),
                             {Grid::AlignCenter, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight,
                              Grid::AlignRight, Grid::AlignCenter, Grid::AlignLeft},
                             {4, 10, 17, 16, 12, 10, 12, 1, 0}));
    resultGrid()->setFixedCols(1);
    resultGrid()->setColWidth(kSumKey, 0);
    resultGrid()->installEventFilter(this);
    connect(resultGrid(), &Grid::cellClickedAt, this, [this](int row, int col) { summaryClicked(row, col); });

    // The detail frame, laid over the summary grid when shown.
    Frame3 = new QGroupBox(QStringLiteral("收费明细清单"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setAutoFillBackground(true);
    auto* detailLayout = new QVBoxLayout(Frame3);
    MSFlexGrid2 = new Grid(Frame3);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    detailLayout->addWidget(MSFlexGrid2, 1);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addStretch(1);
    Command4 = namedButton(Frame3, QStringLiteral("输出EXCEL"), QStringLiteral("Command4"));
    Command3 = namedButton(Frame3, QStringLiteral("关闭"), QStringLiteral("Command3"));
    detailButtons->addWidget(Command4);
    detailButtons->addWidget(Command3);
    detailLayout->addLayout(detailButtons);
    Frame3->hide();
    const QList<ReportColumn> detailColumns =
        paddedColumns(MSFlexGrid2, reports::detailHeads(),
                      {Grid::AlignCenter, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight,
                       Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft,
                       Grid::AlignLeft},
                      {4, 0, 2, 20, 10, 30, 9, 9, 9, 8, 4, 4, 8, 4, 3});
    report::declareReportColumns(MSFlexGrid2, detailColumns);
    MSFlexGrid2->setFixedCols(1);
    connect(Command3, &QPushButton::clicked, this, [this] { closeDetail(); });
    connect(Command4, &QPushButton::clicked, this, [this] { exportDetail(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int) { detailClicked(row); });

    m_detailRunner = new ReportRunner(this);
    // The detail's progress stands in the status bar's message panel, emptied when it ends.
    connect(m_detailRunner, &ReportRunner::progress, this, [this](const QString& text) { messagePanel()->setText(text); });
    connect(m_detailRunner, &ReportRunner::finished, this, [this](const report::Rows& rows, qint64) {
        messagePanel()->clear();
        showDetail(rows);
    });
    connect(m_detailRunner, &ReportRunner::cancelled, this, [this] {
        messagePanel()->clear();
        progressLine()->setText(cancelledText());
    });
    connect(m_detailRunner, &ReportRunner::failed, this, [this](const QString& message) {
        messagePanel()->clear();
        Messages::error(message);
    });
    connect(cancelButton(), &QPushButton::clicked, m_detailRunner, &ReportRunner::cancel);

    runGuarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o :
             reference::departmentOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            report::addCodedEntry(List1, o.text(), o.code);
        feeitems::fillTree(TreeView1, db, feeitems::TreeLeaves::Current, {.categoryPrefix = QStringLiteral("L")});
        Combo2->addItems(reports::methodChoiceEntries(db));
        Combo2->setCurrentIndex(0);
    });
    Combo4->addItems(reports::summaryModeNames());
    Combo4->setCurrentIndex(0);
    connect(this, &ReportScreen::runEnded, messagePanel(), &QLabel::clear);
}

reports::SummaryConditions frm收款汇总表::conditions() const
{
    reports::SummaryConditions c;
    c.offices = report::selectedCodes(List1);
    c.items = TreeView1->tickedKeys(QStringLiteral("X"));
    QStringList entries;
    for (int i = 0; i < Combo2->count(); ++i) entries << Combo2->itemText(i);
    c.methods = reports::collected::chosenMethods(entries, Combo2->currentIndex());
    c.mode = static_cast<reports::SummaryMode>(qMax(0, Combo4->currentIndex()));
    c.userDept = Session::current().CurrentDeptNo;
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    return c;
}

bool frm收款汇总表::runClicked()
{
    m_frameCaption = AppContext::current().CompanyName + QStringLiteral("收款汇总统计表");
    titleLabel()->setText(m_frameCaption);
    // Without a payment method chosen the run ends silently.
    if (isRunning() || Combo2->currentIndex() < 0) return false;
    const reports::SummaryConditions c = conditions();
    if (const QString why = reports::summaryRefusal(c); !why.isEmpty()) {
        const MessageRequest box = reports::dailyRefusalBox(why);
        Messages::show(box.text, box.title, box.icon, box.buttons);
        return false;
    }
    const bool started = runReport(QString(), [c](Db& db, report::RunControl& run) {
        return reports::toRows(reports::summaryGrid(reports::collectionSummary(db, c, run)));
    });
    // The status bar's message panel tells of the run while it goes.
    if (started) messagePanel()->setText(QStringLiteral(" 请稍候，正在进行统计..."));
    return started;
}

void frm收款汇总表::fillGrid(const report::Rows& rows)
{
    const QList<reports::ShownRow> shown = reports::fromRows(rows);
    m_summary = shown;
    Grid* g = resultGrid();
    g->setRedraw(false);
    g->setRows(1);
    g->setRows(1 + int(shown.size()));
    for (int i = 0; i < shown.size(); ++i) {
        const int r = i + 1;
        const reports::ShownRow& row = shown.at(i);
        for (int c = 0; c < row.cells.size() && c < g->Cols(); ++c) g->setTextMatrix(r, c, row.cells.at(c));
        if (!row.band) {
            g->setCellForeColor(r, kSumView, QColor(0, 0, 255));
            continue;
        }
        const QColor colour = row.cells.value(kSumOffice) == QStringLiteral("合计") ? buttonFace() : kSubtotalColour;
        for (int c = 1; c < g->Cols(); ++c) g->setCellBackColor(r, c, colour);
    }
    g->setMergeMode(Grid::MergeRestrictColumns);
    g->setMergeCol(kSumOffice, true);
    g->setMergeCol(kSumCategory, true);
    g->setColWidth(kSumKey, 0);
    g->setRedraw(true);
}

void frm收款汇总表::exportClicked()
{
    report::exportGrid(resultGrid(), QStringLiteral("收款汇总统计表"), QStringLiteral(" 收款汇总统计表"),
                       report::dateRangeText(DTPicker1->date(), DTPicker2->date()));
}

void frm收款汇总表::printClicked()
{
    printClicked(PrintSurface::shared());
}

void frm收款汇总表::printClicked(PrintSurface& printer)
{
    if (resultGrid()->Rows() <= 1) return;
    const QString form = QStringLiteral("yyyy年MM月dd日");
    const QString subtitle =
        QStringLiteral("日期范围:") + DTPicker1->date().toString(form) + QLatin1Char('-') + DTPicker2->date().toString(form);
    runGuarded([&] {
        report::printGrid(*resultGrid(), QLatin1Char('(') + m_frameCaption + QStringLiteral(")收款汇总统计表"), subtitle, printer);
    });
}

void frm收款汇总表::summaryClicked(int row, int col)
{
    Grid* g = resultGrid();
    if (row < 1 || row >= g->Rows()) return;
    g->setRow(row);
    if (col != kSumView) {
        highlight(g, row, shownCell(m_summary, row, kSumOffice), m_summaryMark, {QStringLiteral("合计"), QStringLiteral("小计")});
        return;
    }
    if (shownCell(m_summary, row, kSumOffice) == QStringLiteral("小计") || shownCell(m_summary, row, kSumView) != QStringLiteral("明细"))
        return;
    openDetail(true);
}

void frm收款汇总表::ellipsisClicked()
{
    openDetail(false);
}

void frm收款汇总表::openDetail(bool lockBar)
{
    if (m_detailRunner->isRunning()) return;
    placeDetail();
    MSFlexGrid2->setRows(1);
    Frame3->show();
    Frame3->raise();
    if (lockBar) setBarEnabled(false);
    Grid* g = resultGrid();
    const int row = g->Row();
    if (g->Rows() <= 1 || row < 1) return;
    const reports::DetailKey key = reports::detailKeyOf(shownCell(m_summary, row, kSumKey));
    if (key.office.isEmpty()) return;
    reports::DetailConditions c;
    c.office = key.office;
    c.item = key.item;
    QStringList entries;
    for (int i = 0; i < Combo2->count(); ++i) entries << Combo2->itemText(i);
    c.methods = reports::collected::chosenMethods(entries, Combo2->currentIndex());
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    messagePanel()->setText(QStringLiteral(" 请稍候，正在统计明细..."));
    m_detailRunner->start([c](Db& db, report::RunControl& run) { return reports::toRows(reports::collectionDetail(db, c, run)); });
}

bool frm收款汇总表::isDetailRunning() const
{
    return m_detailRunner->isRunning();
}

void frm收款汇总表::showDetail(const report::Rows& rows)
{
    const QList<reports::ShownRow> shown = reports::fromRows(rows);
    m_detail = shown;
    Grid* g = MSFlexGrid2;
    g->setRedraw(false);
    g->setRows(1);
    g->setRows(1 + int(shown.size()));
    const QFontMetrics fm(g->font());
    for (int i = 0; i < shown.size(); ++i) {
        const int r = i + 1;
        const reports::ShownRow& row = shown.at(i);
        for (int c = 0; c < row.cells.size() && c < g->Cols(); ++c) {
            g->setTextMatrix(r, c, row.cells.at(c));
            // Widths only grow.
            const int need = fm.horizontalAdvance(row.cells.at(c)) * Grid::kTwipsPerPixel + 90;
            if (need > g->ColWidth(c)) g->setColWidth(c, need);
            if (row.band && c >= 1) g->setCellBackColor(r, c, buttonFace());
        }
    }
    g->setMergeMode(Grid::MergeRestrictColumns);
    for (int c = 0; c < 3; ++c) g->setMergeCol(c, true);
    g->setRedraw(true);
}

void frm收款汇总表::closeDetail()
{
    m_detailRunner->cancel();
    MSFlexGrid2->setRows(1);
    Frame3->hide();
    setBarEnabled(true);
}

void frm收款汇总表::exportDetail()
{
    Grid* g = resultGrid();
    const QString label = g->Row() >= 1 && g->Row() < g->Rows() ? shownCell(m_summary, g->Row(), kSumOffice) : QString();
    report::exportGrid(MSFlexGrid2, QStringLiteral("收款汇总明细统计"), label + QStringLiteral("收款汇总明细统计"),
                       report::dateRangeText(DTPicker1->date(), DTPicker2->date()));
}

void frm收款汇总表::detailClicked(int row)
{
    if (row < 1 || row >= MSFlexGrid2->Rows()) return;
    MSFlexGrid2->setRow(row);
    highlight(MSFlexGrid2, row, shownCell(m_detail, row, kDetailLabel), m_detailMark, {QStringLiteral("合计")});
}

void frm收款汇总表::highlight(Grid* grid, int row, const QString& label, int& remembered, const QStringList& totals)
{
    if (grid->Rows() <= 1 || totals.contains(label)) return;
    grid->setRedraw(false);
    if (remembered > 0 && remembered < grid->Rows())
        for (int c = 1; c < grid->Cols(); ++c) grid->setCellBackColor(remembered, c, grid->palette().color(QPalette::Base));
    remembered = row;
    for (int c = 1; c < grid->Cols(); ++c) grid->setCellBackColor(row, c, kHighlightColour);
    grid->setRedraw(true);
}

void frm收款汇总表::placeDetail()
{
    // Over the summary: from the title to the foot of the grid's row.
    const QRect over = titleLabel()->geometry().united(resultGrid()->geometry());
    Frame3->setGeometry(over);
}

void frm收款汇总表::setBarEnabled(bool on)
{
    for (QPushButton* b : Command1) b->setEnabled(on);
}

bool frm收款汇总表::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == resultGrid() && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && !Frame3->isHidden()) placeDetail();
    return ReportScreen::eventFilter(watched, e);
}
