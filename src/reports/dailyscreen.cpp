/*
 * Builds the window that two collection reports share, runs the chosen report and shows its rows.
 * The constructor lays out the conditions, buttons and column heads, and loadLists then fills the
 * choices from the database. A click on "统计" goes through runClicked, which copies the controls
 * into plain conditions, checks them and hands runReport a job; the job's rows reach the grid
 * through fillGrid. The kind given at construction decides the captions, the number of columns,
 * the content of the lists and which computation the job calls.
 */
#include "reports/dailyscreen.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/collectionlists.h"
#include "reports/collectionsources.h"

namespace feeitems = reference::feeitems;

namespace {

// Heads, alignments and the blanks each head is padded with (the column starts as
// wide as the padded head).
struct DailyColumn {
    const char* head;
    int align;
    int blanks;
};

// The order here is the grid's column order. The daily report takes all eleven entries and the
// receipts-and-refunds list the first ten, so the refund date has to stay last. A new entry also
// means changing the count in the constructor.
const DailyColumn kDailyColumns[] = {
    {"序", Grid::AlignCenter, 1},      {"票据簿编号", Grid::AlignLeft, 0}, {"票据号码", Grid::AlignLeft, 2},
    {"付款人", Grid::AlignLeft, 20},   {"收费项目", Grid::AlignLeft, 10},  {"摘    要", Grid::AlignLeft, 20},
    {"收款金额", Grid::AlignRight, 7}, {"收款日期", Grid::AlignLeft, 2},   {"收款人", Grid::AlignLeft, 0},
    {"退款金额", Grid::AlignRight, 4}, {"退款日期", Grid::AlignRight, 5},
};

const QColor kBandColour(224, 224, 224);

} // namespace

