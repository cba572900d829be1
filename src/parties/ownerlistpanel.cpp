/*
 * Fills a grid with owners and keeps beside it, in m_owners, each owner's record and the area text
 * its row shows. Row 0 is the head, so row r belongs to m_owners[r - 1]; filling, appending and
 * removing change both sides together, and the other methods rely on that match. A refill runs
 * clear() and then showOwners(), a new owner appendRow() and then writeOwner() with the row it
 * returned. A click is passed on without its position, which the listener can ask from
 * currentRow().
 */
#include "parties/ownerlistpanel.h"

#include <QVBoxLayout>

#include "common/grid.h"

namespace parties {
namespace OC = owners::ownergrid;
} // namespace parties

using namespace parties;
using namespace parties::owners;

namespace {

const QColor kEndedOwnerText(150, 150, 150); // an ended owner's cells

QString heldAreaText(const std::optional<Decimal>& a)
{
    return a ? a->toPlainString() : QString();
}

} // namespace

OwnerListPanel::OwnerListPanel(QWidget* area) : QWidget(area)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    layout->addWidget(m_grid);
    // The clicked row and column are dropped. onClicked may be unset, and calling an empty
    // std::function would throw.
    connect(m_grid, &Grid::cellClickedAt, this, [this](int, int) {
        if (onClicked) onClicked();
    });

    m_grid->setCols(OC::Count);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("商户编号"),
                               QStringLiteral("商户名称"),
                               QStringLiteral("联系电话"),
                               QStringLiteral("联系人"),
                               QStringLiteral("合同编号"),
                               QStringLiteral("面积"),
                               QStringLiteral("商户业态"),
                               QStringLiteral("终止"),
                               QString(),
                               QString()};
    // Heads and widths are read by column index up to OC::Count, so a column added there needs an
    // entry in both. The last two columns have neither head nor width: they carry data, not
    // display.
    const int widths[] = {600, 1400, 3400, 2000, 1400, 2200, 1200, 1800, 700, 0, 0};
    for (int c = 0; c < OC::Count; ++c) {
        m_grid->setTextMatrix(0, c, heads[c]);
        m_grid->setFixedAlignment(c, Grid::AlignCenter);
        m_grid->setColWidth(c, widths[c]);
        m_grid->setColAlignment(c, c == OC::Area ? Grid::AlignRight : c == OC::Terminated ? Grid::AlignCenter : Grid::AlignLeft);
    }
}

void OwnerListPanel::clear()
{
    m_grid->clearBody();
    m_owners.clear();
}

void OwnerListPanel::showOwners(const QList<Owner>& list)
{
    // Appends to what is kept, so clear() must have run before; with three old owners still kept,
    // row 1 would answer with the first of those. The records go in before the cells because
    // writeOwner() and the area cell below look them up.
    for (const Owner& o : list) m_owners.append({o, heldAreaText(o.heldArea)});
    m_grid->setRows(1 + int(list.size()));
    int r = 0;
    for (const Owner& o : list) {
        ++r;
        m_grid->setTextMatrix(r, OC::No, QString::number(r));
        writeOwner(r, o);
        m_grid->setTextMatrix(r, OC::Area, m_owners.at(r - 1).area);
        if (o.terminated)
            for (int c = 1; c <= OC::Attribute; ++c) m_grid->setCellForeColor(r, c, kEndedOwnerText);
    }
}

int OwnerListPanel::currentRow() const
{
    const int r = m_grid->Row();
    return r >= 1 && r < m_grid->Rows() ? r : -1;
}

// The pointer leads into m_owners itself: use it at once, and not after a row has been added or
// removed or the list cleared.
ListedOwner* OwnerListPanel::ownerAt(int row)
{
    return row >= 1 && row <= m_owners.size() ? &m_owners[row - 1] : nullptr;
}

// Leaves the area alone, both cell and kept text, since that follows the holdings and is written
// by showOwners() and showArea().
void OwnerListPanel::writeOwner(int row, const Owner& o)
{
    if (ListedOwner* kept = ownerAt(row)) kept->owner = o;
    m_grid->setTextMatrix(row, OC::Number, o.number);
    m_grid->setTextMatrix(row, OC::Name, o.name);
    m_grid->setTextMatrix(row, OC::Phone, o.phone);
    m_grid->setTextMatrix(row, OC::Contact, o.contact);
    m_grid->setTextMatrix(row, OC::Certificate, o.certificate);
    m_grid->setTextMatrix(row, OC::BusinessType, o.businessType);
    m_grid->setTextMatrix(row, OC::Terminated, o.terminated ? QStringLiteral("是") : QString());
    m_grid->setTextMatrix(row, OC::Attribute, o.attribute);
    m_grid->setTextMatrix(row, OC::Id, QString::number(o.id));
    m_grid->setRowData(row, o.id);
}

int OwnerListPanel::appendRow()
{
    const int row = m_grid->Rows();
    m_grid->setRows(row + 1);
    // An empty record keeps the list in step until writeOwner() fills it: with a head and three
    // owners the new row is 4 and its record index 3.
    m_owners.append(ListedOwner());
    m_grid->setTextMatrix(row, OC::No, QString::number(row));
    m_grid->setRow(row);
    return row;
}

void OwnerListPanel::showArea(const Decimal& total)
{
    const int row = currentRow();
    if (row > 0) {
        const QString shown = total.isZero() ? QString() : total.toPlainString();
        if (ListedOwner* kept = ownerAt(row)) kept->area = shown;
        m_grid->setTextMatrix(row, OC::Area, shown);
    }
}

void OwnerListPanel::markTerminated(int row)
{
    if (ListedOwner* kept = ownerAt(row)) kept->owner.terminated = true;
    m_grid->setTextMatrix(row, OC::Terminated, QStringLiteral("是"));
}

void OwnerListPanel::removeRow(int row)
{
    // Two rows mean the head and a single owner, so the whole body is emptied instead of the row
    // being taken out.
    if (m_grid->Rows() == 2) {
        clear();
    } else {
        m_grid->RemoveItem(row);
        m_owners.removeAt(row - 1);
    }
}

void OwnerListPanel::setLocked(bool locked)
{
    m_grid->setEnabled(!locked);
}

void OwnerListPanel::setRedraw(bool on)
{
    m_grid->setRedraw(on);
}

void OwnerListPanel::selectRow(int row)
{
    m_grid->selectRow(row);
}
