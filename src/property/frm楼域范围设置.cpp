/*
 * Lets an operator choose a staff member from a tree of departments and posts, tick buildings
 * under their offices, and store the ticks as that person's range. A click on a department loads
 * its posts once; a click on a post makes its holder the current one and lists the stored range in
 * the grid. Saving files the ticked buildings under that holder and then lists the range again.
 * Items in both trees carry their database keys in item data behind a one-character prefix, so
 * clicks and saving never parse the visible text.
 */
#include "property/frm楼域范围设置.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/propertyids.h"
#include "property/propertyui.h"
#include "reference/reference_data.h"

using namespace property;

namespace {

// The range list's columns.
enum RangeCol { kRangeNo, kRangeOffice, kRangeBuilding, kRangeDate };
// An item's key: one prefix character, then the database value. $ marks a department, G a post, Q
// an office and L a building. Code that needs the bare value takes mid(1), so a prefix must stay
// one character long.
constexpr int kKeyRole = Qt::UserRole + 1;
// Holds OK on a department whose posts are loaded; while it is empty, a click loads them.
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kStaffNoRole = Qt::UserRole + 3;
// In the office tree this role holds the office name or the building address, without the code or
// leading space that the visible text adds.
constexpr int kStaffNameRole = Qt::UserRole + 4;
const QColor kMark(0, 192, 192);
} // namespace

frm楼域范围设置::frm楼域范围设置(QWidget* parent) : ListScreen(QStringLiteral("Frm楼域范围设置"), QStringLiteral("楼域范围设置"), parent)
{
    resize(980, 640);
    centreWhenFirstShown(this);

    auto* left = new QWidget(this);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(new QLabel(QStringLiteral("人员选择"), left));
    m_staff = new QTreeWidget(left);
    m_staff->setObjectName(QStringLiteral("TreeView2"));
    m_staff->setHeaderHidden(true);
    lv->addWidget(m_staff);

    auto* right = new QWidget(this);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("管理处及商场信息"), right));
    top->addStretch(1);
    m_all = new QCheckBox(QStringLiteral("全选"), right);
    m_all->setObjectName(QStringLiteral("Check1"));
    top->addWidget(m_all);
    rv->addLayout(top);
    m_offices = new QTreeWidget(right);
    m_offices->setObjectName(QStringLiteral("TreeView1"));
    m_offices->setHeaderHidden(true);
    rv->addWidget(m_offices, 1);
    rv->addWidget(new QLabel(QStringLiteral("管理人员对应商场"), right));
    m_grid = makeGrid(QStringLiteral("MSFlexGrid1"), {{QStringLiteral("序"), 600, Grid::AlignCenter},
                                                      {QStringLiteral("区域名称"), 2600},
                                                      {QStringLiteral("楼域名称"), 3600},
                                                      {QStringLiteral("设置日期"), 1600},
                                                      {QString(), 0}});
    m_grid->setFixedCols(1);
    rv->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto* saveB = namedButton(right, QStringLiteral("保存"), QStringLiteral("Command2"));
    auto* quit = namedButton(right, QStringLiteral("退出"), QStringLiteral("Command1"));
    buttons->addStretch(1);
    buttons->addWidget(saveB);
    buttons->addWidget(quit);
    rv->addLayout(buttons);

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(split, 1);
    outer->addWidget(makeOperatorStatusBar(this));

    connect(m_staff, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { chooseStaffNode(it); });
    // The clicked signal comes from the user and not from setChecked, so code can change this box
    // without touching the ticks in the tree.
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        for (QTreeWidgetItemIterator it(m_offices); *it; ++it) (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    connect(m_offices, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int) {
        // An office's box carries its buildings along.
        if (it->childCount() == 0) return;
        // Ticking a child emits itemChanged again, so the tree's signals are held back while the
        // children follow. The carrying goes downwards only: changing one building leaves its
        // office's box as it was.
        const QSignalBlocker block(m_offices);
        for (int i = 0; i < it->childCount(); ++i) it->child(i)->setCheckState(0, it->checkState(0));
    });
    connect(saveB, &QPushButton::clicked, this, [this] { save(); });
    connect(quit, &QPushButton::clicked, this, [this] { closeScreen(this); });

    // Runs last because the loaders fill the trees built above. Both loads share one guarded
    // block, so a DbError while reading departments also skips the office tree.
    runGuarded(
        [&] {
            if (AppContext::current().HasSpecialReview) {
                ShowDepartmentTree();
            } else {
                const Session& s = Session::current();
                // Without the flag the tree holds just the operator's own department, as a root,
                // and m_departments stays empty. Its posts load on a click like those of any other
                // department.
                addDepartmentNode({s.CurrentDeptNo, s.CurrentDeptName, QString()}, nullptr);
            }
            LoadOfficeBuildingTree();
        },
        [&](const DbError& e) { Messages::error(e.text()); });
}