// The controls are built first and the lists are loaded at the very end, because loadLists writes
// into the office box, the tree and the payment box. The kind is stored in m_kind as well, since
// loadLists, runClicked and the runEnded handler still need it after construction.
DailyCollectionScreen::DailyCollectionScreen(Kind kind, const QString& formName, const QString& caption, QWidget* parent)
    : ReportScreen(formName, caption, parent), m_kind(kind)
{
    useUserStrip();
    addPanelToggle();
    conditionPanel()->setObjectName(QStringLiteral("Picture2"));
    titleLabel()->setObjectName(QStringLiteral("Label5"));
    titleLabel()->setText(kind == Kind::Daily ? QStringLiteral("收款日报表明细") : QStringLiteral("收退款明细统计"));
    QFont heading = titleLabel()->font();
    heading.setFamily(QStringLiteral("黑体"));
    titleLabel()->setFont(heading);
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The list stands in its frame: "收费清单" in the daily report, "清单" in the
    // receipts-and-refunds list.
    auto* listFrame = new QGroupBox(kind == Kind::Daily ? QStringLiteral("收费清单") : QStringLiteral("清单"), this);
    listFrame->setObjectName(QStringLiteral("Frame2"));
    // The frame takes the grid's own place in the layout. replaceWidget hands back the layout item
    // that held the grid, which now belongs to the caller and is deleted here; the grid itself
    // survives and is put inside the frame below.
    if (QLayoutItem* replaced = layout()->replaceWidget(resultGrid(), listFrame)) delete replaced;
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listLayout->addWidget(resultGrid());

    auto* frame = new QGroupBox(QStringLiteral("选择管理处"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    m_office = namedComboBox(frame, QStringLiteral("Combo1"));
    frameLayout->addWidget(m_office);
    addCondition(frame);

    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    m_allFeeItems->setObjectName(QStringLiteral("Check2"));

    const auto dates = addDateRange(QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"), QStringLiteral("收款日期"));
    m_fromDate = dates.first;
    m_toDate = dates.second;

    auto* lists = new QWidget(this);
    lists->setObjectName(QStringLiteral("Picture1"));
    auto* grid = new QGridLayout(lists);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(namedLabel(lists, QStringLiteral("收款方式"), QStringLiteral("Label4")), 0, 0);
    m_paymentMethod = namedComboBox(lists, QStringLiteral("Combo2"));
    grid->addWidget(m_paymentMethod, 0, 1);
    // In the other kind no collector box is created and m_collector stays null, so loadLists and
    // conditions() test the pointer before they use it.
    if (kind == Kind::Daily) {
        grid->addWidget(namedLabel(lists, QStringLiteral("收款人"), QStringLiteral("Label7")), 1, 0);
        m_collector = namedComboBox(lists, QStringLiteral("Combo3"));
        grid->addWidget(m_collector, 1, 1);
    }
    grid->setColumnStretch(1, 1);
    addCondition(lists);

    const char* captions[] = {"统计", "输出", "退出"};
    // The index ties three things together: the caption, the object name (Command1_0 to
    // Command1_2) and the handler connected below. Reordering the captions means reordering the
    // connections too.
    for (int i = 0; i < 3; ++i) m_barButtons[i] = addButton(QStringLiteral("Command1_%1").arg(i), QString::fromUtf8(captions[i]));
    connect(m_barButtons[0], &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_barButtons[1], &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_barButtons[2], &QPushButton::clicked, this, [this] { closeScreen(this); });

    QList<ReportColumn> columns;
    const QFontMetrics fm(resultGrid()->font());
    const int count = kind == Kind::Daily ? 11 : 10;
    for (int c = 0; c < count; ++c) {
        // A copy, so that the wider padding of the refund amount in the receipts-and-refunds list
        // (7 blanks instead of 4) does not change the shared table.
        DailyColumn col = kDailyColumns[c];
        if (kind == Kind::ReceiptsAndRefunds && c == 9) col = {"退款金额", Grid::AlignRight, 7};
        const QString head = QString::fromUtf8(col.head);
        const QString padded = head + QString(col.blanks, QLatin1Char(' '));
        // The padded head is only measured; the column carries the head without its blanks. The
        // width in pixels plus a margin of 8 is converted because grid widths are in twips.
        columns << ReportColumn{head, (fm.horizontalAdvance(padded) + 8) * Grid::kTwipsPerPixel, col.align};
    }
    setColumns(columns);
    resultGrid()->setFixedCols(1);
    resultGrid()->setRows(2);

    // A run that failed or was cancelled leaves no "please wait" behind.
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (m_kind == Kind::Daily) messagePanel()->setText(shown ? QStringLiteral("统计完成，请核对！") : QString());
    });
    loadLists();
}

void DailyCollectionScreen::loadLists()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        const QList<reference::OfficeChoice> offices = m_kind == Kind::Daily ? reports::departmentCommercialOffices(db, user.CurrentDeptNo)
                                                                             : reference::userOffices(db, user);
        for (const reference::OfficeChoice& o : offices) report::addCodedItem(m_office, o.text(), o.code, o.name);
        // No office is chosen at the start, so runClicked does nothing until the user picks one.
        // The payment method and the collector start on their first entry instead.
        m_office->setCurrentIndex(-1);
        reference::feeitems::fillTree(
            m_feeItems, db, m_kind == Kind::Daily ? reference::feeitems::TreeLeaves::All : reference::feeitems::TreeLeaves::DisplayNames,
            {.icons = true});
        m_paymentMethod->addItems(reports::methodChoiceEntries(db));
        m_paymentMethod->setCurrentIndex(0);
        if (m_collector) {
            m_collector->addItems(reports::collectorEntries(db, user.CurrentDeptNo));
            m_collector->setCurrentIndex(0);
        }
    }, reports::tellOpeningFailure);
}

// Copies the controls into plain values, so that a job can work without touching a widget. It does
// not check anything itself: runClicked makes sure beforehand that an office and a payment method
// are chosen, and dailyRefusal judges the result.
reports::DailyConditions DailyCollectionScreen::conditions() const
{
    reports::DailyConditions c;
    c.office = report::chosenCode(m_office);
    QStringList items = m_feeItems->tickedKeys(QStringLiteral("X"));
    items.removeDuplicates(); // a display name may stand under two categories
    c.items = items;
    // chosenMethods gets the texts of the whole list together with the chosen index, so the order
    // of the entries in the box must stay as loadLists put them.
    QStringList entries;
    for (int i = 0; i < m_paymentMethod->count(); ++i) entries << m_paymentMethod->itemText(i);
    c.methods = reports::collected::chosenMethods(entries, m_paymentMethod->currentIndex());
    // The first entry sets no collector: with index 0 c.collector keeps its default, and only a
    // later entry puts a name into the conditions.
    if (m_collector && m_collector->currentIndex() > 0) c.collector = m_collector->currentText();
    c.from = m_fromDate->date();
    c.to = m_toDate->date();
    return c;
}

