/*
 * Summarises collections by office, fee category and item, and opens the single entries behind a
 * summary row in a frame laid over the grid. Two runners are at work: the report frame's for the
 * summary, which ends in fillGrid(), and m_detailRunner for the detail, which ends in
 * showDetail(). Both results are also kept as lists, m_summary and m_detail, where list index 0 is
 * grid row 1; clicks read labels and keys from these lists. The summary grid's current row decides
 * which detail is opened, so it must be set before openDetail() is called.
 */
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

namespace feeitems = reference::feeitems;

namespace {

const QColor kSubtotalColour(224, 224, 224);
const QColor kHighlightColour(208, 255, 253);

// The summary's columns (the office and item key hidden) and the detail's label column.
enum SummaryCol { kSumNo, kSumOffice, kSumCategory, kSumItem, kSumAmount, kSumTax, kSumIncome, kSumView, kSumKey };
constexpr int kDetailLabel = 1;

// The text of a kept row's cell; blank outside the list.
QString shownCell(const QList<reports::ShownRow>& rows, int row, int col)
{
    // Grid row 1 is list index 0, the heading being row 0. A column the row does not have gives an
    // empty text as well, because value() does not fail on it.
    return row >= 1 && row <= rows.size() ? rows.at(row - 1).cells.value(col) : QString();
}

// The system's colour of button faces.
QColor buttonFace(const QWidget* w)
{
    return w->palette().color(QPalette::Button);
}

// Columns of a head string: the head, its alignment and the blanks that set its width.
QList<ReportColumn> paddedColumns(const Grid* grid, const QStringList& heads, const QList<int>& aligns, const QList<int>& blanks)
{
    // Widths are measured in the grid's own font: a head that takes 60 pixels with its blanks gets
    // 68, converted to twips. The blanks serve the measuring only; the head itself is stored
    // without them. Both number lists need an entry for each head, since at() does not check for a
    // missing one.
    const QFontMetrics fm(grid->font());
    QList<ReportColumn> out;
    for (int c = 0; c < heads.size(); ++c) {
        const QString padded = heads.at(c) + QString(blanks.at(c), QLatin1Char(' '));
        out << ReportColumn{heads.at(c), (fm.horizontalAdvance(padded) + 8) * Grid::kTwipsPerPixel, aligns.at(c)};
    }
    return out;
}

} // namespace