QTreeWidgetItem* frm楼域范围设置::addDepartmentNode(const property::buildingrange::DepartmentRow& d, QTreeWidgetItem* parent)
{
    const QString text = d.no + QLatin1Char(' ') + d.name;
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_staff, {text});
    node->setData(0, kKeyRole, QStringLiteral("$") + d.no);
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    return node;
}

void frm楼域范围设置::ShowDepartmentTree()
{
    m_staff->clear();
    m_departments = property::buildingrange::departments(Db::shared());
    QSet<QString> known;
    for (const auto& d : m_departments) known.insert(d.no);
    for (const auto& d : m_departments) {
        if (!d.parent.isEmpty()) continue;
        AddChildDepartments(d.no, addDepartmentNode(d, nullptr), 0);
    }
    // setCurrentItem does not emit itemClicked, so the first department is selected here but its
    // posts are not read until it is clicked.
    if (m_staff->topLevelItemCount() > 0) m_staff->setCurrentItem(m_staff->topLevelItem(0));
}

// Scans the whole flat list for each node, so a child row may come before its parent's row, and
// siblings keep the list's order. A row naming itself as parent is passed over. The root's call
// has depth 0 and a call at depth 64 still adds children, so nodes reach at most 65 levels below a
// root.
void frm楼域范围设置::AddChildDepartments(const QString& parentNo, QTreeWidgetItem* parentNode, int depth)
{
    if (depth > 64) return; // a loop in the hierarchy rows
    for (const auto& d : m_departments)
        if (d.parent == parentNo && d.no != parentNo) AddChildDepartments(d.no, addDepartmentNode(d, parentNode), depth + 1);
}

