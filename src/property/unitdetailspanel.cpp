/*
 * Fills and edits the grid of one unit's room details. Grid row r stands for m_lines[r - 1], row 0
 * being the heading, so whatever adds or removes a row has to do the same to m_lines. Typed text
 * reaches both through edited(), and nothing goes to the database until saveClicked() stores the
 * lines and lists them again. The unit callback has to be set before listing or saving, as it is
 * called without a check.
 */
#include "property/unitdetailspanel.h"

#include <QFontMetrics>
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
namespace UD = uniteditor::detailgrid;
} // namespace property

using namespace property;

UnitDetailsPanel::UnitDetailsPanel(QWidget* screen) : QGroupBox(QStringLiteral("商铺详细信息"), screen), m_screen(screen)
{
    setObjectName(QStringLiteral("Frame4"));
    auto* v = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid2"));
    const QStringList headings = {QStringLiteral("序"), QStringLiteral("名称"), QStringLiteral("值"), QStringLiteral("备注"), QString()};
    // The fifth column has no heading; list() puts each line's id there, and cellClicked() keeps
    // it from being edited.
    uniteditor::prepareGrid(m_grid, headings, uniteditor::headingWidths(m_grid, headings, {0, 24, 21, 8, -1}));
    for (int c = UD::Name; c <= UD::Remark; ++c) m_grid->setColAlignment(c, Grid::AlignLeft);
    v->addWidget(m_grid, 1);
    m_editor = new CellEditor(m_grid, this);
    m_editor->setObjectName(QStringLiteral("Text5"));
    m_editor->edited = [this](int row, int col, const QString& text) { edited(row, col, text); };
    m_editor->enterPressed = [this](int row, int col) { enterPressed(row, col); };
    connect(m_grid, &Grid::cellClickedAt, this, [this](int row, int col) { cellClicked(row, col); });
    auto* h = new QHBoxLayout;
    m_add = noDefaultButton(this, QStringLiteral("新增"), QStringLiteral("Command12"));
    auto* saveB = noDefaultButton(this, QStringLiteral("保存"), QStringLiteral("Command14"));
    auto* delB = noDefaultButton(this, QStringLiteral("删除"), QStringLiteral("Command15"));
    auto* tplSave = noDefaultButton(this, QStringLiteral("保存为模板"), QStringLiteral("Command17"));
    auto* tplLoad = noDefaultButton(this, QStringLiteral("导入模板"), QStringLiteral("Command18"));
    auto* closeB = noDefaultButton(this, QStringLiteral("关闭"), QStringLiteral("Command16"));
    for (QPushButton* b : {m_add, saveB, delB, tplSave, tplLoad}) h->addWidget(b);
    h->addStretch(1);
    h->addWidget(closeB);
    v->addLayout(h);
    connect(m_add, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(saveB, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(delB, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(tplSave, &QPushButton::clicked, this, [this] { saveTemplateClicked(); });
    connect(tplLoad, &QPushButton::clicked, this, [this] { importTemplateClicked(); });
    // The cell editor is put away before onClose runs, so the screen takes over with no cell still
    // open. onClose may be left unset.
    connect(closeB, &QPushButton::clicked, this, [this] {
        m_editor->finish();
        if (onClose) onClose();
    });
}

void UnitDetailsPanel::finishEditing()
{
    m_editor->finish();
}

// Works through name, value and remark in turn; Enter in the remark ends the editing. The width is
// measured from m_lines and not from the editor, so edited() has to have stored the text first. A
// text 100 pixels wide needs 100 * kTwipsPerPixel + 90.
void UnitDetailsPanel::enterPressed(int row, int col)
{
    if (col < UD::Remark) {
        // The name and value columns widen to what was typed; they never narrow.
        const int need =
            QFontMetrics(m_screen->font()).horizontalAdvance(m_lines.at(row - 1).*UD::typedField(col)) * Grid::kTwipsPerPixel + 90;
        if (need > m_grid->ColWidth(col)) m_grid->setColWidth(col, need);
        cellClicked(row, col + 1);
    } else {
        m_editor->finish();
    }
}

// The editor goes first, because edited() would index m_lines by a row that is about to disappear.
// The stored lines are read completely before the first row is added, so a failed read leaves both
// grid and m_lines empty.
void UnitDetailsPanel::list()
{
    m_editor->finish();
    m_grid->clearBody();
    m_lines.clear();
    const qint64 unitId = unit();
    if (unitId == 0) return;
    runGuarded([&] {
        int n = 0;
        for (const DetailLine& l : roomdetails::list(Db::shared(), unitId)) {
            appendGridRow(m_grid, l.id, {QString::number(++n), l.name, l.value, l.remark, QString::number(l.id)});
            m_lines.append(l);
        }
    });
}

// Closes the gap a deletion leaves in the first column: rows numbered 1, 3, 4 become 1, 2, 3.
void UnitDetailsPanel::renumber()
{
    for (int r = 1; r < m_grid->Rows(); ++r) m_grid->setTextMatrix(r, UD::No, QString::number(r));
}

// One button both starts a new line and takes it back, with m_adding telling which. Rows() counts
// the heading, so with three lines it is 4, the number the new line gets. Taking back drops the
// last row and the last entry of m_lines, which relies on the new line standing at the end.
void UnitDetailsPanel::addClicked()
{
    if (unit() == 0) return;
    if (!m_adding) {
        const int row = m_grid->AddItem({QString::number(m_grid->Rows())});
        m_lines.append(DetailLine{});
        setAdding(true);
        m_editor->editCell(row, UD::Name, QString());
    } else {
        m_editor->finish();
        m_grid->RemoveItem(m_grid->Rows() - 1);
        m_lines.removeLast();
        setAdding(false);
    }
}

void UnitDetailsPanel::setAdding(bool on)
{
    m_adding = on;
    m_add->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void UnitDetailsPanel::cellClicked(int row, int col)
{
    // The heading row, the running number and the id column are not editable; past this check
    // typedField() is asked only about the name, value and remark columns.
    if (row < 1 || col < UD::Name || col > UD::Remark) return;
    m_editor->editCell(row, col, m_lines.at(row - 1).*UD::typedField(col));
}

void UnitDetailsPanel::edited(int row, int col, const QString& text)
{
    m_lines[row - 1].*UD::typedField(col) = text;
    m_grid->setTextMatrix(row, col, text);
}

// Writes every line, changed or not. On failure the typed text and the adding state stay, so the
// user can try again; on success the new listing brings in the ids of inserted lines.
void UnitDetailsPanel::saveClicked()
{
    const qint64 unitId = unit();
    if (unitId == 0) return;
    const QList<DetailLine> typed = m_lines;
    if (!runGuarded([&] { roomdetails::save(Db::shared(), unitId, typed); })) return;
    // list() leaves the adding state alone. If it stayed on, the next press of the add button
    // would take a stored line's row off the grid.
    setAdding(false);
    list();
}

void UnitDetailsPanel::deleteClicked()
{
    // The row being edited wins over the grid's current row, which serves only when no cell is
    // open.
    const int row = m_editor->row() > 0 ? m_editor->row() : m_grid->Row();
    if (row < 1 || row >= m_grid->Rows()) return;
    if (!Messages::askYesNo(QStringLiteral("是否要删除%1?").arg(m_lines.at(row - 1).name), Messages::appTitle(), MsgIcon::Warning)) return;
    const qint64 id = m_lines.at(row - 1).id;
    // A line with id 0 was never stored and only leaves the grid. A stored one is deleted in the
    // database first, so that a failure keeps its row on screen.
    if (id && !runGuarded([&] { roomdetails::remove(Db::shared(), id); })) return;
    m_editor->finish();
    // Has to come before RemoveItem(), since it finds the new line by its place at the end. With
    // Rows() at 5 the new line is row 4; after the removal Rows() is 4 and the test would no
    // longer match.
    if (row == m_grid->Rows() - 1 && m_adding && !id) setAdding(false);
    m_grid->RemoveItem(row);
    m_lines.removeAt(row - 1);
    renumber();
}

void UnitDetailsPanel::saveTemplateClicked()
{
    if (Messages::show(QStringLiteral("确认要把当前的单元详细保存为模块？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    // Only the heading row is left, so there are no names and an existing template is not
    // overwritten with an empty one.
    if (m_grid->Rows() < 2) return;
    QStringList names;
    for (const DetailLine& l : std::as_const(m_lines)) names << l.name;
    if (!roomdetails::writeTemplate(roomdetails::templatePath(), names))
        Messages::info(QStringLiteral("模板文件无法写入：%1").arg(roomdetails::templatePath()));
}

// A missing or empty template does nothing, while an unreadable one shows its error. The merged
// lines are only on screen until they are saved.
void UnitDetailsPanel::importTemplateClicked()
{
    QString failure;
    const QStringList names = roomdetails::readTemplate(roomdetails::templatePath(), &failure);
    if (!failure.isEmpty()) {
        Messages::show(failure, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    if (names.isEmpty() || unit() == 0) return;
    m_editor->finish();
    m_grid->clearBody();
    m_lines = mergeTemplate(m_lines, names);
    int n = 0;
    // Lines that came from the template have no id yet; their id cell stays empty and saving
    // inserts them.
    for (const DetailLine& l : std::as_const(m_lines))
        appendGridRow(m_grid, l.id, {QString::number(++n), l.name, l.value, l.remark, l.id ? QString::number(l.id) : QString()});
}
