/*
 * Fills and edits the grid of a unit's facilities, with a blank entry line after the stored ones
 * for typing a new facility. Grid row r stands for m_lines[r - 1], and edited() writes typed text
 * to both. Typing into the entry line turns it into an ordinary line and adds a fresh one below.
 * Saving checks all lines, stores them and lists the unit again. The unit callback has to be set
 * before a cell is clicked or the list saved.
 */
#include "property/unitfacilitiespanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "property/frm单元信息编辑_columns.h"
#include "property/propertyui.h"
#include "property/unitextras.h"

namespace property {
namespace UF = uniteditor::facilitygrid;
} // namespace property

using namespace property;

UnitFacilitiesPanel::UnitFacilitiesPanel(QWidget* parent) : QGroupBox(QStringLiteral("商铺设施设备清单"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    auto* v = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    const QStringList headings = {QStringLiteral("序"),   QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("规格"),
                                  QStringLiteral("型号"), QStringLiteral("数量"), QStringLiteral("备注"), QString()};
    // The eighth column has no heading and takes the stored line's id; cellClicked() does not open
    // it.
    uniteditor::prepareGrid(m_grid, headings, uniteditor::headingWidths(m_grid, headings, {1, 4, 15, 5, 7, 1, 9, -1}));
    for (int c = UF::Number; c <= UF::Model; ++c) m_grid->setColAlignment(c, Grid::AlignLeft);
    m_grid->setColAlignment(UF::Quantity, Grid::AlignRight);
    m_grid->setColAlignment(UF::Remark, Grid::AlignGeneral);
    v->addWidget(m_grid, 1);
    m_editor = new CellEditor(m_grid, this);
    m_editor->setObjectName(QStringLiteral("Text2"));
    m_editor->edited = [this](int row, int col, const QString& text) { edited(row, col, text); };
    // Enter moves one column on; from the remark to the number of the entry line.
    m_editor->enterPressed = [this](int row, int col) {
        if (col < UF::Remark)
            cellClicked(row, col + 1);
        else
            cellClicked(m_grid->Rows() - 1, UF::Number);
    };
    connect(m_grid, &Grid::cellClickedAt, this, [this](int row, int col) { cellClicked(row, col); });

    auto* h = new QHBoxLayout;
    h->addStretch(1);
    m_save = noDefaultButton(this, QStringLiteral("保存清单"), QStringLiteral("Command4"));
    m_delete = noDefaultButton(this, QStringLiteral("删除设施设备"), QStringLiteral("Command5"));
    h->addWidget(m_save);
    h->addWidget(m_delete);
    v->addLayout(h);
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteClicked(); });
}

void UnitFacilitiesPanel::finishEditing()
{
    m_editor->finish();
}

// Empties the panel. Without an entry line there is nothing to type into, so saving and deleting
// are disabled along with it.
void UnitFacilitiesPanel::reset(bool withEntryLine)
{
    m_editor->finish();
    m_grid->clearBody();
    m_lines.clear();
    if (withEntryLine) {
        addEntryLine();
        m_grid->setRowData(m_grid->Rows() - 1, QVariant());
    }
    m_save->setEnabled(withEntryLine);
    m_delete->setEnabled(withEntryLine);
}

// Grid row and line are added together to keep the two in step. The line is blank with no id, so
// facilities::save() passes over it while nothing is typed.
void UnitFacilitiesPanel::addEntryLine()
{
    m_grid->AddItem({QStringLiteral(">")});
    m_lines.append(FacilityLine{});
}

void UnitFacilitiesPanel::list(qint64 unitId)
{
    reset(true);
    // reset() has already added an entry line, useful here only for enabling the buttons. It is
    // cleared again because the entry line has to follow the stored lines.
    m_grid->clearBody();
    m_lines.clear();
    runGuarded(
        [&] {
            const QList<FacilityLine> stored = facilities::list(Db::shared(), unitId);
            // Painting is held back while the rows go in. A throw would skip the setRedraw(true)
            // below, so the error handler switches it on as well, before showing the message.
            m_grid->setRedraw(false);
            int n = 0;
            for (const FacilityLine& l : stored) {
                appendGridRow(m_grid, l.id,
                              {QString::number(++n), l.number, l.name, l.dimensions, l.model, l.quantity, l.remark, QString::number(l.id)});
                m_lines.append(l);
            }
            addEntryLine();
            m_grid->setRedraw(true);
        },
        [&](const DbError& e) {
            m_grid->setRedraw(true);
            Messages::error(e.text());
        });
}