// Returns true only when runReport has started a job. A run already going on, a missing choice and
// a refused condition all give false, the last one after a message.
bool DailyCollectionScreen::runClicked()
{
    if (isRunning()) return false;
    // Without an office or a payment method chosen the button does nothing, silently.
    if (m_office->currentIndex() < 0 || m_office->currentText().isEmpty() || m_paymentMethod->currentIndex() < 0) return false;
    const reports::DailyConditions c = conditions();
    if (const MessageRequest box = reports::dailyRefusal(c); !box.text.isEmpty()) {
        Messages::show(box.text, box.title, box.icon, box.buttons);
        return false;
    }
    if (m_kind == Kind::Daily) {
        // The conditions are captured by value: the job has its own copy, which stays as it was
        // when the button was clicked even if the user changes a control afterwards.
        const bool started = runReport(QString(), [c](Db& db, report::RunControl& run) {
            return reports::toRows(reports::dailyGrid(reports::dailyCollections(db, c, run)));
        });
        // The waiting text appears only for a run that really started. The handler of runEnded
        // replaces it with the completion text or clears it.
        if (started) messagePanel()->setText(QStringLiteral("请稍候，正在进行统计..."));
        return started;
    }
    return runReport(QString(), [c](Db& db, report::RunControl& run) {
        return reports::toRows(reports::refundsGrid(reports::receiptsAndRefunds(db, c, run)));
    });
}

// Exports the grid as it stands. The title is put together from the office box, so for an office
// named 东区 it reads "(东区) 收款日报表", and the date range is read from the two date boxes. Without an
// office nothing happens.
void DailyCollectionScreen::exportClicked()
{
    if (m_office->currentText().isEmpty()) return;
    const QString title = QLatin1Char('(') + report::chosenName(m_office) + QStringLiteral(")") + QStringLiteral(" 收款日报表");
    report::exportGrid(resultGrid(), QStringLiteral("收款日报表"), title, report::dateRangeText(m_fromDate->date(), m_toDate->date()));
}

// Receives what the job in runClicked returned. fromRows undoes toRows and gives back the cells
// together with the mark that a row is a band.
void DailyCollectionScreen::fillGrid(const report::Rows& rows)
{
    const QList<reports::ShownRow> shown = reports::fromRows(rows);
    Grid* g = resultGrid();
    g->setRedraw(false);
    // Shrinking to the heading row first makes the body rows new ones, so that the colours and
    // bold type of an earlier result's bands are not carried over to rows of this one.
    g->setRows(1);
    g->setRows(1 + int(shown.size()));
    const QFontMetrics fm(g->font());
    QFont bold = g->font();
    bold.setBold(true);
    const QFontMetrics boldFm(bold);
    for (int i = 0; i < shown.size(); ++i) {
        const int r = i + 1;
        const reports::ShownRow& row = shown.at(i);
        for (int c = 0; c < row.cells.size() && c < g->Cols(); ++c) g->setTextMatrix(r, c, row.cells.at(c));
        // Every column widens to its texts (bold in a band) and never narrows: the
        // padded heads are too narrow for a date or an amount in this font.
        for (int c = 1; c < g->Cols(); ++c) {
            // A band is measured in bold because it is drawn in bold below. value(c) gives an
            // empty text for a row with fewer cells than the grid has columns, which then needs
            // just the margin of 95 twips.
            const int need = (row.band ? boldFm : fm).horizontalAdvance(row.cells.value(c)) * Grid::kTwipsPerPixel + 95;
            if (need > g->ColWidth(c)) g->setColWidth(c, need);
        }
        if (row.band)
            for (int c = 1; c < g->Cols(); ++c) {
                g->setCellBackColor(r, c, kBandColour);
                g->setCellFontBold(r, c, true);
            }
    }
    g->setMergeMode(Grid::MergeRestrictColumns);
    // Equal texts in the first three columns may join downwards. Under restricted merging a cell
    // joins its neighbour only where the columns to its left join as well.
    for (int c = 0; c < 3; ++c) g->setMergeCol(c, true);
    g->setRedraw(true);
}
