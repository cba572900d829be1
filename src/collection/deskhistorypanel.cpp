/*
 * Shows what a payer was charged and paid, in a history grid and a second grid for other-items
 * receipts that share one place in the layout. The panel does not know its payer: a click on a
 * sort choice or the checkbox goes out through a callback, and the caller passes the payer back
 * through showHistory or Check7_Click. Both go through run, query the database first and replace
 * the listed rows only once the query has returned. Row i of a kept list stands in grid row i + 1,
 * below the header.
 */
#include "collection/deskhistorypanel.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "collection/frm前台收款处理_columns.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"

namespace collection {

namespace {

// Indexed by the numeric value of historyColour's result and, by position, by the legend in the
// constructor. A change of order here has to be made in both places, or the rows no longer match
// their legend.
const QColor kHistoryColours[4] = {QColor(254, 240, 216), QColor(255, 192, 192), QColor(192, 255, 255), QColor(255, 255, 255)};

} // namespace

// Builds the whole panel once, with both grids holding only their header row. The callbacks are
// looked up at the moment of a click, so they may be set after construction.
DeskHistoryPanel::DeskHistoryPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(QStringLiteral("Picture6"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("收款情况列表"), this);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    v->addWidget(head);
    // A child widget not hidden explicitly appears together with its parent, so the panel hides
    // itself until it is asked for.
    hide();

    auto* p6 = new QHBoxLayout;
    m_byItem = new QRadioButton(QStringLiteral("按项目排序"), this);
    m_byMonthOrder = new QRadioButton(QStringLiteral("按年月排序"), this);
    m_byItem->setObjectName(QStringLiteral("Option3_2"));
    m_byMonthOrder->setObjectName(QStringLiteral("Option3_3"));
    m_byMonthOrder->setChecked(true);
    // Radio buttons exclude each other among children of the same parent. Adding the two to this
    // widget's layout moves them under it, so they form a group of their own, apart from any radio
    // button added to the panel later.
    auto* historyGroup = new QWidget(this);
    auto* hg = new QHBoxLayout(historyGroup);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->addWidget(m_byItem);
    hg->addWidget(m_byMonthOrder);
    p6->addWidget(historyGroup);
    const struct {
        const char* caption;
        QColor colour;
    } legend[] = {{"到期已收", kHistoryColours[0]},
                  {"到期未收", kHistoryColours[1]},
                  {"未到期已收", kHistoryColours[2]},
                  {"未到期未收", kHistoryColours[3]}};
    // The legend labels are numbered downwards: "到期已收" becomes Label1_23 and "未到期未收" Label1_20.
    int li = 23;
    for (const auto& l : legend) {
        auto* lab = new QLabel(QString::fromUtf8(l.caption), this);
        lab->setObjectName(QStringLiteral("Label1_%1").arg(li--));
        lab->setAutoFillBackground(true);
        // colour.name() gives the "#rrggbb" form the style sheet needs; the first colour (254,
        // 240, 216) becomes #fef0d8.
        lab->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px 6px;").arg(l.colour.name()));
        p6->addWidget(lab);
    }
    p6->addStretch(1);
    m_showOtherItems = new QCheckBox(QStringLiteral("显示本客户其他收费"), this);
    m_showOtherItems->setObjectName(QStringLiteral("Check7"));
    p6->addWidget(m_showOtherItems);
    QPushButton* closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image5"));
    p6->addWidget(closeMark);
    v->addLayout(p6);

    m_historyGrid = new Grid(this);
    m_historyGrid->setObjectName(QStringLiteral("MSFlexGrid3"));
    m_historyGrid->setCols(frontdesk::kHisCols);
    m_historyGrid->setRows(1);
    m_historyGrid->setFixedRows(1);
    const QStringList heads3{QStringLiteral("序"),       QStringLiteral("收"),       QStringLiteral("项目"),     QStringLiteral("应收年月"),
                             QStringLiteral("应收金额"), QStringLiteral("收款日期"), QStringLiteral("收款方式"), QStringLiteral("收款人"),
                             QStringLiteral("发票号码"), QStringLiteral("票据簿"),   QStringLiteral("换票信息"), QStringLiteral("备注"),
                             QStringLiteral("日期范围")};
    // Widths are in twips, in the column order of heads3. A new history column needs an entry in
    // the headings, the widths and the cells of showHistory, since all are read by the same index.
    const int widths3[frontdesk::kHisCols] = {500, 500, 1500, 1000, 1100, 1200, 1000, 900, 1100, 900, 1600, 2200, 3200};
    // The mark centred, the amount to the right, the collector as the grid puts it.
    for (int c = 0; c < frontdesk::kHisCols; ++c) {
        m_historyGrid->setTextMatrix(0, c, heads3.at(c));
        m_historyGrid->setColWidth(c, widths3[c]);
        // Set per column, so it holds for rows added later too.
        m_historyGrid->setColAlignment(c, c == frontdesk::kHisCollected   ? Grid::AlignCenter
                                          : c == frontdesk::kHisAmount    ? Grid::AlignRight
                                          : c == frontdesk::kHisCollector ? Grid::AlignGeneral
                                                                          : Grid::AlignLeft);
    }
    v->addWidget(m_historyGrid);
    // The payer's other-items receipts, in place of the receivables' history.
    m_otherItemsGrid = new Grid(this);
    m_otherItemsGrid->setObjectName(QStringLiteral("MSFlexGrid4"));
    m_otherItemsGrid->setCols(frontdesk::kOthCols);
    m_otherItemsGrid->setRows(1);
    m_otherItemsGrid->setFixedRows(1);
    const QStringList heads4{QStringLiteral("序"),       QStringLiteral("收"),     QStringLiteral("项目"),     QStringLiteral("摘要"),
                             QStringLiteral("单价"),     QStringLiteral("数量"),   QStringLiteral("金额"),     QStringLiteral("收款日期"),
                             QStringLiteral("收款方式"), QStringLiteral("收款人"), QStringLiteral("票据号码"), QStringLiteral("票据簿"),
                             QStringLiteral("换票信息")};
    for (int c = 0; c < frontdesk::kOthCols; ++c) {
        m_otherItemsGrid->setTextMatrix(0, c, heads4.at(c));
        // The columns before the item are narrow at 500 twips; the others start at 1000 and may be
        // widened by Check7_Click.
        m_otherItemsGrid->setColWidth(c, c < frontdesk::kOthItem ? 500 : 1000);
    }
    m_otherItemsGrid->hide();
    v->addWidget(m_otherItemsGrid);

    // clicked comes only from the user, once per click, even on the choice already set. toggled
    // would fire for both buttons at each change and list the payer twice.
    for (QRadioButton* r : {m_byItem, m_byMonthOrder})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (sortChanged) sortChanged();
        });
    // The checkbox has already changed its state when clicked arrives, so Check7_Click can read
    // the new state from it.
    connect(m_showOtherItems, &QCheckBox::clicked, this, [this] {
        if (otherItemsClicked) otherItemsClicked();
    });
    // Closing only hides the panel; the rows and the chosen order stay.
    connect(closeMark, &QPushButton::clicked, this, &QWidget::hide);
}