// Builds the conditions, the button bar, the summary grid and the hidden detail frame, then reads
// the lists from the database. The lists come last because they fill controls made earlier.
frm收款汇总表::frm收款汇总表(QWidget* parent) : ReportScreen(QStringLiteral("frm收款汇总表"), QStringLiteral("收款汇总表"), parent)
{
    useUserStrip(true);
    // Four buttons side by side, "输出EXCEL" among them, want a wider panel than the frame's.
    conditionPanel()->setFixedWidth(300);
    m_frameCaption = QStringLiteral("收款汇总统计表");
    titleLabel()->setObjectName(QStringLiteral("Frame2"));
    titleLabel()->setText(m_frameCaption);
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));

    m_offices = addPickList(QStringLiteral("List1"), QStringLiteral("管理项目"), QStringLiteral("Check1"), &m_allOffices);
    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    m_allFeeItems->setObjectName(QStringLiteral("Check2"));

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(namedLabel(strip, QStringLiteral("统计方式"), QStringLiteral("Label6")), 0, 0);
    m_summaryMode = namedComboBox(strip, QStringLiteral("Combo4"));
    grid->addWidget(m_summaryMode, 0, 1);
    grid->addWidget(namedLabel(strip, QStringLiteral("收款方式"), QStringLiteral("Label4")), 1, 0);
    m_paymentMethod = namedComboBox(strip, QStringLiteral("Combo2"));
    grid->addWidget(m_paymentMethod, 1, 1);
    grid->setColumnStretch(1, 1);
    addCondition(strip);
    const auto dates = addDateRange(QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"), QStringLiteral("收款日期"));
    m_fromDate = dates.first;
    m_toDate = dates.second;

    m_barButtons[0] = addButton(QStringLiteral("Command1_0"), QStringLiteral("统计"));
    m_barButtons[1] = addButton(QStringLiteral("Command1_1"), QStringLiteral("输出EXCEL"));
    m_barButtons[3] = addButton(QStringLiteral("Command1_3"), QStringLiteral("打印"));
    // Slot 2 is added after slot 3 so that 退出 stands last in the bar; the slot numbers, not the
    // positions, tie the buttons to their handlers below.
    m_barButtons[2] = addButton(QStringLiteral("Command1_2"), QStringLiteral("退出"));
    connect(m_barButtons[0], &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_barButtons[1], &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_barButtons[2], &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_barButtons[3], &QPushButton::clicked, this, [this] { printClicked(); });

    auto* below = new QWidget(this);
    auto* belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    m_detailButton = namedButton(below, QStringLiteral("…"), QStringLiteral("Command2"));
    m_detailButton->setToolTip(QStringLiteral("查看当前行的明细"));
    m_detailButton->setFixedWidth(m_detailButton->fontMetrics().horizontalAdvance(QStringLiteral("……")) + 16);
    belowLayout->addWidget(m_detailButton);
    belowLayout->addStretch(1);
    addBelowGrid(below);
    connect(m_detailButton, &QPushButton::clicked, this, [this] { ellipsisClicked(); });

    // Both lists follow the order of SummaryCol, with one entry for each of its columns. A new
    // column needs an entry in the enum, the heads and both lists.
    setColumns(paddedColumns(resultGrid(), reports::summaryHeads(),
                             {Grid::AlignCenter, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight,
                              Grid::AlignRight, Grid::AlignCenter, Grid::AlignLeft},
                             {4, 10, 17, 16, 12, 10, 12, 1, 0}));
    resultGrid()->setFixedCols(1);
    resultGrid()->setColWidth(kSumKey, 0);
    // Lets eventFilter() see the grid move or resize, so that an open detail frame can follow it.
    resultGrid()->installEventFilter(this);
    connect(resultGrid(), &Grid::cellClickedAt, this, [this](int row, int col) { summaryClicked(row, col); });

    // The detail frame, laid over the summary grid when shown.
    m_detailFrame = new QGroupBox(QStringLiteral("收费明细清单"), this);
    m_detailFrame->setObjectName(QStringLiteral("Frame3"));
    // The frame lies over its sibling, the summary grid, which would show through an unfilled
    // background.
    m_detailFrame->setAutoFillBackground(true);
    auto* detailLayout = new QVBoxLayout(m_detailFrame);
    m_detailGrid = new Grid(m_detailFrame);
    m_detailGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    detailLayout->addWidget(m_detailGrid, 1);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addStretch(1);
    m_detailExportButton = namedButton(m_detailFrame, QStringLiteral("输出EXCEL"), QStringLiteral("Command4"));
    m_detailCloseButton = namedButton(m_detailFrame, QStringLiteral("关闭"), QStringLiteral("Command3"));
    detailButtons->addWidget(m_detailExportButton);
    detailButtons->addWidget(m_detailCloseButton);
    detailLayout->addLayout(detailButtons);
    m_detailFrame->hide();
    const QList<ReportColumn> detailColumns =
        paddedColumns(m_detailGrid, reports::detailHeads(),
                      {Grid::AlignCenter, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft,
                       Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft,
                       Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft},
                      {4, 0, 2, 20, 10, 30, 9, 9, 9, 8, 4, 4, 8, 4, 3});
    report::declareReportColumns(m_detailGrid, detailColumns);
    m_detailGrid->setFixedCols(1);
    connect(m_detailCloseButton, &QPushButton::clicked, this, [this] { closeDetail(); });
    connect(m_detailExportButton, &QPushButton::clicked, this, [this] { exportDetail(); });
    connect(m_detailGrid, &Grid::cellClickedAt, this, [this](int row, int) { detailClicked(row); });

    // A runner of its own keeps the detail's rows out of fillGrid() and leaves the summary on the
    // screen while the detail is read.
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
    // The frame's cancel button thus reaches the detail run as well.
    connect(cancelButton(), &QPushButton::clicked, m_detailRunner, &ReportRunner::cancel);

    runGuarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o :
             reference::departmentOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            report::addCodedEntry(m_offices, o.text(), o.code);
        // Categories get the prefix "L", which lets conditions() pick out the items alone by their
        // "X".
        reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::Current,
                                      {.categoryPrefix = QStringLiteral("L"), .icons = true});
        m_paymentMethod->addItems(reports::methodChoiceEntries(db));
        // If the reading above fails, this is not reached and the list stays empty with index -1,
        // for which runClicked() starts nothing.
        m_paymentMethod->setCurrentIndex(0);
    }, reports::tellOpeningFailure);
    // These names need no database, so they are filled outside the guarded block.
    m_summaryMode->addItems(reports::summaryModeNames());
    m_summaryMode->setCurrentIndex(0);
    // The waiting text set by runClicked() goes whether or not the run showed rows.
    connect(this, &ReportScreen::runEnded, messagePanel(), &QLabel::clear);
}

