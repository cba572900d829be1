/*
 * Shows the department's vouchers in a grid under a strip of filter conditions. A refresh turns
 * the checked state and the two dates into a query, and the rows it returns replace both the grid
 * body and m_listed. These two run in step: grid row r, counted from 1 below the heading, shows
 * m_listed[r - 1], and writeRow is where both are written. Clicks, exit and refills are passed on
 * through callbacks that may be left unset. The constructor only builds the widgets and sets the
 * dates; the list stays empty until fillList runs.
 */
#include "vouchers/voucherlistpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "vouchers/vouchercolours.h"

using namespace vouchers;

namespace {

// The list's columns: 11 is the voucher's ID (never shown).
enum VoucherListColumn { VLNo, VLNumber, VLDate, VLSummary, VLMethod, VLDebit, VLCredit, VLSubmitted, VLPrinted, VLState, VLMaker, VLId };

} // namespace

VoucherListPanel::VoucherListPanel(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("voucherListPanel")); // the conditions strip over MSFlexGrid1
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(namedLabel(strip, S("查询条件：")));
    // The position of a caption is its filter: fillList casts the checked button's index to
    // ListFilter, so this order has to match that enum.
    const char* options[] = {"默认", "未提交审批", "审批中", "审批通过", "审批未通过"};
    for (int i = 0; i < 5; ++i) {
        m_statusFilter[i] = new QRadioButton(S(options[i]), strip);
        m_statusFilter[i]->setObjectName(QStringLiteral("Option4_%1").arg(i));
        row->addWidget(m_statusFilter[i]);
    }
    // The buttons share one parent, so Qt keeps them exclusive, and with one checked from the
    // start there is always a state to filter by.
    m_statusFilter[0]->setChecked(true);
    row->addSpacing(4);
    row->addWidget(namedLabel(strip, S("日期范围")));
    for (int i = 0; i < 2; ++i) {
        m_dateRange[i] = new DateBox(strip, QStringLiteral("Text11_%1").arg(i), QStringLiteral("Command10_%1").arg(i));
        m_dateRange[i]->setFixedWidth(104);
        row->addWidget(m_dateRange[i]);
    }
    m_refresh = namedButton(strip, S("刷新"), S("Command7"));
    row->addWidget(m_refresh);
    row->addSpacing(4);
    row->addWidget(namedLabel(strip, S("图例：")));
    m_transferLegend = namedLabel(strip, S("转帐凭证"), S("Label1_11"));
    m_transferLegend->setAlignment(Qt::AlignCenter);
    // A label does not paint its palette's Window colour unless its background is filled.
    m_transferLegend->setAutoFillBackground(true);
    QPalette pal = m_transferLegend->palette();
    pal.setColor(QPalette::Window, voucherscreen::transferColour());
    m_transferLegend->setPalette(pal);
    m_transferLegend->setMinimumWidth(60);
    row->addWidget(m_transferLegend);
    row->addStretch(1);
    m_exit = namedButton(strip, S("退出"), S("Command11"));
    row->addWidget(m_exit);
    connect(m_refresh, &QPushButton::clicked, this, [this] { refreshClicked(); });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (exitRequested) exitRequested();
    });
    column->addWidget(strip);

    m_vouchers = new Grid(this);
    m_vouchers->setObjectName(S("MSFlexGrid1"));
    // The columns stand in the order of VoucherListColumn, and writeRow's cells follow the same
    // order; a column added here has to be added in all three places. The last one, the id, has
    // width 0.
    declareColumns(m_vouchers, {{S("序"), -1, Grid::AlignLeft},
                                 {S("凭证编号") + QString(11, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("生成日期") + QString(3, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("摘  要") + QString(26, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("收款方式") + QString(2, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("借方金额") + QString(3, QLatin1Char(' ')), -1, Grid::AlignRight},
                                 {S("贷方金额") + QString(3, QLatin1Char(' ')), -1, Grid::AlignRight},
                                 {S("交审日期"), -1, Grid::AlignLeft},
                                 {S("打印"), -1, Grid::AlignLeft},
                                 {S("状态") + QString(2, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("制单人"), -1, Grid::AlignLeft},
                                 {QString(), 0}});
    m_vouchers->setFixedCols(1);
    column->addWidget(m_vouchers, 1);
    connect(m_vouchers, &Grid::cellClickedAt, this, [this](int clicked, int) {
        // Clicks on the heading row are dropped here, so voucherClicked is called for body rows
        // only.
        if (clicked >= m_vouchers->FixedRows() && voucherClicked) voucherClicked();
    });

    // Both ends start at today, so the range first covers a single day.
    const QDate today = QDate::currentDate();
    m_dateRange[0]->setDate(today);
    m_dateRange[1]->setDate(today);
}

void VoucherListPanel::refreshClicked()
{
    fillList();
}

// Everything that can fail comes first: a refused date or a failed query returns before the grid
// is touched, so the old rows and m_listed stay together. listRefilled is called only after a
// completed refill, also when no voucher was found.
void VoucherListPanel::fillList()
{
    ListFilter filter = ListFilter::Default;
    for (int i = 0; i < 5; ++i)
        if (m_statusFilter[i]->isChecked()) filter = ListFilter(i);
    QDate from, to;
    // Fills from and to as well; they are used only when no refusal came back.
    const QString refusal = filterRefusal(filter, m_dateRange[0]->edit()->text(), m_dateRange[1]->edit()->text(), &from, &to);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    QList<VoucherRow> rows;
    if (!runGuarded([&] {
            rows = listVouchers(Db::shared(), Session::current().CurrentDeptNo, filter, from, to, QDate::currentDate());
        }))
        return;
    // Nothing between the two setRedraw calls may return early, or the grid would stay without
    // redrawing.
    m_vouchers->setRedraw(false);
    m_vouchers->clearBody();
    // Cleared together with the grid body. Old entries left here would be overwritten row by row,
    // and any surplus would still be found by listedAt.
    m_listed.clear();
    for (const VoucherRow& v : rows) writeRow(m_vouchers->AddItem({}), v);
    // An empty result has no body row to make current.
    if (!rows.isEmpty()) m_vouchers->setRow(m_vouchers->Rows() - 1);
    m_vouchers->setRedraw(true);
    if (listRefilled) listRefilled();
}

// Serves new and existing rows alike. The row must be 1 or higher, and new rows must be written in
// order without gaps, because a row past the end of m_listed is appended, whatever its number.
void VoucherListPanel::writeRow(int row, const VoucherRow& v)
{
    Grid* g = m_vouchers;
    const QStringList cells{QString::number(row),
                            v.number,
                            userDateText(v.date),
                            v.summary,
                            v.method,
                            v.debit ? v.debit->toString(2) : QString(),
                            v.credit.toString(2),
                            userDateText(v.submitted),
                            v.printed ? S("√") : QString(),
                            v.state,
                            v.maker,
                            QString::number(v.id)};
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(row, c, cells.at(c));
    g->setRowData(row, v.transfer ? 1 : 0);
    // With 3 vouchers listed, row 2 replaces m_listed[1], while row 4 is appended as m_listed[3].
    if (row - 1 < m_listed.size())
        m_listed[row - 1] = v;
    else
        m_listed.append(v);
    // Only these two cells are coloured, and a row never loses its colour: a voucher
    // keeps its kind, and a voided one stays voided.
    if (v.transfer) g->setCellBackColor(row, VLNumber, voucherscreen::transferColour());
    if (v.state == voidedWord()) g->setCellBackColor(row, VLState, voucherscreen::voidedColour());
    // The range ends at VLMaker, which leaves the hidden id column out.
    widenToRow(g, row, VLNo, VLMaker, 90);
}

// The grid row is added before writeRow, which needs its number; as the grid then has one row more
// than m_listed has vouchers, the voucher is appended there too.
void VoucherListPanel::appendCurrent(const VoucherRow& v)
{
    const int row = m_vouchers->AddItem({});
    writeRow(row, v);
    m_vouchers->setRow(row);
}

int VoucherListPanel::currentRow() const
{
    const int row = m_vouchers->Row();
    // The grid's own row can be the heading, for instance in an empty list, so it is checked
    // against both ends.
    return row >= m_vouchers->FixedRows() && row < m_vouchers->Rows() ? row : -1;
}

// The pointer leads into m_listed and holds only until the list is refilled or a voucher is
// appended; copy the voucher to keep it longer. Row 0 and the -1 of currentRow both give nullptr,
// so that result can be passed straight in.
const VoucherRow* VoucherListPanel::listedAt(int row) const
{
    return row >= 1 && row <= m_listed.size() ? &m_listed[row - 1] : nullptr;
}

qint64 VoucherListPanel::idAt(int row) const
{
    const VoucherRow* v = listedAt(row);
    return v ? v->id : 0;
}

void VoucherListPanel::selectWholeRow()
{
    // The selection runs from the first column to the maker, stopping before the id.
    m_vouchers->setCol(VLNo);
    m_vouchers->setColSel(VLMaker);
}
