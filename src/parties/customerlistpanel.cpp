/*
 * Lists an office's customers in a grid and keeps the same customers in m_rows, where grid row r
 * belongs to m_rows[r - 1] because row 0 holds the headings. A refresh replaces both; later edits,
 * additions and renames change both in place, without another read of the list. Ids are looked up
 * in the grid's row data and whole records in m_rows, so the two must stay in step.
 */
#include "parties/customerlistpanel.h"

#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "parties/frmcustomer_columns.h"

namespace parties {
namespace CL = customers::customergrid;
} // namespace parties

using namespace parties;
using namespace parties::customers;

namespace {

// The hex notes run blue, green, red, the reverse of QColor's arguments: &HFF8080 is blue 255,
// green 128, red 128.
const QColor kEvenCustomerRow(224, 224, 224);  // &HE0E0E0
const QColor kFoundCustomerRow(128, 128, 255); // &HFF8080

} // namespace

CustomerListPanel::CustomerListPanel(QWidget* area) : QWidget(area)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    layout->addWidget(m_grid);

    m_grid->setCols(CL::Count);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    // Headings and widths are matched to columns by position, so both must follow the order of the
    // CL constants and have an entry for each column below CL::Count.
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("商户编号"),
                               QStringLiteral("商户名称"),
                               QStringLiteral("店招名称"),
                               QStringLiteral("客商户类别"),
                               QStringLiteral("联系人"),
                               QStringLiteral("联系电话"),
                               QStringLiteral("纳税税号"),
                               QStringLiteral("开户银行及账号"),
                               QStringLiteral("履行中合同"),
                               QString(),
                               QString()};
    const int widths[] = {600, 1500, 3600, 2000, 1100, 1100, 1800, 2400, 3200, 1100, 0, 0};
    for (int c = 0; c < CL::Count; ++c) {
        m_grid->setTextMatrix(0, c, heads[c]);
        m_grid->setFixedAlignment(c, Grid::AlignCenter);
        m_grid->setColWidth(c, widths[c]);
        m_grid->setColAlignment(c, c <= CL::Phone ? Grid::AlignLeft : c == CL::Lease ? Grid::AlignCenter : Grid::AlignGeneral);
    }
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Calling an empty std::function throws, so a click is passed on only when a handler is set.
    connect(m_grid, &Grid::cellClickedAt, this, [this](int, int) {
        if (onClicked) onClicked();
    });
    connect(m_grid, &Grid::cellDoubleClickedAt, this, [this](int, int) {
        if (onDoubleClicked) onDoubleClicked();
    });
}

// Rows 2, 4, 6 and so on are painted, row 1 stays plain, and column 0 with the running number is
// left out.
void CustomerListPanel::shadeEvenRow(int row)
{
    if (row % 2 == 0)
        for (int col = 1; col < CL::Count; ++col) m_grid->setCellBackColor(row, col, kEvenCustomerRow);
}