reports::SummaryConditions frm收款汇总表::conditions() const
{
    reports::SummaryConditions c;
    c.offices = report::selectedCodes(m_offices);
    c.items = m_feeItems->tickedKeys(QStringLiteral("X"));
    // The whole list goes along with the chosen index, because chosenMethods() works out the
    // methods from both.
    QStringList entries;
    for (int i = 0; i < m_paymentMethod->count(); ++i) entries << m_paymentMethod->itemText(i);
    c.methods = reports::collected::chosenMethods(entries, m_paymentMethod->currentIndex());
    // The list position is the enum value, so summaryModeNames() must keep the order of
    // SummaryMode. With nothing selected, -1 becomes 0, the first mode.
    c.mode = static_cast<reports::SummaryMode>(qMax(0, m_summaryMode->currentIndex()));
    c.userDept = Session::current().CurrentDeptNo;
    c.from = m_fromDate->date();
    c.to = m_toDate->date();
    return c;
}

// Returns true only when a run has started. The title is renewed before any check, so it carries
// the company name even after a refusal; printClicked() reuses the same caption.
bool frm收款汇总表::runClicked()
{
    m_frameCaption = AppContext::current().CompanyName + QStringLiteral("收款汇总统计表");
    titleLabel()->setText(m_frameCaption);
    // Without a payment method chosen the run ends silently.
    if (isRunning() || m_paymentMethod->currentIndex() < 0) return false;
    const reports::SummaryConditions c = conditions();
    // An empty text means the conditions are accepted.
    if (const MessageRequest box = reports::summaryRefusal(c); !box.text.isEmpty()) {
        Messages::show(box.text, box.title, box.icon, box.buttons);
        return false;
    }
    // The runner carries plain report rows, so the summary is packed with toRows() here and
    // unpacked with fromRows() in fillGrid(). The conditions are captured by copy, away from the
    // controls.
    const bool started = runReport(QString(), [c](Db& db, report::RunControl& run) {
        return reports::toRows(reports::summaryGrid(reports::collectionSummary(db, c, run)));
    });
    // The status bar's message panel tells of the run while it goes.
    if (started) messagePanel()->setText(QStringLiteral(" 请稍候，正在进行统计..."));
    return started;
}