// Without a guard the work runs bare and an exception reaches the caller. With one, the guard
// decides what becomes of a failure, so code after run must not assume that the work was
// completed.
void DeskHistoryPanel::run(const QString& what, const std::function<void()>& work)
{
    if (guarded)
        guarded(what, work);
    else
        work();
}

bool DeskHistoryPanel::byMonth() const
{
    return m_byMonthOrder->isChecked();
}

// Empties the kept rows together with the grid so that both agree. The other-items list and its
// grid are left alone.
void DeskHistoryPanel::clear()
{
    m_history.clear();
    m_historyGrid->clearBody();
}

void DeskHistoryPanel::showHistoryList()
{
    m_historyGrid->setVisible(true);
}

// Replaces the list completely at each call. The order is taken from the radio buttons at the time
// of the call, so a changed sort choice takes effect only when this runs again.
void DeskHistoryPanel::showHistory(HistoryPayer kind, const QString& key)
{
    run(QStringLiteral("读取收款情况"), [&] {
        // Read before anything is touched: if the query throws, the grid and m_history still hold
        // the previous payer's rows.
        const QList<HistoryRow> rows = collectionHistory(Db::shared(), kind, key, byMonth());
        // Hidden while it is filled, so the many cell changes are not painted one by one; the last
        // step shows it again.
        m_historyGrid->setVisible(false);
        m_historyGrid->clearBody();
        m_history = rows;
        m_historyGrid->setRows(int(rows.size()) + 1);
        // Taken once, so that all rows are judged due or not against the same month, even when the
        // list is filled around midnight at a month's end.
        const QString month = monthKeyOf(QDate::currentDate());
        const QFontMetrics fm(m_historyGrid->font());
        for (int i = 0; i < rows.size(); ++i) {
            const HistoryRow& r = rows.at(i);
            const QStringList cells{QString::number(i + 1),
                                    r.collected ? QStringLiteral("已收") : QString(),
                                    r.item,
                                    r.month,
                                    r.amountText(),
                                    r.collectedOn.isValid() ? r.collectedOn.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                    r.method,
                                    r.collector,
                                    r.receiptNo,
                                    r.book,
                                    r.exchange,
                                    r.note,
                                    r.dateRange};
            for (int c = 0; c < frontdesk::kHisCols; ++c) m_historyGrid->setTextMatrix(i + 1, c, cells.at(c));
            // From the item on the columns widen to their texts and 90 twips; they never narrow.
            for (int c = frontdesk::kHisItem; c < frontdesk::kHisCols; ++c) {
                // The text width is in pixels and the column width in twips. At 15 twips per
                // pixel, a text of 100 pixels needs 100 * 15 + 90 = 1590, which widens the item
                // column from its initial 1500; one of 90 pixels needs 1440 and changes nothing.
                const int twips = fm.horizontalAdvance(cells.at(c)) * Grid::kTwipsPerPixel + 90;
                if (twips > m_historyGrid->ColWidth(c)) m_historyGrid->setColWidth(c, twips);
            }
            const QColor colour = kHistoryColours[int(historyColour(r, month))];
            // Starts at the collected mark, so the running number in front keeps the grid's own
            // background.
            for (int c = frontdesk::kHisCollected; c < frontdesk::kHisCols; ++c) m_historyGrid->setCellBackColor(i + 1, c, colour);
        }
        m_historyGrid->setVisible(true);
    });
}

