/*
 * Keeps the list of units a contract lets, shown in an overlay grid, and lets the user pick,
 * remove and hand them back. The same rows live twice, in m_rows and in the grid below its header,
 * so grid row r is m_rows index r - 1 and changes go through addRow, removeRow and clearRows. A
 * linkId of 0 marks a unit picked but not saved. Picking adds rows in memory only, while removing
 * from a saved contract writes to the database first; closing emits the units as text through
 * unitsTaken.
 */
#include "contracts/contractunitspanel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "contracts/contractdata.h"
#include "contracts/frm合同信息_columns.h"
#include "contracts/openers.h"
#include "contracts/screenkit.h"

namespace contracts {

ContractUnitsPanel::ContractUnitsPanel(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture8"), QStringLiteral("租赁商铺信息"))
{
    resize(600, 280);
    QVBoxLayout* body = bodyLayout();
    m_units = panelGrid(this, QStringLiteral("MSFlexGrid2"),
                            {{QStringLiteral("序"), 500, Grid::AlignLeft},
                             {QStringLiteral("商场楼域"), 2400, Grid::AlignLeft},
                             {QStringLiteral("商铺编号"), 1200, Grid::AlignLeft},
                             {QStringLiteral("面积"), 1000, Grid::AlignRight},
                             {QStringLiteral("商铺业态"), 1200, Grid::AlignLeft},
                             {QStringLiteral("出租状态"), 1100, Grid::AlignLeft},
                             {QString(), 0, Grid::AlignGeneral},   // kUnitId
                             {QString(), 0, Grid::AlignGeneral}}); // kUnitLinkId, blank when picked since
    body->addWidget(m_units, 1);
    auto* buttons = new QHBoxLayout;
    pickButton = namedButton(this, QStringLiteral("商铺选择"), QStringLiteral("Command21"));
    removeButton = namedButton(this, QStringLiteral("删除商铺"), QStringLiteral("Command23"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command22"));
    buttons->addWidget(pickButton);
    buttons->addWidget(removeButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    body->addLayout(buttons);

    // The overlay's own close action and the close button share one path, so unitsTaken is emitted
    // either way.
    onClose = [this] { closeClicked(); };
    connect(pickButton, &QPushButton::clicked, this, [this] { pickClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClicked(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeClicked(); });
    connect(m_units, &Grid::cellClickedAt, this, [this](int, int) { unitClicked(); });
}

QList<UnitRow> ContractUnitsPanel::rows() const
{
    return m_rows;
}

int ContractUnitsPanel::count() const
{
    return int(m_rows.size());
}

void ContractUnitsPanel::addRow(const UnitRow& u)
{
    m_rows << u;
    // Rows() is read before the row is added and counts the header, so it is already the new
    // sequence number: with the header and two units it is 3, and the new unit becomes number 3.
    const int r = m_units->AddItem({QString::number(m_units->Rows()), u.location, u.number, u.area, u.businessType, u.state,
                                    QString::number(u.unitId), u.linkId ? QString::number(u.linkId) : QString()});
    // The visible columns grow to what they show; they never narrow.
    widenToRow(m_units, r, kUnitSeq, kUnitState, 90);
}

void ContractUnitsPanel::removeRow(int gridRow)
{
    // The grid row counts from the header: grid row 3 is index 2. Both removals belong together,
    // or later clicks would act on a different unit than the one shown.
    m_rows.removeAt(gridRow - 1);
    m_units->RemoveItem(gridRow);
}

void ContractUnitsPanel::clearRows()
{
    m_rows.clear();
    m_units->clearBody();
}

void ContractUnitsPanel::showRows(const QList<UnitRow>& rows)
{
    // Redrawing is held back while the rows are replaced, so the grid is painted once and not for
    // every row.
    m_units->setRedraw(false);
    clearRows();
    for (const UnitRow& u : rows) addRow(u);
    m_units->setRedraw(true);
}

void ContractUnitsPanel::clear()
{
    hide();
    clearRows();
    // Both buttons are visible again after a clear, but removal stays disabled until unitClicked
    // sees a row chosen.
    setPicking(true);
    removeButton->setEnabled(false);
}

void ContractUnitsPanel::setPicking(bool on)
{
    pickButton->setVisible(on);
    removeButton->setVisible(on);
}

void ContractUnitsPanel::pickClicked()
{
    const Page page = m_page ? m_page() : Page();
    // A contract still being added has no stored record to ask; a saved one is loaded afresh and
    // must still be editable, whatever the screen shows.
    if (!page.adding) {
        std::optional<ContractHeader> c;
        if (!runGuarded([&] { c = loadById(Db::shared(), page.contractId); })) return;
        if (!c || !isEditable(*c)) return;
    }
    // Units picked and not saved are dropped; saved ones stay.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        if (m_rows.at(i).linkId == 0) removeRow(i + 1);
    const QDate start = parseUserDate(page.leaseStart);
    if (!start.isValid()) {
        Messages::tell(QStringLiteral("请输入正确的承租期起始日期，再选择商铺！"));
        return;
    }
    if (!unitPicker()) {
        Messages::tell(QStringLiteral("商铺一览表尚未开放，暂时不能选择商铺！"));
        return;
    }
    // The picker may call back after this panel is gone; the guarded pointer is then null and the
    // picked units are ignored.
    QPointer<ContractUnitsPanel> self(this);
    unitPicker()(page.office, start, [self](const QList<UnitRow>& picked) {
        if (self) self->takePickedUnits(picked);
    });
}

void ContractUnitsPanel::takePickedUnits(const QList<UnitRow>& units)
{
    for (UnitRow u : units) {
        // Whatever the picker filled in, the unit counts as unsaved here, so the next pick drops
        // it unless it has been saved and shown again.
        u.linkId = 0;
        addRow(u);
    }
    if (parentWidget()) showChildWindow(parentWidget());
    show();
    raise();
}

void ContractUnitsPanel::closeClicked()
{
    const LeasedUnitsText t = leasedUnitsText(rows());
    hide();
    emit unitsTaken(t);
}

void ContractUnitsPanel::unitClicked()
{
    const int r = m_units->Row();
    if (m_units->Rows() <= 1 || r < 1) return;
    m_units->selectRow(r);
    removeButton->setEnabled(true);
}

void ContractUnitsPanel::removeClicked()
{
    const int r = m_units->Row();
    // Row 0 is the header, and the upper bound keeps the index into m_rows valid.
    if (r < 1 || r > m_rows.size()) return;
    const UnitRow unit = m_rows.at(r - 1);
    if (!Messages::askYesNo(QStringLiteral("您确定要删除商铺【%1】吗？").arg(unit.number))) return;
    const Page page = m_page ? m_page() : Page();
    if (!page.adding) {
        const qint64 link = unit.linkId;
        if (link == 0) return;
        Outcome o;
        // The database goes first: on an error or a refusal the handler returns with the row still
        // listed, so the grid keeps matching what is stored.
        if (!runGuarded([&] { o = removeUnit(Db::shared(), page.contractId, link, QDate::currentDate()); },
                        [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("删除商铺出错！"), e)); }))
            return;
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
    }
    if (m_rows.size() > 1) {
        removeRow(r);
        // Sequence numbers are stored text, so the rows are numbered again: after removing row 2
        // of 3, the former 3 reads 2.
        for (int i = 1; i < m_units->Rows(); ++i) m_units->setTextMatrix(i, kUnitSeq, QString::number(i));
    } else {
        clearRows();
        // With no unit left there is nothing to remove until another row is clicked.
        removeButton->setEnabled(false);
    }
}

} // namespace contracts
