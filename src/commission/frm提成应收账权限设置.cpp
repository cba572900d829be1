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

namespace {

namespace GC = processors::grantgrid;
namespace WC = processors::staffgrid;
using processors::grantgrid::dayText;

void strikeOut(Grid* grid, int row, bool on)
{
    if (QTableWidgetItem* it = grid->item(row, GC::Staff)) {
        QFont f = it->font();
        f.setStrikeOut(on);
        it->setFont(f);
    }
}

void reportGrantFailure(const DbError& e)
{
    Messages::tell(e.isRefusal() ? e.text() : e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
}

} // namespace

frm提成应收账权限设置::frm提成应收账权限设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm提成应收账权限设置"));
    setWindowTitle(S("提成应收账处理权限设置"));
    resize(860, 540);
    auto* heading = new QLabel(S("提成应收账处理人员设置"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(240);
    Text2 = namedLineEdit(this, QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序"), 450, Grid::AlignLeft},
                                 {S("工号"), 1000, Grid::AlignLeft},
                                 {S("姓名"), 1500, Grid::AlignLeft},
                                 {S("岗位"), 2000, Grid::AlignLeft},
                                 {S("开始日期"), 1400, Grid::AlignLeft},
                                 {S("终止日期"), 1400, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(MSFlexGrid2, {{QString(), 1400, Grid::AlignLeft},
                                 {QString(), 1800, Grid::AlignLeft},
                                 {QString(), 2100, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2->resize(360, 160);
    MSFlexGrid2->hide();
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setSelectedDate(QDate::currentDate());
    MonthView1->resize(MonthView1->sizeHint());
    MonthView1->hide();
    Text1 = namedLineEdit(MSFlexGrid1->viewport(), QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->hide();
    Command6 = namedButton(MSFlexGrid1->viewport(), QStringLiteral("…"), QStringLiteral("Command6"));
    Command6->setFixedSize(17, 20);
    Command6->hide();
    Command1 = namedButton(this, S("新增"), QStringLiteral("Command1"));
    Command2 = namedButton(this, S("保存"), QStringLiteral("Command2"));
    Command3 = namedButton(this, S("终止"), QStringLiteral("Command3"));
    Command5 = namedButton(this, S("退出"), QStringLiteral("Command5"));
    for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(false);

    auto* dept = new QHBoxLayout;
    dept->addWidget(new QLabel(S("请选择部门"), this));
    dept->addWidget(Text2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command5}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(dept);
    right->addWidget(MSFlexGrid1, 1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(TreeView1);
    body->addLayout(right, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(body, 1);
    v->addWidget(makeOperatorStatusBar(this));

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { departmentClicked(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int) { staffPicked(row); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { datePicked(d); });
    connect(Command6, &QPushButton::clicked, this, [this] { dropDownClicked(); });
    connect(Command1, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { endClicked(); });
    connect(Command5, &QPushButton::clicked, this, [this] { reject(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    centreWhenFirstShown(this);
    loadDepartmentTree();
}

void frm提成应收账权限设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消新增") : S("新增"));
}

bool frm提成应收账权限设置::adding() const
{
    return m_adding;
}

void frm提成应收账权限设置::loadDepartmentTree()
{
    QList<HierarchyNode> nodes;
    if (!runGuarded(
            [&] {
                // Shorter codes first, then by code: siblings come in that order.
                QList<HierarchyRecord> records = departments::load(Db::shared());
                std::stable_sort(records.begin(), records.end(),
                                 [](const HierarchyRecord& a, const HierarchyRecord& b) { return codeLengthLess(a.code, b.code); });
                nodes = buildHierarchy(records);
            },
            reportGrantFailure))
        return;
    TreeView1->clear();
    QList<QTreeWidgetItem*> items;
    const QIcon topIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon childIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const HierarchyNode& n : nodes) {
        QTreeWidgetItem* item = n.parentNode < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(items[n.parentNode]);
        item->setText(0, n.text());
        item->setData(0, Qt::UserRole, n.key());
        item->setIcon(0, n.parentNode < 0 ? topIcon : childIcon);
        items << item;
    }
    TreeView1->expandAll();
}

processors::Grant* frm提成应收账权限设置::grantAt(int row)
{
    return row >= 1 && row <= m_grants.size() ? &m_grants[row - 1] : nullptr;
}

void frm提成应收账权限设置::hideEditor()
{
    Text1->hide();
    Command6->hide();
    MSFlexGrid2->hide();
    MonthView1->hide();
}

void frm提成应收账权限设置::setStaffRowHidden(const QString& staffNo, bool hide)
{
    for (int r = 0; r < MSFlexGrid2->Rows() && r < m_staff.size(); ++r)
        if (m_staff.at(r).staffNo == staffNo) {
            MSFlexGrid2->setRowHeight(r, hide ? 0 : 240);
            return;
        }
}

void frm提成应收账权限设置::departmentClicked()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    Text2->setText(node->text(0));
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    setAdding(false);
    Command1->setEnabled(false);
    hideEditor();
    const QString dept = node->data(0, Qt::UserRole).toString().mid(1);
    m_deptCode = dept;
    QList<processors::StaffEntry> staff;
    if (!runGuarded([&] { staff = processors::departmentStaff(Db::shared(), dept); }, reportGrantFailure)) return;
    MSFlexGrid2->setRows(0);
    m_staff = staff;
    for (const processors::StaffEntry& s : staff) MSFlexGrid2->AddItem(WC::cellsOf(s));
    Command1->setEnabled(true);
    loadGrants();
}

void frm提成应收账权限设置::loadGrants()
{
    QList<processors::Grant> grants;
    if (!runGuarded([&] { grants = processors::grants(Db::shared()); }, reportGrantFailure)) return;
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    m_grants.clear();
    m_highlighted = -1;
    for (const processors::Grant& g : grants) {
        m_grants << g;
        const int row = appendGridRow(MSFlexGrid1, g.id,
                                      {QString::number(MSFlexGrid1->Rows()), g.staffNo, g.name, g.postCode + QLatin1Char(' ') + g.postName,
                                       dayText(g.start), dayText(g.end), QString::number(g.id)});
        if (g.end.isValid())
            strikeOut(MSFlexGrid1, row, true);
        else
            setStaffRowHidden(g.staffNo, true);
    }
    MSFlexGrid1->setRedraw(true);
    if (grants.isEmpty()) {
        setAdding(true);
        Command2->setEnabled(true);
        newRow();
    }
}

void frm提成应收账权限设置::newRow()
{
    processors::Grant g;
    g.start = QDate::currentDate();
    m_grants << g;
    const int row = MSFlexGrid1->AddItem({QString(), QString(), QString(), QString(), dayText(g.start), QString(), QString()});
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(GC::Name);
    gridClicked(row, GC::Name);
}

void frm提成应收账权限设置::gridClicked(int row, int col)
{
    hideEditor();
    const int last = MSFlexGrid1->Rows() - 1;
    if (last < 1 || row < 1) return;
    if (adding()) {
        if (row != last) {
            Messages::tell(S("新增状态，不能选择非新增行！"));
            MSFlexGrid1->setRow(last);
            return;
        }
        MSFlexGrid1->setRow(row);
        openEditor(row, col);
        return;
    }
    m_highlighted = commission::moveHighlight(MSFlexGrid1, m_highlighted, row, GC::End);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    const processors::Grant* g = grantAt(row);
    const bool current = !g || !g->end.isValid();
    Command2->setEnabled(current);
    Command3->setEnabled(current);
    if (current) openEditor(row, col);
}

void frm提成应收账权限设置::openEditor(int row, int col)
{
    if (col != GC::Name && col != GC::Start && col != GC::End) return;
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, col));
    Text1->setGeometry(cell);
    Text1->setText(MSFlexGrid1->TextMatrix(row, col));
    Text1->show();
    Text1->setFocus();
    Command6->move(cell.right() - Command6->width() + 1, cell.top());
    m_editorColumn = col;
    Command6->show();
    Command6->raise();
}

void frm提成应收账权限设置::dropDownClicked()
{
    const int col = m_editorColumn;
    QWidget* popup = col == GC::Name ? static_cast<QWidget*>(MSFlexGrid2) : static_cast<QWidget*>(MonthView1);
    if (col == GC::Name && MSFlexGrid2->Rows() == 0) {
        Messages::tell(S("所选部门无员工信息,请重新选择部门!"));
        return;
    }
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    const QPoint below = Command6->mapTo(this, QPoint(0, Command6->height()));
    const QPoint gridLeft = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    int x = col == GC::Name ? gridLeft.x() + 2 : below.x() + Command6->width() - popup->width();
    int y = below.y();
    if (y + popup->height() > height()) y = Command6->mapTo(this, QPoint(0, 0)).y() - popup->height();
    popup->move(std::max(0, x), std::max(0, y));
    popup->show();
    popup->raise();
}

void frm提成应收账权限设置::staffPicked(int row)
{
    const int target = MSFlexGrid1->Row();
    if (row < 0 || row >= MSFlexGrid2->Rows() || row >= m_staff.size() || target < 1) return;
    const processors::StaffEntry& s = m_staff.at(row);
    if (processors::Grant* g = grantAt(target)) {
        g->staffNo = s.staffNo;
        g->name = s.name;
        g->postCode = s.postCode;
        g->postName = s.postName;
    }
    MSFlexGrid1->setTextMatrix(target, GC::Staff, s.staffNo);
    MSFlexGrid1->setTextMatrix(target, GC::Name, s.name);
    MSFlexGrid1->setTextMatrix(target, GC::Post, s.postCode + QLatin1Char(' ') + s.postName);
    Text1->setText(s.name);
    MSFlexGrid2->hide();
}

void frm提成应收账权限设置::datePicked(const QDate& d)
{
    const int target = MSFlexGrid1->Row();
    const int col = m_editorColumn;
    if (target < 1 || (col != GC::Start && col != GC::End)) return;
    if (processors::Grant* g = grantAt(target)) (col == GC::Start ? g->start : g->end) = d;
    MSFlexGrid1->setTextMatrix(target, col, dayText(d));
    Text1->setText(dayText(d));
    MonthView1->hide();
}

void frm提成应收账权限设置::addClicked()
{
    hideEditor();
    if (!adding()) {
        setAdding(true);
        Command2->setEnabled(true);
        Command3->setEnabled(false); // nothing stored to end in the new row
        newRow();
        return;
    }
    if (MSFlexGrid1->Rows() - 1 <= 1) return;
    MSFlexGrid1->RemoveItem(MSFlexGrid1->Rows() - 1);
    if (!m_grants.isEmpty()) m_grants.removeLast();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    setAdding(false);
}

void frm提成应收账权限设置::saveClicked()
{
    hideEditor();
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    processors::Grant* kept = grantAt(row);
    if (!kept) return;
    if (!kept->start.isValid()) {
        Messages::tell(S("请设置开始日期！"));
        return;
    }
    if (kept->staffNo.isEmpty()) {
        // No staff member picked yet: say so, and open the 姓名 editor again.
        Messages::tell(S("请选择人员！"));
        MSFlexGrid1->setCol(GC::Name);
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
        kept->id = id;
        MSFlexGrid1->setTextMatrix(row, GC::Id, QString::number(id));
        MSFlexGrid1->setRowData(row, id);
        setStaffRowHidden(g.staffNo, true);
        m_grants << processors::Grant();
        const int further = MSFlexGrid1->AddItem(QStringList(MSFlexGrid1->Cols(), QString()));
        MSFlexGrid1->setRow(further);
        MSFlexGrid1->setCol(GC::Name);
        gridClicked(further, GC::Name);
        return;
    }
    bool updated = false;
    if (!runGuarded([&] { updated = processors::updateGrant(Db::shared(), g, operatorNo); }, reportGrantFailure)) return;
    if (!updated) {
        Messages::tell(S("该授权已终止，不能修改！"));
        return;
    }
    for (int r = 0; r < MSFlexGrid2->Rows(); ++r) MSFlexGrid2->setRowHeight(r, 240);
    for (const processors::Grant& listed : std::as_const(m_grants))
        if (!listed.end.isValid()) setStaffRowHidden(listed.staffNo, true);
}

void frm提成应收账权限设置::endClicked()
{
    hideEditor();
    const int row = MSFlexGrid1->Row();
    if (row < 1 || row >= MSFlexGrid1->Rows()) return;
    processors::Grant* kept = grantAt(row);
    const qint64 id = kept ? kept->id : 0;
    if (id == 0) return;
    if (!Messages::ask(S("您确定要终止【") + kept->staffNo + QLatin1Char(' ') + kept->name + S("】的应收账处理权限吗？")))
        return;
    const QDate today = QDate::currentDate();
    bool ended = false;
    if (!runGuarded([&] { ended = processors::endGrant(Db::shared(), id, today); }, reportGrantFailure)) return;
    if (!ended) {
        Messages::tell(S("该授权已终止！"));
        return;
    }
    strikeOut(MSFlexGrid1, row, true);
    kept->end = today;
    MSFlexGrid1->setTextMatrix(row, GC::End, dayText(today));
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    setStaffRowHidden(kept->staffNo, false);
}
