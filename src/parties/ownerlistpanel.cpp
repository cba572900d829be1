#include "parties/ownerlistpanel.h"

#include <QVBoxLayout>

#include "common/grid.h"

using namespace owners;
namespace OC = owners::ownergrid;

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
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    layout->addWidget(grid);

    grid->setCols(OC::Count);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    const int widths[] = {600, 1400, 3400, 2000, 1400, 2200, 1200, 1800, 700, 0, 0};
    for (int c = 0; c < OC::Count; ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        grid->setColWidth(c, widths[c]);
        grid->setColAlignment(c, c == OC::Area ? Grid::AlignRight : c == OC::Terminated ? Grid::AlignCenter : Grid::AlignLeft);
    }
}

void OwnerListPanel::clear()
{
    grid->clearBody();
    m_owners.clear();
}

void OwnerListPanel::showOwners(const QList<Owner>& list)
{
    for (const Owner& o : list) m_owners.append({o, heldAreaText(o.heldArea)});
    grid->setRows(1 + int(list.size()));
    int r = 0;
    for (const Owner& o : list) {
        ++r;
        grid->setTextMatrix(r, OC::No, QString::number(r));
        writeOwner(r, o);
        grid->setTextMatrix(r, OC::Area, m_owners.at(r - 1).area);
        if (o.terminated)
            for (int c = 1; c <= OC::Attribute; ++c) grid->setCellForeColor(r, c, kEndedOwnerText);
    }
}

int OwnerListPanel::currentRow() const
{
    const int r = grid->Row();
    return r >= 1 && r < grid->Rows() ? r : -1;
}

ListedOwner* OwnerListPanel::ownerAt(int row)
{
    return row >= 1 && row <= m_owners.size() ? &m_owners[row - 1] : nullptr;
}

void OwnerListPanel::writeOwner(int row, const Owner& o)
{
    if (ListedOwner* kept = ownerAt(row)) kept->owner = o;
    grid->setTextMatrix(row, OC::Number, o.number);
    grid->setTextMatrix(row, OC::Name, o.name);
    grid->setTextMatrix(row, OC::Phone, o.phone);
    grid->setTextMatrix(row, OC::Contact, o.contact);
    grid->setTextMatrix(row, OC::Certificate, o.certificate);
    grid->setTextMatrix(row, OC::BusinessType, o.businessType);
    grid->setTextMatrix(row, OC::Terminated, o.terminated ? QStringLiteral("是") : QString());
    grid->setTextMatrix(row, OC::Attribute, o.attribute);
    grid->setTextMatrix(row, OC::Id, QString::number(o.id));
    grid->setRowData(row, o.id);
}

int OwnerListPanel::appendRow()
{
    const int row = grid->Rows();
    grid->setRows(row + 1);
    m_owners.append(ListedOwner());
    grid->setTextMatrix(row, OC::No, QString::number(row));
    grid->setRow(row);
    return row;
}

void OwnerListPanel::showArea(const Decimal& total)
{
    const int row = currentRow();
    if (row > 0) {
        const QString shown = total.isZero() ? QString() : total.toPlainString();
        if (ListedOwner* kept = ownerAt(row)) kept->area = shown;
        grid->setTextMatrix(row, OC::Area, shown);
    }
}

void OwnerListPanel::markTerminated(int row)
{
    if (ListedOwner* kept = ownerAt(row)) kept->owner.terminated = true;
    grid->setTextMatrix(row, OC::Terminated, QStringLiteral("是"));
}

void OwnerListPanel::removeRow(int row)
{
    if (grid->Rows() == 2) {
        clear();
    } else {
        grid->RemoveItem(row);
        m_owners.removeAt(row - 1);
    }
}