// Takes over the rows of a finished run. m_summary and the grid are filled from the same list and
// must stay in step, as clicks look up grid row r at list index r - 1.
void frm收款汇总表::fillGrid(const report::Rows& rows)
{
    const QList<reports::ShownRow> shown = reports::fromRows(rows);
    m_summary = shown;
    Grid* g = resultGrid();
    g->setRedraw(false);
    // Cut back to the heading first, so that no row of the previous result is carried over into
    // the new one.
    g->setRows(1);
    g->setRows(1 + int(shown.size()));
    for (int i = 0; i < shown.size(); ++i) {
        const int r = i + 1;
        const reports::ShownRow& row = shown.at(i);
        for (int c = 0; c < row.cells.size() && c < g->Cols(); ++c) g->setTextMatrix(r, c, row.cells.at(c));
        // Rows that are not bands get a blue view cell, marking it as the one to click, and skip
        // the band colouring.
        if (!row.band) {
            g->setCellForeColor(r, kSumView, QColor(0, 0, 255));
            continue;
        }
        // A band is either the grand total, in the button colour, or a subtotal, in the lighter
        // fixed grey or whatever kSubtotalColour is set to.
        const QColor colour = row.cells.value(kSumOffice) == QStringLiteral("合计") ? buttonFace(g) : kSubtotalColour;
        for (int c = 1; c < g->Cols(); ++c) g->setCellBackColor(r, c, colour);
    }
    g->setMergeMode(Grid::MergeRestrictColumns);
    g->setMergeCol(kSumOffice, true);
    g->setMergeCol(kSumCategory, true);
    // Set again with each fill, so the key column stays out of sight.
    g->setColWidth(kSumKey, 0);
    // The last row written stays current: right after a run "…" opens the total's
    // (empty) detail.
    if (g->Rows() > 1) g->setRow(g->Rows() - 1);
    g->setRedraw(true);
}

void frm收款汇总表::exportClicked()
{
    report::exportGrid(resultGrid(), QStringLiteral("收款汇总统计表"), QStringLiteral(" 收款汇总统计表"),
                       report::dateRangeText(m_fromDate->date(), m_toDate->date()));
}

void frm收款汇总表::printClicked()
{
    printClicked(PrintSurface::shared());
}

// Takes the printing surface as a parameter; the button's handler passes the shared one. A grid
// with only its heading row prints nothing.
void frm收款汇总表::printClicked(PrintSurface& printer)
{
    if (resultGrid()->Rows() <= 1) return;
    const QString form = QStringLiteral("yyyy年MM月dd日");
    // A range from 1 to 31 May reads 05月01日-05月31日, each with its year in front.
    const QString subtitle =
        QStringLiteral("日期范围:") + m_fromDate->date().toString(form) + QLatin1Char('-') + m_toDate->date().toString(form);
    runGuarded([&] {
        report::printGrid(*resultGrid(), QLatin1Char('(') + m_frameCaption + QStringLiteral(")收款汇总统计表"), subtitle, printer);
    });
}

// A click in the view column opens the detail, a click elsewhere only highlights the row. Clicks
// on the heading or past the last row do nothing.
void frm收款汇总表::summaryClicked(int row, int col)
{
    Grid* g = resultGrid();
    if (row < 1 || row >= g->Rows()) return;
    // openDetail() takes the row from the grid and not as an argument, so it is made current
    // first.
    g->setRow(row);
    if (col != kSumView) {
        highlight(g, row, shownCell(m_summary, row, kSumOffice), m_summaryMark, {QStringLiteral("合计"), QStringLiteral("小计")});
        return;
    }
    // The cell must read 明细, and a subtotal is turned away whatever its cell reads.
    if (shownCell(m_summary, row, kSumOffice) == QStringLiteral("小计") || shownCell(m_summary, row, kSumView) != QStringLiteral("明细"))
        return;
    // Locks the bar, which closeDetail() unlocks again.
    openDetail(true);
}

// Works on the current row without testing its view cell, and leaves the bar usable.
void frm收款汇总表::ellipsisClicked()
{
    openDetail(false);
}