void CustomerListPanel::refresh(const QString& office)
{
    m_grid->setRedraw(false);
    // Grid and m_rows are emptied before the read, so a DbError leaves no customers of the
    // previous listing behind.
    m_grid->clearBody();
    m_rows.clear();
    runGuarded(
        [&] {
            m_rows = listCustomers(Db::shared(), office);
            // One row more than there are customers, for the headings: 25 customers need 26 rows.
            m_grid->setRows(1 + int(m_rows.size()));
            int r = 0;
            for (const ListRow& c : std::as_const(m_rows)) {
                ++r;
                setGridRow(m_grid, r, c.id, CL::cellsOf(c, r));
                shadeEvenRow(r);
                fitColumnsToRow(m_grid, r, 0, CL::kLastFitted);
            }
        },
        [&](const DbError& e) { Messages::tell(e.plainLead() + QStringLiteral("错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description())); });
    // Set to zero again after the fitting, so that these two stay hidden whatever widths it gave.
    m_grid->setColWidth(CL::Attribute, 0);
    m_grid->setColWidth(CL::Id, 0);
    m_grid->setRedraw(true);
}

bool CustomerListPanel::hasRows() const
{
    return m_grid->Rows() > 1;
}

int CustomerListPanel::currentRow() const
{
    const int r = m_grid->Row();
    return r >= 1 ? r : -1;
}

// Row 3 gives m_rows[2]. The pointer leads into m_rows, so it must not be kept across refresh or
// appendAdded, which can move or drop the records.
const ListRow* CustomerListPanel::listedAt(int row) const
{
    return row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

qint64 CustomerListPanel::listedId(int row) const
{
    return row >= 1 && row < m_grid->Rows() ? m_grid->RowData(row).toLongLong() : 0;
}

void CustomerListPanel::selectCurrent()
{
    if (currentRow() > 0) m_grid->selectRow(currentRow());
}

// The row must be one for which listedAt gives a customer, as m_rows is indexed here without a
// check. Number, name and type are not touched; a new name comes through showNewName.
void CustomerListPanel::showEdited(int row, const Customer& c)
{
    ListRow& kept = m_rows[row - 1];
    // The row shows what the customer now holds. An individual's update leaves the
    // company columns (shop sign, contact, tax number, account) as they were stored,
    // so the row keeps showing them.
    if (c.isCompany()) {
        kept.shortName = c.shortName;
        kept.contact = c.contact;
        kept.taxNo = c.taxNo;
        kept.account = c.account;
    }
    kept.phone = c.phone;
    kept.attribute = c.attribute;
    m_grid->setTextMatrix(row, CL::ShortName, kept.shortName);
    m_grid->setTextMatrix(row, CL::Contact, kept.contact);
    m_grid->setTextMatrix(row, CL::Phone, kept.phone);
    m_grid->setTextMatrix(row, CL::TaxNo, kept.taxNo);
    m_grid->setTextMatrix(row, CL::Account, kept.account);
    m_grid->setTextMatrix(row, CL::Attribute, kept.attribute);
    fitColumnsToRow(m_grid, row, 0, CL::kLastFitted);
}

void CustomerListPanel::appendAdded(const Customer& c)
{
    // The old row count is the index of the new row: with headings and 3 customers it is 4, and
    // the record becomes m_rows[3].
    const int row = m_grid->Rows();
    m_grid->setRows(row + 1);
    ListRow added;
    added.id = c.id;
    added.number = c.number;
    added.name = c.name;
    added.shortName = c.shortName;
    added.type = c.type;
    added.contact = c.contact;
    added.phone = c.phone;
    added.taxNo = c.taxNo;
    added.account = c.account;
    added.attribute = c.attribute;
    m_rows.append(added);
    setGridRow(m_grid, row, added.id, CL::cellsOf(added, row));
    shadeEvenRow(row);
    fitColumnsToRow(m_grid, row, 0, CL::kLastFitted);
    m_grid->setRow(row);
}

void CustomerListPanel::showFound(qint64 id)
{
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (listedId(r) != id) continue;
        m_grid->setRow(r);
        for (int c = 1; c < CL::Count; ++c) m_grid->setCellBackColor(r, c, kFoundCustomerRow);
        // A row out of view is brought in with up to four rows above it: row 20 puts row 16 at the
        // top, row 3 puts row 1 there, never the heading row.
        if (!m_grid->RowIsVisible(r)) m_grid->setTopRow(qMax(1, r - 4));
        break;
    }
}

void CustomerListPanel::showNewName(qint64 id, const QString& name)
{
    // The loop runs on after a match, so that each row with this id gets the name, in the kept
    // record as well as in the grid.
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (listedId(r) == id) {
            if (r <= m_rows.size()) m_rows[r - 1].name = name;
            m_grid->setTextMatrix(r, CL::Name, name);
        }
}
