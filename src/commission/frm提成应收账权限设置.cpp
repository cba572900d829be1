/*
 * Lets an operator grant staff the right to process commission receivables and end such grants.
 * Clicking a department loads its staff into a pick list and then fills the grant grid, where a
 * cell editor with a drop-down offers that list or a calendar. Grid row r and entry r - 1 of
 * m_grants describe the same grant and must be added, changed and removed together, because saving
 * and ending read the entry and not the cells. In the adding state only the last row can be
 * edited. Picks stay in memory until the save button writes them.
 */
#include "commission/frm提成应收账权限设置.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QDate>
#include <QIcon>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStatusBar>
#include <QTableWidgetItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "commission/commissionframe.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "commission/frm提成应收账权限设置_columns.h"
#include "common/windowhost.h"
#include "reference/hierarchy.h"

using namespace commission;
namespace departments = reference::departments;

namespace commission {
namespace GC = processors::grantgrid;
namespace WC = processors::staffgrid;
} // namespace commission

namespace {

using processors::grantgrid::dayText;

// Only the staff number cell carries the strike-out that marks an ended grant; a row without an
// item there is left as it is.
void strikeOut(Grid* grid, int row, bool on)
{
    if (QTableWidgetItem* it = grid->item(row, GC::Staff)) {
        QFont f = it->font();
        f.setStrikeOut(on);
        it->setFont(f);
    }
}

// A refusal's text is shown alone, since it is already a message for the operator; other failures
// get the plain lead followed by the native error code and the description.
void reportGrantFailure(const DbError& e)
{
    Messages::tell(e.isRefusal() ? e.text() : e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
}

} // namespace

// Builds the widgets, wires their signals and loads the departments last, when the tree exists.
// The staff list and the calendar belong to the dialog but to no layout, so they are sized here
// and placed when the drop-down opens them.
frm提成应收账权限设置::frm提成应收账权限设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm提成应收账权限设置"));
    setWindowTitle(S("提成应收账处理权限设置"));
    resize(860, 540);
    auto* heading = new QLabel(S("提成应收账处理人员设置"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    m_departments = new QTreeWidget(this);
    m_departments->setObjectName(QStringLiteral("TreeView1"));
    m_departments->setHeaderHidden(true);
    m_departments->setMaximumWidth(240);
    m_department = namedLineEdit(this, QStringLiteral("Text2"));
    m_department->setReadOnly(true);
    m_department->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    m_grantGrid = new Grid(this);
    m_grantGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The last column has zero width and carries the grant's ID out of sight.
    declareColumns(m_grantGrid, {{S("序"), 450, Grid::AlignLeft},
                                 {S("工号"), 1000, Grid::AlignLeft},
                                 {S("姓名"), 1500, Grid::AlignLeft},
                                 {S("岗位"), 2000, Grid::AlignLeft},
                                 {S("开始日期"), 1400, Grid::AlignLeft},
                                 {S("终止日期"), 1400, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    for (int c = 0; c < m_grantGrid->Cols(); ++c) m_grantGrid->setFixedAlignment(c, Grid::AlignCenter);
    m_grantGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_staffList = new Grid(this);
    m_staffList->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(m_staffList, {{QString(), 1400, Grid::AlignLeft},
                                 {QString(), 1800, Grid::AlignLeft},
                                 {QString(), 2100, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    // Without a header row, a row index of the pick list is directly an index into m_staff, while
    // the grant grid's rows are offset by one.
    m_staffList->setFixedRows(0);
    m_staffList->setRows(0);
    m_staffList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_staffList->resize(360, 160);
    m_staffList->hide();
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthView1"));
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->resize(m_calendar->sizeHint());
    m_calendar->hide();
    // The editor and its button are children of the viewport, so cell rectangles from visualRect
    // can be used as their geometry unchanged. It is read-only: values arrive through the pick
    // list or the calendar.
    m_cellEditor = namedLineEdit(m_grantGrid->viewport(), QStringLiteral("Text1"));
    m_cellEditor->setReadOnly(true);
    m_cellEditor->hide();
    m_dropDownButton = namedButton(m_grantGrid->viewport(), QStringLiteral("…"), QStringLiteral("Command6"));
    m_dropDownButton->setFixedSize(17, 20);
    m_dropDownButton->hide();
    m_addButton = namedButton(this, S("新增"), QStringLiteral("Command1"));
    m_saveButton = namedButton(this, S("保存"), QStringLiteral("Command2"));
    m_endButton = namedButton(this, S("终止"), QStringLiteral("Command3"));
    m_closeButton = namedButton(this, S("退出"), QStringLiteral("Command5"));
    // These three stay off until a department has been chosen and its staff loaded, as a new grant
    // takes both its department and its person from there.
    for (QPushButton* b : {m_addButton, m_saveButton, m_endButton}) b->setEnabled(false);

    auto* dept = new QHBoxLayout;
    dept->addWidget(new QLabel(S("请选择部门"), this));
    dept->addWidget(m_department, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, m_saveButton, m_endButton, m_closeButton}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(dept);
    right->addWidget(m_grantGrid, 1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(m_departments);
    body->addLayout(right, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(body, 1);
    v->addWidget(makeOperatorStatusBar(this));

    connect(m_departments, &QTreeWidget::itemClicked, this, [this] { departmentClicked(); });
    connect(m_grantGrid, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(m_staffList, &Grid::cellClickedAt, this, [this](int row, int) { staffPicked(row); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) { datePicked(d); });
    connect(m_dropDownButton, &QPushButton::clicked, this, [this] { dropDownClicked(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { endClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { reject(); });
    // The editor and popups sit at fixed positions and would not follow their row, so vertical
    // scrolling closes them.
    connect(m_grantGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    centreWhenFirstShown(this);
    loadDepartmentTree();
}

// The flag and the button's caption change together, because the same button starts adding and
// cancels it.
void frm提成应收账权限设置::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消新增") : S("新增"));
}

bool frm提成应收账权限设置::adding() const
{
    return m_adding;
}

// Reads and arranges the records before the tree is cleared, so a failed load leaves the shown
// tree alone.
void frm提成应收账权限设置::loadDepartmentTree()
{
    QList<HierarchyNode> nodes;
    if (!runGuarded(
            [&] {
                // Shorter codes first, then by code: siblings come in that order.
                QList<HierarchyRecord> records = reference::departments::load(Db::shared());
                // The stable sort keeps the loaded order among codes that compare equal, which a
                // plain sort could shuffle.
                std::stable_sort(records.begin(), records.end(),
                                 [](const HierarchyRecord& a, const HierarchyRecord& b) { return codeLengthLess(a.code, b.code); });
                nodes = buildHierarchy(records);
            },
            reportGrantFailure))
        return;
    m_departments->clear();
    QList<QTreeWidgetItem*> items;
    const QIcon topIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon childIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const HierarchyNode& n : nodes) {
        // parentNode is an index into nodes, and items grows in the same order, so a parent has to
        // come before its children. A negative index makes a top-level entry.
        QTreeWidgetItem* item = n.parentNode < 0 ? new QTreeWidgetItem(m_departments) : new QTreeWidgetItem(items[n.parentNode]);
        item->setText(0, n.text());
        item->setData(0, Qt::UserRole, n.key());
        item->setIcon(0, n.parentNode < 0 ? topIcon : childIcon);
        items << item;
    }
    m_departments->expandAll();
}

// Row 1 gives m_grants[0]; the header row 0 and rows past the end give null, so with three grants
// row 4 has none. The pointer refers into the list and must not be used after entries are added or
// removed.
processors::Grant* frm提成应收账权限设置::grantAt(int row)
{
    return row >= 1 && row <= m_grants.size() ? &m_grants[row - 1] : nullptr;
}

void frm提成应收账权限设置::hideEditor()
{
    m_cellEditor->hide();
    m_dropDownButton->hide();
    m_staffList->hide();
    m_calendar->hide();
}

// Hides a person by setting the row height to 0, so row indexes keep matching m_staff. A staff
// number that is not in the loaded department changes nothing.
void frm提成应收账权限设置::setStaffRowHidden(const QString& staffNo, bool hide)
{
    for (int r = 0; r < m_staffList->Rows() && r < m_staff.size(); ++r)
        if (m_staff.at(r).staffNo == staffNo) {
            m_staffList->setRowHeight(r, hide ? 0 : 240);
            return;
        }
}

// Resets buttons, adding state and editor first, so nothing of the former selection stays active
// if loading fails; the add button then remains disabled.
void frm提成应收账权限设置::departmentClicked()
{
    QTreeWidgetItem* node = m_departments->currentItem();
    if (!node) return;
    m_department->setText(node->text(0));
    m_saveButton->setEnabled(false);
    m_endButton->setEnabled(false);
    setAdding(false);
    m_addButton->setEnabled(false);
    hideEditor();
    // The tree stores the node's key, whose first character is dropped to get the code used for
    // the query and for saving.
    const QString dept = node->data(0, Qt::UserRole).toString().mid(1);
    m_deptCode = dept;
    QList<processors::StaffEntry> staff;
    if (!runGuarded([&] { staff = processors::departmentStaff(Db::shared(), dept); }, reportGrantFailure)) return;
    m_staffList->setRows(0);
    m_staff = staff;
    for (const processors::StaffEntry& s : staff) m_staffList->AddItem(WC::cellsOf(s));
    m_addButton->setEnabled(true);
    // Has to follow the filling of the pick list, since it hides rows there, and the reset of the
    // adding state, which it turns on again when there are no grants.
    loadGrants();
}

// Fetches into a local list first, so a failed query keeps the present rows. The grid and m_grants
// are then rebuilt side by side, and the highlight is forgotten because its row is gone.
void frm提成应收账权限设置::loadGrants()
{
    QList<processors::Grant> grants;
    if (!runGuarded([&] { grants = processors::grants(Db::shared()); }, reportGrantFailure)) return;
    m_grantGrid->setRedraw(false);
    m_grantGrid->clearBody();
    m_grants.clear();
    m_highlighted = -1;
    for (const processors::Grant& g : grants) {
        m_grants << g;
        // The number is taken before the row is appended: with only the header present Rows() is
        // 1, so the first grant is numbered 1.
        const int row = appendGridRow(m_grantGrid, g.id,
                                      {QString::number(m_grantGrid->Rows()), g.staffNo, g.name, g.postCode + QLatin1Char(' ') + g.postName,
                                       dayText(g.start), dayText(g.end), QString::number(g.id)});
        // A valid end date means the grant has ended. People with an open grant disappear from the
        // pick list, so they cannot be picked for a second one.
        if (g.end.isValid())
            strikeOut(m_grantGrid, row, true);
        else
            setStaffRowHidden(g.staffNo, true);
    }
    m_grantGrid->setRedraw(true);
    // With nothing to list, the screen goes straight to adding and offers a blank row.
    if (grants.isEmpty()) {
        setAdding(true);
        m_saveButton->setEnabled(true);
        newRow();
    }
}

// Appends an entry starting today and its grid row, then opens the name editor through
// gridClicked. The adding state must already be on, otherwise the click would be handled as the
// selection of a stored grant.
void frm提成应收账权限设置::newRow()
{
    processors::Grant g;
    g.start = QDate::currentDate();
    m_grants << g;
    const int row = m_grantGrid->AddItem({QString(), QString(), QString(), QString(), dayText(g.start), QString(), QString()});
    m_grantGrid->setRow(row);
    m_grantGrid->setCol(GC::Name);
    gridClicked(row, GC::Name);
}

// Closes any open editor, then decides by state: while adding, only the last row opens; otherwise
// the row is highlighted and its end date determines what may be done with it.
void frm提成应收账权限设置::gridClicked(int row, int col)
{
    hideEditor();
    const int last = m_grantGrid->Rows() - 1;
    if (last < 1 || row < 1) return;
    if (adding()) {
        if (row != last) {
            Messages::tell(S("新增状态，不能选择非新增行！"));
            // Returns the current row to the new one, because saving and the pickers act on the
            // grid's current row.
            m_grantGrid->setRow(last);
            return;
        }
        m_grantGrid->setRow(row);
        openEditor(row, col);
        return;
    }
    m_highlighted = commission::moveHighlight(m_grantGrid, m_highlighted, row, GC::End);
    m_grantGrid->setRow(row);
    m_grantGrid->setCol(col);
    const processors::Grant* g = grantAt(row);
    // An ended grant can be selected but gets no editor, and both save and end are disabled for
    // it.
    const bool current = !g || !g->end.isValid();
    m_saveButton->setEnabled(current);
    m_endButton->setEnabled(current);
    if (current) openEditor(row, col);
}

// Only name, start and end can be edited; other columns open nothing. The column is remembered
// because the drop-down and the calendar later depend on it.
void frm提成应收账权限设置::openEditor(int row, int col)
{
    if (col != GC::Name && col != GC::Start && col != GC::End) return;
    const QRect cell = m_grantGrid->visualRect(m_grantGrid->model()->index(row, col));
    m_cellEditor->setGeometry(cell);
    const processors::Grant* g = grantAt(row);
    m_cellEditor->setText(!g ? QString() : col == GC::Name ? g->name : dayText(col == GC::Start ? g->start : g->end));
    m_cellEditor->show();
    m_cellEditor->setFocus();
    // QRect::right() is the last pixel inside the cell, hence the + 1. For a cell from 100 to 179
    // the 17 pixel button starts at 163 and ends at 179.
    m_dropDownButton->move(cell.right() - m_dropDownButton->width() + 1, cell.top());
    m_editorColumn = col;
    m_dropDownButton->show();
    m_dropDownButton->raise();
}

// Toggles the staff list for the name column and the calendar for the dates. An empty department
// gets a message; people hidden by row height still count as rows.
void frm提成应收账权限设置::dropDownClicked()
{
    const int col = m_editorColumn;
    QWidget* popup = col == GC::Name ? static_cast<QWidget*>(m_staffList) : static_cast<QWidget*>(m_calendar);
    if (col == GC::Name && m_staffList->Rows() == 0) {
        Messages::tell(S("所选部门无员工信息,请重新选择部门!"));
        return;
    }
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    // The button lives in the grid's viewport and the popups in the dialog, so positions are
    // mapped to the dialog. The staff list lines up with the grid's left side, the calendar with
    // the button's right edge.
    const QPoint below = m_dropDownButton->mapTo(this, QPoint(0, m_dropDownButton->height()));
    const QPoint gridLeft = m_grantGrid->mapTo(this, QPoint(0, 0));
    int x = col == GC::Name ? gridLeft.x() + 2 : below.x() + m_dropDownButton->width() - popup->width();
    int y = below.y();
    // Flips the popup above the button when it would pass the bottom. In a dialog 540 high, a 160
    // high list below a button spanning 380 to 400 would reach 560, so it moves to 220.
    if (y + popup->height() > height()) y = m_dropDownButton->mapTo(this, QPoint(0, 0)).y() - popup->height();
    popup->move(std::max(0, x), std::max(0, y));
    popup->show();
    popup->raise();
}

// Copies the person into the kept grant as well as the cells, since saving reads the grant. The
// target is the grid's current row; nothing is stored yet.
void frm提成应收账权限设置::staffPicked(int row)
{
    const int target = m_grantGrid->Row();
    if (row < 0 || row >= m_staffList->Rows() || row >= m_staff.size() || target < 1) return;
    const processors::StaffEntry& s = m_staff.at(row);
    if (processors::Grant* g = grantAt(target)) {
        g->staffNo = s.staffNo;
        g->name = s.name;
        g->postCode = s.postCode;
        g->postName = s.postName;
    }
    m_grantGrid->setTextMatrix(target, GC::Staff, s.staffNo);
    m_grantGrid->setTextMatrix(target, GC::Name, s.name);
    m_grantGrid->setTextMatrix(target, GC::Post, s.postCode + QLatin1Char(' ') + s.postName);
    m_cellEditor->setText(s.name);
    m_staffList->hide();
}

// Ignores a date unless the editor was last opened on a date column; the grant, the cell and the
// editor all receive the same day.
void frm提成应收账权限设置::datePicked(const QDate& d)
{
    const int target = m_grantGrid->Row();
    const int col = m_editorColumn;
    if (target < 1 || (col != GC::Start && col != GC::End)) return;
    if (processors::Grant* g = grantAt(target)) (col == GC::Start ? g->start : g->end) = d;
    m_grantGrid->setTextMatrix(target, col, dayText(d));
    m_cellEditor->setText(dayText(d));
    m_calendar->hide();
}

void frm提成应收账权限设置::addClicked()
{
    hideEditor();
    if (!adding()) {
        setAdding(true);
        m_saveButton->setEnabled(true);
        m_endButton->setEnabled(false); // nothing stored to end in the new row
        newRow();
        return;
    }
    // Cancelling removes the last row and its entry together. If it is the only row below the
    // header, nothing happens and the screen stays in the adding state.
    if (m_grantGrid->Rows() - 1 <= 1) return;
    m_grantGrid->RemoveItem(m_grantGrid->Rows() - 1);
    if (!m_grants.isEmpty()) m_grants.removeLast();
    m_saveButton->setEnabled(false);
    m_endButton->setEnabled(false);
    setAdding(false);
}

// Checks the current row's kept grant, start date first and then person, and either adds it or
// updates the stored one. A failed call returns early with the entered values still in place.
void frm提成应收账权限设置::saveClicked()
{
    hideEditor();
    const int row = m_grantGrid->Row();
    if (m_grantGrid->Rows() <= 1 || row < 1) return;
    processors::Grant* kept = grantAt(row);
    if (!kept) return;
    if (!kept->start.isValid()) {
        Messages::tell(S("请设置开始日期！"));
        return;
    }
    if (kept->staffNo.isEmpty()) {
        // No staff member picked yet: say so, and open the 姓名 editor again.
        Messages::tell(S("请选择人员！"));
        m_grantGrid->setCol(GC::Name);
        gridClicked(row, GC::Name);
        return;
    }
    processors::Grant g;
    g.id = kept->id;
    g.deptCode = m_deptCode;
    g.postCode = kept->postCode;
    g.staffNo = kept->staffNo;
    g.name = kept->name;
    g.start = kept->start;
    const QString operatorNo = Session::current().CurrentUserNo;
    if (adding()) {
        qint64 id = 0;
        if (!runGuarded([&] { id = processors::addGrant(Db::shared(), g, operatorNo); }, reportGrantFailure)) return;
        // The returned ID goes into the entry, the hidden cell and the row data, so the row can be
        // recognised as stored; ending a grant requires a nonzero ID.
        kept->id = id;
        m_grantGrid->setTextMatrix(row, GC::Id, QString::number(id));
        m_grantGrid->setRowData(row, id);
        setStaffRowHidden(g.staffNo, true);
        // Adding continues with another blank row, whose entry must exist before the click opens
        // its editor. Growing the list may move its elements, so kept is not to be used from here
        // on.
        m_grants << processors::Grant();
        const int further = m_grantGrid->AddItem(QStringList(m_grantGrid->Cols(), QString()));
        m_grantGrid->setRow(further);
        m_grantGrid->setCol(GC::Name);
        gridClicked(further, GC::Name);
        return;
    }
    bool updated = false;
    if (!runGuarded([&] { updated = processors::updateGrant(Db::shared(), g, operatorNo); }, reportGrantFailure)) return;
    // The call can succeed without updating anything, which is reported as a grant that has
    // already ended.
    if (!updated) {
        Messages::tell(S("该授权已终止，不能修改！"));
        return;
    }
    // An update may have exchanged the person, so the pick list is rebuilt from the open grants:
    // if a row changed from A to B, A appears again unless another open grant holds A, and B is
    // hidden.
    for (int r = 0; r < m_staffList->Rows(); ++r) m_staffList->setRowHeight(r, 240);
    for (const processors::Grant& listed : std::as_const(m_grants))
        if (!listed.end.isValid()) setStaffRowHidden(listed.staffNo, true);
}

void frm提成应收账权限设置::endClicked()
{
    hideEditor();
    const int row = m_grantGrid->Row();
    if (row < 1 || row >= m_grantGrid->Rows()) return;
    processors::Grant* kept = grantAt(row);
    // A row that was never saved has ID 0, so there is nothing to end.
    const qint64 id = kept ? kept->id : 0;
    if (id == 0) return;
    if (!Messages::ask(S("您确定要终止【") + kept->staffNo + QLatin1Char(' ') + kept->name + S("】的应收账处理权限吗？")))
        return;
    // One value serves both the database and the screen, so the two agree even if midnight passes
    // during the call.
    const QDate today = QDate::currentDate();
    bool ended = false;
    if (!runGuarded([&] { ended = processors::endGrant(Db::shared(), id, today); }, reportGrantFailure)) return;
    if (!ended) {
        Messages::tell(S("该授权已终止！"));
        return;
    }
    strikeOut(m_grantGrid, row, true);
    // Setting the kept end date is what makes later clicks treat the row as ended.
    kept->end = today;
    m_grantGrid->setTextMatrix(row, GC::End, dayText(today));
    m_saveButton->setEnabled(false);
    m_endButton->setEnabled(false);
    // The person can be picked again for a new grant.
    setStaffRowHidden(kept->staffNo, false);
}