// Unticking only swaps the grids without a query, so the history shows the rows it last held.
void DeskHistoryPanel::Check7_Click(const QString& department, const QString& payerName)
{
    if (!m_showOtherItems->isChecked()) {
        m_otherItemsGrid->hide();
        m_historyGrid->show();
        return;
    }
    // A failed read leaves both grids as they were.
    bool read = false;
    // The flag is set as soon as the query returns. A guard may swallow the exception, and the
    // flag is then the only way for the code after run to learn that nothing was read.
    run(QStringLiteral("读取其他收费"), [&] {
        const QList<OtherItemLine> lines = otherItemReceipts(Db::shared(), department, payerName, byMonth());
        read = true;
        m_otherItemsGrid->clearBody();
        m_otherItems = lines;
        m_otherItemsGrid->setRows(int(lines.size()) + 1);
        const QFontMetrics fm(m_otherItemsGrid->font());
        for (int i = 0; i < lines.size(); ++i) {
            const OtherItemLine& l = lines.at(i);
            // The mark is fixed because the query returns collected lines only. Prices and amounts
            // are shown with two decimals, the quantity as it is.
            const QStringList cells{QString::number(i + 1),
                                    QStringLiteral("已收"),
                                    l.item,
                                    l.summary,
                                    l.unitPrice.toString(2),
                                    l.quantity.toPlainString(),
                                    l.amount.toString(2),
                                    l.collectedOn.isValid() ? l.collectedOn.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                    l.method,
                                    l.collector,
                                    l.number,
                                    l.book,
                                    l.exchange};
            for (int c = 0; c < frontdesk::kOthCols; ++c) {
                m_otherItemsGrid->setTextMatrix(i + 1, c, cells.at(c));
                // Columns widen to their texts and never narrow.
                const int twips = (fm.horizontalAdvance(cells.at(c)) + 6) * Grid::kTwipsPerPixel;
                // Here the margin of 6 is in pixels and is added before the conversion. At 15
                // twips per pixel, 60 pixels give 990 and keep a column of 1000, while 70 pixels
                // give 1140 and widen it.
                if (c >= frontdesk::kOthFirstWidened && twips > m_otherItemsGrid->ColWidth(c)) m_otherItemsGrid->setColWidth(c, twips);
            }
        }
    });
    // Reached with read still false only when a guard has dealt with the failure; without a guard
    // the exception has already left the method.
    if (!read) return;
    m_historyGrid->hide();
    m_otherItemsGrid->show();
}

} // namespace collection
