/*
 * Builds a grid of state rows above a line of entry boxes and carries a chosen row between them.
 * list() fills m_rows and the grid together, so grid row n stands for m_rows[n - 1]; a click
 * stores its row in m_row, and saving and deleting turn that back into a record id through
 * rowAt(). After a successful change list() runs again and no row is chosen any more. The unit
 * function has to be set before open(), since it is called without a test, while onClose may stay
 * empty.
 */
#include "property/unithistorypanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "property/frm单元信息编辑_columns.h"
#include "property/unitrules.h"

namespace property {
namespace UH = uniteditor::historygrid;
} // namespace property

using namespace property;

UnitHistoryPanel::UnitHistoryPanel(QWidget* parent) : QGroupBox(QStringLiteral("商铺变更记录"), parent)
{
    setObjectName(QStringLiteral("Frame3"));
    auto* v = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid2"));
    const QStringList headings = {QStringLiteral("序"),      QStringLiteral("商铺名称"), QStringLiteral("商铺状态"),
                                  QStringLiteral("设置日期"), QStringLiteral("终止日期"), QStringLiteral("ID")};
    uniteditor::prepareGrid(m_grid, headings, uniteditor::headingWidths(m_grid, headings, {1, 10, 4, 2, 2, -1}));
    for (int c = UH::Unit; c <= UH::To; ++c) m_grid->setColAlignment(c, Grid::AlignLeft);
    v->addWidget(m_grid, 1);
    connect(m_grid, &Grid::cellClickedAt, this, [this](int row, int) { rowClicked(row); });
    auto* h = new QHBoxLayout;
    m_state = namedComboBox(this, QStringLiteral("Combo1"));
    m_from = new DateBox(this, QStringLiteral("Text3"));
    m_to = new DateBox(this, QStringLiteral("Text4"));
    h->addWidget(new QLabel(QStringLiteral("单元状态"), this));
    h->addWidget(m_state);
    h->addWidget(new QLabel(QStringLiteral("设置日期"), this));
    h->addWidget(m_from);
    h->addWidget(new QLabel(QStringLiteral("取消日期"), this));
    h->addWidget(m_to);
    auto* saveB = noDefaultButton(this, QStringLiteral("保存"), QStringLiteral("Command9"));
    auto* delB = noDefaultButton(this, QStringLiteral("删除"), QStringLiteral("Command8"));
    auto* closeB = noDefaultButton(this, QStringLiteral("关闭"), QStringLiteral("Command10"));
    h->addWidget(saveB);
    h->addWidget(delB);
    h->addWidget(closeB);
    v->addLayout(h);
    connect(saveB, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(delB, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(closeB, &QPushButton::clicked, this, [this] {
        if (onClose) onClose();
    });
}

void UnitHistoryPanel::open()
{
    // Emptied first, because the three states are added again at each opening.
    m_state->clear();
    m_state->addItems({property::unitstate::lettable(), property::unitstate::ownUse(), property::unitstate::reserved()});
    // A combo box makes its first item current when items come into an empty list, so that choice
    // is taken away again; saveClicked() does nothing while no state is chosen.
    m_state->setCurrentIndex(-1);
    m_from->setDate(QDate());
    m_to->setDate(QDate());
    list();
}

void UnitHistoryPanel::list()
{
    // The row number belongs to the old listing, so it is dropped before the rows are. m_rows is
    // emptied ahead of the read as well: if the read fails, rowAt() cannot reach a record that is
    // no longer shown.
    m_row = 0;
    m_grid->clearBody();
    m_rows.clear();
    runGuarded([&] {
        // Each row shows the unit's number as stored, not as its box may stand edited.
        const std::optional<UnitRecord> shown = property::units::load(Db::shared(), unit());
        const QString number = shown ? shown->number.trimmed() : QString();
        int n = 0;
        m_rows = property::units::history(Db::shared(), unit());
        for (const StateRow& r : std::as_const(m_rows))
            appendGridRow(m_grid, r.id,
                          {QString::number(++n), number, r.state, userDateText(r.from), userDateText(r.to), QString::number(r.id)});
    });
    // Added outside the guarded block, so the empty row is there even after a failed read.
    m_grid->AddItem({QString()});
}

const StateRow* UnitHistoryPanel::rowAt(int row) const
{
    // Grid row 0 is the heading. With three records, rows 1 to 3 give m_rows[0] to m_rows[2], and
    // row 4, the empty one, gives nullptr. The pointer holds only until list() fills m_rows again.
    return row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

void UnitHistoryPanel::rowClicked(int row)
{
    // A click on the heading leaves the earlier choice and the boxes as they are.
    if (row < 1) return;
    m_row = row;
    const StateRow* listed = rowAt(row);
    if (!listed) {
        m_state->setCurrentIndex(-1);
        m_from->setDate(QDate());
        m_to->setDate(QDate());
        return;
    }
    const int i = m_state->findText(listed->state);
    if (i >= 0) m_state->setCurrentIndex(i);
    m_from->setDate(listed->from);
    m_to->setDate(listed->to);
}

void UnitHistoryPanel::saveClicked()
{
    const qint64 unitId = unit();
    if (m_state->currentIndex() < 0 || unitId == 0) return;
    const QDate from = m_from->date();
    if (!from.isValid()) {
        Messages::info(QStringLiteral("请输入设置日期！"));
        return;
    }
    QDate to;
    // A blank end date is allowed and goes on as an invalid QDate; text that is present but gives
    // no date is refused.
    if (!m_to->isBlank()) {
        to = m_to->date();
        if (!to.isValid()) {
            Messages::info(QStringLiteral("终止日期格式不正确，请输入正确的终止日期！"));
            return;
        }
    }
    // 0 stands both for no row clicked and for the empty row, and either way a new record is added
    // below instead of one being corrected.
    const qint64 rowId = rowAt(m_row) ? rowAt(m_row)->id : 0;
    Outcome r;
    if (!runGuarded([&] {
            r = rowId ? property::units::correctStateRow(Db::shared(), rowId, m_state->currentText(), from, to)
                      : property::units::addStateRow(Db::shared(), unitId, m_state->currentText(), from, to);
        }))
        return;
    if (!r.ok) {
        Messages::info(r.message);
        return;
    }
    Messages::info(rowId ? QStringLiteral("修改信息保存成功！") : QStringLiteral("新增信息成功！"));
    list();
}

void UnitHistoryPanel::deleteClicked()
{
    const qint64 rowId = rowAt(m_row) ? rowAt(m_row)->id : 0;
    // Tested before the question, so the user is not asked when there is no record to delete.
    if (!rowId) return;
    if (!Messages::askYesNo(QStringLiteral("删除变更记录将会影响出租率，确定要删除变更记录吗？"), QStringLiteral("提醒"),
                            MsgIcon::Information))
        return;
    if (runGuarded([&] { property::units::deleteStateRow(Db::shared(), rowId); })) list();
}