void frm楼域范围设置::LoadOfficeBuildingTree()
{
    // Setting texts, keys and boxes would emit itemChanged for each item; the blocker keeps the
    // carrying handler quiet until the tree is filled.
    const QSignalBlocker block(m_offices);
    m_offices->clear();
    // Every commercial office, whatever the user's department.
    for (const auto& o : reference::userOffices(Db::shared(), Session::current(), true)) {
        auto* office = new QTreeWidgetItem(m_offices, {o.code + QLatin1Char(' ') + o.name});
        office->setData(0, kKeyRole, QStringLiteral("Q") + o.code);
        office->setData(0, kStaffNameRole, o.name);
        office->setCheckState(0, Qt::Unchecked);
        office->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        for (const BuildingEntry& b : property::buildingrange::buildingsOfOffice(Db::shared(), o.code)) {
            auto* node = new QTreeWidgetItem(office, {QLatin1Char(' ') + b.address});
            node->setData(0, kKeyRole, QStringLiteral("L%1").arg(b.id));
            node->setData(0, kStaffNameRole, b.address);
            node->setCheckState(0, Qt::Unchecked);
            node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
        office->setExpanded(true);
    }
}

// Appends the posts of the department whose node has this key, prefix included; an unknown key
// does nothing. It does not look at the loaded mark itself, so a caller must check that first or
// the posts are appended a second time.
void frm楼域范围设置::添加岗位信息(const QString& departmentKey)
{
    QTreeWidgetItem* dept = nullptr;
    for (QTreeWidgetItemIterator it(m_staff); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == departmentKey) dept = *it;
    if (!dept) return;
    for (const auto& p : property::buildingrange::postsOf(Db::shared(), departmentKey.mid(1))) {
        auto* node = new QTreeWidgetItem(dept, {QStringLiteral("%1 [%2] %3").arg(p.name, p.staffNo, p.staffName)});
        node->setData(0, kKeyRole, QStringLiteral("G%1/%2").arg(p.code, p.staffNo));
        node->setData(0, kStaffNoRole, p.staffNo);
        node->setData(0, kStaffNameRole, p.staffName);
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    // Set after the query, so a failed read leaves the mark empty and the next click tries again.
    // A department without posts is marked too and is not queried twice.
    dept->setData(0, kTagRole, QStringLiteral("OK"));
    dept->setExpanded(true);
}

// A department click only loads posts and keeps the staff member chosen earlier; a post click
// replaces that choice. A vacant post sets m_haveStaff with an empty number, which is why save()
// tests the number as well as the flag.
void frm楼域范围设置::chooseStaffNode(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = node->data(0, kKeyRole).toString();
    guarded([&] {
        if (key.startsWith(QLatin1Char('$')) && node->data(0, kTagRole).toString().isEmpty()) {
            添加岗位信息(key);
        } else if (key.startsWith(QLatin1Char('G'))) {
            m_staffNo = node->data(0, kStaffNoRole).toString();
            m_staffName = node->data(0, kStaffNameRole).toString();
            m_haveStaff = true;
            DispBCYR(m_staffNo);
        }
    });
    // One item is marked at a time, so every old mark is cleared first. setCurrentItem matters for
    // calls from code, where no mouse click has moved the selection.
    for (QTreeWidgetItemIterator it(m_staff); *it; ++it) (*it)->setBackground(0, QBrush());
    node->setBackground(0, kMark);
    m_staff->setCurrentItem(node);
}

void frm楼域范围设置::DispBCYR(const QString& staffNo)
{
    // Redrawing and merging are off while rows are replaced and come back on at the end, once the
    // office column is marked for merging.
    m_grid->setRedraw(false);
    m_grid->setMergeCells(false);
    m_grid->clearBody();
    m_range = property::buildingrange::rangeOf(Db::shared(), staffNo, AppSettings::commercialOffices());
    int n = 0;
    const QFontMetrics fm(font());
    for (const auto& r : m_range) {
        const QStringList cells{QString::number(++n), r.officeCode + QLatin1Char(' ') + r.officeName, r.buildingName,
                                r.setDate.isValid() ? r.setDate.toString(QStringLiteral("yyyy-MM-dd")) : QString()};
        appendGridRow(m_grid, r.buildingId, cells);
        // Columns widen to their new texts plus 90 twips; they never narrow.
        for (int c = 0; c < cells.size(); ++c) {
            // Text width is in pixels and column width in twips, so a 100 pixel text needs 100 *
            // kTwipsPerPixel + 90. The loop covers the four texts in cells and leaves the grid's
            // fifth, zero-width column alone.
            const int need = fm.horizontalAdvance(cells.at(c)) * Grid::kTwipsPerPixel + 90;
            if (m_grid->ColWidth(c) < need) m_grid->setColWidth(c, need);
        }
    }
    m_grid->setMergeCol(kRangeOffice, true);
    m_grid->setMergeCells(true);
    m_grid->setRedraw(true);
}

// Checks run from ticks to staff member to confirmation, and nothing is written until all three
// pass. Only building boxes count: a ticked office without buildings adds nothing.
void frm楼域范围设置::save()
{
    QList<property::buildingrange::TickedBuilding> ticked;
    for (int i = 0; i < m_offices->topLevelItemCount(); ++i) {
        QTreeWidgetItem* office = m_offices->topLevelItem(i);
        for (int j = 0; j < office->childCount(); ++j) {
            QTreeWidgetItem* b = office->child(j);
            if (b->checkState(0) != Qt::Checked) continue;
            // The order is building id, office code, office name, building address. Keys L12 under
            // Q32 give id 12 and office code 32.
            ticked.append({b->data(0, kKeyRole).toString().mid(1).toLongLong(), office->data(0, kKeyRole).toString().mid(1),
                           office->data(0, kStaffNameRole).toString(), b->data(0, kStaffNameRole).toString()});
        }
    }
    if (ticked.isEmpty()) {
        Messages::tell(QStringLiteral("请至少勾选一个楼宇！"));
        m_offices->setFocus();
        return;
    }
    // Rows are filed under the holder of the post last clicked; without one there is nobody to file them under.
    if (!m_haveStaff || m_staffNo.trimmed().isEmpty()) {
        Messages::tell(QStringLiteral("请先在左边选择有员工的岗位！"));
        m_staff->setFocus();
        return;
    }
    if (!Messages::ask(QStringLiteral("您确定要保存所选的楼宇信息吗？"))) return;
    // On failure the method stops before the success message, with the ticks and the chosen staff
    // member unchanged for another try.
    if (!guarded([&] { property::buildingrange::add(Db::shared(), m_staffNo, m_staffName, ticked, QDate::currentDate()); })) return;
    Messages::tell(QStringLiteral("员工楼宇范围设置保存成功！"));
    // Reads the range back from the database, so the grid shows what is stored and not merely what
    // was ticked.
    DispBCYR(m_staffNo);
}