// Shows the emptied frame first and looks for something to fill it with afterwards, so a row whose
// key names no office leaves an open frame with headings only. The payment method and dates are
// those in the controls now. The rows arrive later through the runner's finished signal, in
// showDetail().
void frm收款汇总表::openDetail(bool lockBar)
{
    // A second request is ignored while one is running, before the frame is emptied.
    if (m_detailRunner->isRunning()) return;
    placeDetail();
    m_detailGrid->setRows(1);
    m_detailFrame->show();
    m_detailFrame->raise();
    if (lockBar) setBarEnabled(false);
    Grid* g = resultGrid();
    const int row = g->Row();
    if (g->Rows() <= 1 || row < 1) return;
    // The hidden key column, not the visible texts, identifies the office and item.
    const reports::DetailKey key = reports::detailKeyOf(shownCell(m_summary, row, kSumKey));
    if (key.office.isEmpty()) return;
    reports::DetailConditions c;
    c.office = key.office;
    c.item = key.item;
    QStringList entries;
    for (int i = 0; i < m_paymentMethod->count(); ++i) entries << m_paymentMethod->itemText(i);
    c.methods = reports::collected::chosenMethods(entries, m_paymentMethod->currentIndex());
    c.from = m_fromDate->date();
    c.to = m_toDate->date();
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
    Grid* g = m_detailGrid;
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
            if (row.band && c >= 1) g->setCellBackColor(r, c, buttonFace(g));
        }
    }
    g->setMergeMode(Grid::MergeRestrictColumns);
    // The number column and the two after it may merge.
    for (int c = 0; c < 3; ++c) g->setMergeCol(c, true);
    g->setRedraw(true);
}

// The run is cancelled before the grid is emptied, as its rows are no longer wanted. The bar is
// enabled regardless of how the detail was opened, which does no harm if it was never locked.
void frm收款汇总表::closeDetail()
{
    m_detailRunner->cancel();
    m_detailGrid->setRows(1);
    m_detailFrame->hide();
    setBarEnabled(true);
}

void frm收款汇总表::exportDetail()
{
    Grid* g = resultGrid();
    // The title begins with the office text of the current summary row; without a valid row it is
    // left out.
    const QString label = g->Row() >= 1 && g->Row() < g->Rows() ? shownCell(m_summary, g->Row(), kSumOffice) : QString();
    report::exportGrid(m_detailGrid, QStringLiteral("收款汇总明细统计"), label + QStringLiteral("收款汇总明细统计"),
                       report::dateRangeText(m_fromDate->date(), m_toDate->date()));
}

void frm收款汇总表::detailClicked(int row)
{
    if (row < 1 || row >= m_detailGrid->Rows()) return;
    m_detailGrid->setRow(row);
    highlight(m_detailGrid, row, shownCell(m_detail, row, kDetailLabel), m_detailMark, {QStringLiteral("合计")});
}

// Moves the highlight within one grid. The caller passes its own mark by reference, so the summary
// and the detail each remember their row. A click on a total returns early and leaves the earlier
// mark in place.
void frm收款汇总表::highlight(Grid* grid, int row, const QString& label, int& remembered, const QStringList& totals)
{
    if (grid->Rows() <= 1 || totals.contains(label)) return;
    grid->setRedraw(false);
    // A mark of 0 or less means no row is marked, and one beyond the present rows stems from a
    // longer list. The old row is cleared before the new one is painted, so clicking the same row
    // twice leaves it highlighted.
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
    m_detailFrame->setGeometry(over);
}

void frm收款汇总表::setBarEnabled(bool on)
{
    // The pointers are used untested, so each slot must be filled before the first call.
    for (QPushButton* b : m_barButtons) b->setEnabled(on);
}

// Keeps an open detail frame over the grid as the layout changes. The event is only observed and
// still goes to the base class.
bool frm收款汇总表::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == resultGrid() && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && !m_detailFrame->isHidden()) placeDetail();
    return ReportScreen::eventFilter(watched, e);
}