// Puts ">" on the row being edited, or on the last row when the editor is on none. With three rows
// and the editor on row 2 the column reads 1, >, 3; with no cell open it reads 1, 2, >.
void UnitFacilitiesPanel::renumber()
{
    const int last = m_grid->Rows() - 1;
    const int marked = m_editor->row() >= 1 && m_editor->row() <= last ? m_editor->row() : last;
    for (int r = 1; r <= last; ++r) m_grid->setTextMatrix(r, UF::No, r == marked ? QStringLiteral(">") : QString::number(r));
}

void UnitFacilitiesPanel::cellClicked(int row, int col)
{
    // Without a unit no cell opens, so nothing can be typed that could not be saved.
    if (row < 1 || col < UF::Number || col > UF::Remark || unit() == 0) return;
    // The line being left needs its number once it names, sizes or counts a facility.
    const int left = m_editor->row();
    // The check also runs when moving within one line: leaving a typed name while the number is
    // empty leads back to the number, and the cell asked for is not opened. A remark alone does
    // not call for a number.
    if (left >= 1 && left < m_grid->Rows()) {
        const FacilityLine& l = m_lines.at(left - 1);
        const bool described = !l.name.isEmpty() || !l.dimensions.isEmpty() || !l.model.isEmpty() || !l.quantity.isEmpty();
        if (described && l.number.isEmpty()) {
            Messages::show(QStringLiteral("请输入设备编号"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            m_editor->editCell(left, UF::Number, l.number);
            return;
        }
        // Restored before the new row gets its ">" below; when both are the same row, the marker
        // written last is the one that stays.
        m_grid->setTextMatrix(left, UF::No, QString::number(left));
    }
    m_editor->editCell(row, col, m_lines.at(row - 1).*UF::typedField(col));
    m_grid->setTextMatrix(row, UF::No, QStringLiteral(">"));
}

void UnitFacilitiesPanel::edited(int row, int col, const QString& text)
{
    FacilityLine& l = m_lines[row - 1];
    l.*UF::typedField(col) = text;
    m_grid->setTextMatrix(row, col, text);
    // Typing into the entry line makes it a line of the list; a fresh entry line follows.
    // Blank here is every typed text empty, a quantity of blanks included.
    if (row != m_grid->Rows() - 1) return;
    if (l.number.isEmpty() && l.name.isEmpty() && l.dimensions.isEmpty() && l.model.isEmpty() && l.quantity.isEmpty() && l.remark.isEmpty())
        return;
    addEntryLine();
    renumber();
}

void UnitFacilitiesPanel::saveClicked()
{
    const qint64 unitId = unit();
    if (unitId == 0) return;
    // Every line with its id, the entry line included; the texts as typed.
    const QList<FacilityLine> typed = m_lines;
    // Checked before anything is written, so a problem leaves both the database and the typed
    // lines as they are.
    const QString problem = checkFacilityLines(typed);
    if (!problem.isEmpty()) {
        Messages::info(problem);
        return;
    }
    // Listing again replaces the typed lines with the stored ones, now with ids, so that a second
    // save updates them instead of inserting them twice. After a failure the typed lines stay.
    if (runGuarded([&] { facilities::save(Db::shared(), unitId, typed); })) list(unitId);
}

void UnitFacilitiesPanel::deleteClicked()
{
    const int row = m_editor->row() > 0 ? m_editor->row() : m_grid->Row();
    if (row < 1 || row >= m_grid->Rows()) return;
    const FacilityLine& l = m_lines.at(row - 1);
    if (Messages::show(QStringLiteral("确认删除编号 %1 的设备?").arg(l.number), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    const qint64 id = l.id;
    // A line without an id exists only on screen. For a stored one the database comes first, and a
    // failure leaves the row standing.
    if (id && !runGuarded([&] { facilities::remove(Db::shared(), id); })) return;
    // Put away before the row goes, as renumber() reads the editor's row to place the ">".
    m_editor->finish();
    // Fewer than three rows means the heading and one line. That line is replaced by a fresh entry
    // line, so there is still a row to type into.
    if (m_grid->Rows() < 3) {
        m_grid->clearBody();
        m_lines.clear();
        addEntryLine();
    } else {
        m_grid->RemoveItem(row);
        m_lines.removeAt(row - 1);
        renumber();
    }
}
