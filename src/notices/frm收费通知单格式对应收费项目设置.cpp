#include "notices/frm收费通知单格式对应收费项目设置.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "notices/noticetypes.h"
#include "reference/hierarchytree.h"

using namespace noticetypes::itemgrid;

namespace {

void say(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

// Reports a refusal as it stands and any other failure as the system's error message.
bool run(const std::function<void()>& work)
{
    return runGuarded(work, [](const DbError& e) {
        if (e.isRefusal())
            say(e.text());
        else
            Messages::error(e.text());
    });
}

} // namespace

void frm收费通知单格式对应收费项目设置::setAddingItem(bool on)
{
    m_addingItem = on;
    m_newDepartmentButton->setText(on ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void frm收费通知单格式对应收费项目设置::setAddingFormat(bool on)
{
    m_addingFormat = on;
    m_addFormatButton->setText(on ? QStringLiteral("取消") : QStringLiteral("添加格式"));
}

QString frm收费通知单格式对应收费项目设置::flagOn()
{
    return markText(Mark::On);
}

QString frm收费通知单格式对应收费项目设置::flagOff()
{
    return markText(Mark::Off);
}

frm收费通知单格式对应收费项目设置::frm收费通知单格式对应收费项目设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费通知单格式对应收费项目设置"));
    setWindowTitle(QStringLiteral("收费通知单格式对应收费项目设置"));
    resize(860, 540);
    centreWhenFirstShown(this);

    // The type side.
    auto* label1 = new QLabel(QStringLiteral("收费通知单格式名称"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_formatName = namedLineEdit(this, QStringLiteral("Text1"));
    m_formatName->setReadOnly(true);
    m_formats = new QListWidget(this);
    m_formats->setObjectName(QStringLiteral("List1"));
    m_byDisplayName = new QCheckBox(QStringLiteral("按显示名设置"), this);
    m_byDisplayName->setObjectName(QStringLiteral("Check1"));
    m_addFormatButton = namedButton(this, QStringLiteral("添加格式"), QStringLiteral("Command1"));
    m_saveFormatButton = namedButton(this, QStringLiteral("保存格式"), QStringLiteral("Command2"));
    m_deleteFormatButton = namedButton(this, QStringLiteral("删除格式"), QStringLiteral("Command3"));
    departmentsButton = namedButton(this, QStringLiteral("使用部门设置"), QStringLiteral("Command7"));
    auto* typeSide = new QVBoxLayout;
    typeSide->addWidget(label1);
    typeSide->addWidget(m_formatName);
    typeSide->addWidget(m_formats, 1);
    typeSide->addWidget(m_byDisplayName);
    auto* typeButtons = new QGridLayout;
    typeButtons->addWidget(m_addFormatButton, 0, 0);
    typeButtons->addWidget(m_saveFormatButton, 0, 1);
    typeButtons->addWidget(m_deleteFormatButton, 1, 0);
    typeButtons->addWidget(departmentsButton, 1, 1);
    typeSide->addLayout(typeButtons);

    // The fee-item side.
    auto* label2 = new QLabel(QStringLiteral("对应项目"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_items = new Grid(this);
    m_items->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_items->setFixedCols(1);
    declareColumns(m_items, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                                 {QStringLiteral("项目"), 4800, Grid::AlignLeft},
                                 {QStringLiteral("显示明细"), 1100, Grid::AlignCenter}});
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_itemChooser = namedComboBox(m_items->viewport(), QStringLiteral("Combo1"));
    m_itemChooser->hide();
    m_saveItemButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command4"));
    m_deleteItemButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command5"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command6"));
    auto* itemSideBox = new QWidget(this);
    auto* itemSide = new QVBoxLayout(itemSideBox);
    itemSide->setContentsMargins(0, 0, 0, 0);
    itemSide->addWidget(label2);
    itemSide->addWidget(m_items, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch();
    for (QPushButton* b : {m_saveItemButton, m_deleteItemButton, closeButton}) itemButtons->addWidget(b);
    itemSide->addLayout(itemButtons);

    auto* main = new QHBoxLayout(this);
    main->addLayout(typeSide, 2);
    main->addWidget(itemSideBox, 5);

    // The using-department panel, over the fee-item side.
    m_departmentsPanel = new OverlayPanel(this, QStringLiteral("Picture1"), QStringLiteral("使用部门设置"), QStringLiteral("Command11_close"));
    m_departmentsPanel->setBounds([this, itemSideBox] { return itemSideBox->geometry(); });
    auto* label3 = new QLabel(QStringLiteral("使用部门"), m_departmentsPanel->body());
    label3->setObjectName(QStringLiteral("Label3"));
    m_departmentGrid = new Grid(m_departmentsPanel->body());
    m_departmentGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_departmentGrid->setFixedCols(1);
    declareColumns(m_departmentGrid, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                                 {QStringLiteral("部门编号"), 1200},
                                 {QStringLiteral("部门名称"), 2600},
                                 {QStringLiteral("设置日期"), 1400}});
    m_departmentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* label4 = new QLabel(QStringLiteral("部门"), m_departmentsPanel->body());
    label4->setObjectName(QStringLiteral("Label4"));
    m_department = new PickerBox(m_departmentsPanel->body(), QStringLiteral("Text2"), QStringLiteral("Command12"));
    m_department->setEditable(true); // picked from the tree or typed as code, blank, name
    auto* label5 = new QLabel(QStringLiteral("设置日期"), m_departmentsPanel->body());
    label5->setObjectName(QStringLiteral("Label5"));
    m_setDate = new DateBox(m_departmentsPanel->body(), QStringLiteral("Text3"), QStringLiteral("Text3_calendar"));
    m_newDepartmentButton = namedButton(m_departmentsPanel->body(), QStringLiteral("新增"), QStringLiteral("Command8"));
    saveDepartmentButton = namedButton(m_departmentsPanel->body(), QStringLiteral("保存"), QStringLiteral("Command9"));
    deleteDepartmentButton = namedButton(m_departmentsPanel->body(), QStringLiteral("删除"), QStringLiteral("Command10"));
    closeDepartmentsButton = namedButton(m_departmentsPanel->body(), QStringLiteral("关闭"), QStringLiteral("Command11"));
    auto* boxes = new QGridLayout;
    boxes->addWidget(label4, 0, 0);
    boxes->addWidget(m_department, 0, 1);
    boxes->addWidget(label5, 1, 0);
    boxes->addWidget(m_setDate, 1, 1);
    boxes->setColumnStretch(1, 1);
    auto* deptButtons = new QHBoxLayout;
    deptButtons->addStretch();
    for (QPushButton* b : {m_newDepartmentButton, saveDepartmentButton, deleteDepartmentButton, closeDepartmentsButton}) deptButtons->addWidget(b);
    m_departmentsPanel->bodyLayout()->addWidget(label3);
    m_departmentsPanel->bodyLayout()->addWidget(m_departmentGrid, 1);
    m_departmentsPanel->bodyLayout()->addLayout(boxes);
    m_departmentsPanel->bodyLayout()->addLayout(deptButtons);
    m_departmentTree = new QTreeWidget(m_departmentsPanel);
    m_departmentTree->setObjectName(QStringLiteral("TreeView2"));
    m_departmentTree->setHeaderHidden(true);
    m_departmentTree->hide();

    connect(m_byDisplayName, &QCheckBox::clicked, this, [this] { byDisplayNameClicked(); });
    connect(m_formats, &QListWidget::itemClicked, this, [this] { formatChosen(); });
    connect(m_addFormatButton, &QPushButton::clicked, this, [this] { addFormatClicked(); });
    connect(m_saveFormatButton, &QPushButton::clicked, this, [this] { saveFormatClicked(); });
    connect(m_deleteFormatButton, &QPushButton::clicked, this, [this] { deleteFormatClicked(); });
    connect(m_saveItemButton, &QPushButton::clicked, this, [this] { saveItemClicked(); });
    connect(m_deleteItemButton, &QPushButton::clicked, this, [this] { deleteItemClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(departmentsButton, &QPushButton::clicked, this, [this] { departmentsClicked(); });
    connect(m_newDepartmentButton, &QPushButton::clicked, this, [this] { newDepartmentClicked(); });
    connect(saveDepartmentButton, &QPushButton::clicked, this, [this] { saveDepartmentClicked(); });
    connect(deleteDepartmentButton, &QPushButton::clicked, this, [this] { deleteDepartmentClicked(); });
    connect(closeDepartmentsButton, &QPushButton::clicked, this, [this] { m_departmentsPanel->close(); });
    connect(m_department, &PickerBox::pickRequested, this, [this] { departmentTreeClicked(); });
    connect(m_departmentTree, &QTreeWidget::itemClicked, this, [this] { departmentNodeClicked(); });
    connect(m_items, &Grid::cellClickedAt, this, [this](int r, int c) { itemCellClicked(r, c); });
    connect(m_departmentGrid, &Grid::cellClickedAt, this, [this] { departmentRowClicked(); });
    connect(m_itemChooser, qOverload<int>(&QComboBox::activated), this, [this] { itemChosen(); });

    buildDepartmentTree();
    byDisplayNameClicked();
}

bool frm收费通知单格式对应收费项目设置::byDisplayName() const
{
    return m_byDisplayName->isChecked();
}

bool frm收费通知单格式对应收费项目设置::adding() const
{
    return m_addingFormat;
}

qint64 frm收费通知单格式对应收费项目设置::selectedTypeId() const
{
    const QListWidgetItem* it = m_formats->currentItem();
    return it && it->isSelected() ? it->data(Qt::UserRole).toLongLong() : 0;
}

void frm收费通知单格式对应收费项目设置::buildDepartmentTree()
{
    run([this] {
        QList<HierarchyRecord> records = departments::load(Db::shared());
        std::stable_sort(records.begin(), records.end(),
                         [](const HierarchyRecord& a, const HierarchyRecord& b) { return codeLengthLess(a.code, b.code); });
        m_departments = buildHierarchy(records);
    });
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    fillHierarchyTree(m_departmentTree, m_departments, icon, icon);
    if (m_departmentTree->topLevelItemCount() > 0) m_departmentTree->setCurrentItem(m_departmentTree->topLevelItem(0));
}

void frm收费通知单格式对应收费项目设置::clearItemSide()
{
    m_itemChooser->hide();
    m_saveFormatButton->setEnabled(false);
    m_deleteFormatButton->setEnabled(false);
    m_saveItemButton->setEnabled(false);
    m_deleteItemButton->setEnabled(false);
    m_items->clearBody();
    m_rows.clear();
    m_marker = 0;
}

void frm收费通知单格式对应收费项目设置::byDisplayNameClicked()
{
    const bool byName = byDisplayName();
    m_formats->clear();
    m_itemChooser->clear();
    run([&] {
        for (const noticetypes::Type& t : noticetypes::ofKind(Db::shared(), byName)) {
            auto* it = new QListWidgetItem(t.name, m_formats);
            it->setData(Qt::UserRole, t.id);
        }
        for (const noticetypes::Choice& c : noticetypes::feeItemChoices(Db::shared(), byName)) m_itemChooser->addItem(c.text, c.value);
    });
    m_formats->setCurrentRow(-1);
    m_formats->clearSelection();
    clearItemSide();
}

int frm收费通知单格式对应收费项目设置::chooserIndexOf(const QString& value) const
{
    for (int i = 0; i < m_itemChooser->count(); ++i)
        if (m_itemChooser->itemData(i).toString() == value) return i;
    return -1;
}

int frm收费通知单格式对应收费项目设置::chooserIndexOf(const Row& r) const
{
    // A row whose item matches no entry shows nothing and selects nothing.
    return r.text.isEmpty() ? -1 : chooserIndexOf(r.value);
}

void frm收费通知单格式对应收费项目设置::appendItemRow(const Row& r)
{
    m_rows << r;
    appendGridRow(m_items, r.id > 0 ? QVariant(r.id) : QVariant(), {QString::number(m_items->Rows()), r.text, markText(r.mark)});
}

void frm收费通知单格式对应收费项目设置::showItemRow(int row)
{
    const Row& r = m_rows.at(row - 1);
    m_items->setRowData(row, r.id > 0 ? QVariant(r.id) : QVariant());
    m_items->setTextMatrix(row, Item, r.text);
    m_items->setTextMatrix(row, Flag, markText(r.mark));
}

void frm收费通知单格式对应收费项目设置::addEntryRow()
{
    appendItemRow(Row{});
}

void frm收费通知单格式对应收费项目设置::setMarker(int row)
{
    if (m_marker > 0 && m_marker < m_items->Rows()) m_items->setTextMatrix(m_marker, No, QString::number(m_marker));
    m_marker = row;
    if (row > 0) m_items->setTextMatrix(row, No, QStringLiteral(">"));
}

void frm收费通知单格式对应收费项目设置::placeChooser(int row)
{
    m_items->setRow(row);
    m_items->setCol(Item);
    m_items->scrollTo(m_items->model()->index(row, Item));
    m_itemChooser->setGeometry(m_items->visualRect(m_items->model()->index(row, Item)));
    m_itemChooser->show();
    m_itemChooser->raise();
}

void frm收费通知单格式对应收费项目设置::formatChosen()
{
    m_byDisplayName->setEnabled(true);
    m_departmentsPanel->close();
    m_departmentGrid->clearBody();
    m_using.clear();
    QListWidgetItem* it = m_formats->currentItem();
    if (!it || !it->isSelected()) return;
    const QString name = it->text();
    m_items->clearBody();
    m_rows.clear();
    m_marker = 0;
    run([&] {
        for (const noticetypes::Item& i : noticetypes::items(Db::shared(), name)) {
            const int c = chooserIndexOf(i.value);
            appendItemRow(Row{i.id, i.value, c >= 0 ? m_itemChooser->itemText(c) : QString(), i.detail ? Mark::On : Mark::Off});
        }
    });
    addEntryRow();
    setMarker(m_items->Rows() - 1);
    m_itemChooser->setCurrentIndex(-1);
    placeChooser(m_items->Rows() - 1);
    m_items->setEnabled(true);
    m_saveItemButton->setEnabled(true);
    m_deleteItemButton->setEnabled(false);
    m_formatName->setText(name);
    m_formatName->setReadOnly(true);
    m_saveFormatButton->setEnabled(false);
    m_deleteFormatButton->setEnabled(true);
    setAddingFormat(false);
}

void frm收费通知单格式对应收费项目设置::addFormatClicked()
{
    if (!adding()) {
        setAddingFormat(true);
        m_byDisplayName->setEnabled(false);
        m_formatName->clear();
        m_formatName->setReadOnly(false);
        m_formatName->setFocus();
        clearItemSide();
        m_saveFormatButton->setEnabled(true);
        m_items->setEnabled(false);
        return;
    }
    formatChosen();
    if (!selectedTypeId()) {
        // No type to show: the add state ends, the name box as it was left.
        setAddingFormat(false);
        m_saveFormatButton->setEnabled(false);
    }
}

void frm收费通知单格式对应收费项目设置::saveFormatClicked()
{
    const QString name = m_formatName->text();
    qint64 id = 0;
    if (!run([&] { id = noticetypes::add(Db::shared(), name, byDisplayName()); })) return;
    auto* it = new QListWidgetItem(name, m_formats);
    it->setData(Qt::UserRole, id);
    m_formats->setCurrentItem(it);
    it->setSelected(true);
    formatChosen();
}

void frm收费通知单格式对应收费项目设置::deleteFormatClicked()
{
    const qint64 id = selectedTypeId();
    if (!id) return;
    const QString name = m_formatName->text();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("格式？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!run([&] { noticetypes::remove(Db::shared(), id); })) return;
    delete m_formats->takeItem(m_formats->currentRow());
    m_deleteFormatButton->setEnabled(false);
    m_formats->setCurrentRow(-1);
    m_formats->clearSelection();
    if (m_formats->count() > 0) {
        formatChosen();
        clearItemSide();
        return;
    }
    setAddingFormat(false);
    addFormatClicked();
    m_formatName->setText(name);
}

void frm收费通知单格式对应收费项目设置::itemCellClicked(int row, int col)
{
    m_saveItemButton->setEnabled(false);
    m_deleteItemButton->setEnabled(false);
    if (m_items->Rows() <= 1 || row < 1 || row > m_rows.size()) return;
    Row& r = m_rows[row - 1];
    const bool stored = r.id > 0;
    if (col == Item) {
        setMarker(row);
        m_itemChooser->setCurrentIndex(-1);
        if (stored) {
            m_itemChooser->setCurrentIndex(chooserIndexOf(r));
            m_deleteItemButton->setEnabled(true);
        }
        m_saveItemButton->setEnabled(true);
        placeChooser(row);
        return;
    }
    if (col == Flag) {
        m_items->setRow(row);
        m_itemChooser->setCurrentIndex(chooserIndexOf(r));
        m_itemChooser->hide();
        r.mark = toggled(r.mark);
        showItemRow(row);
        m_saveItemButton->setEnabled(true);
        m_deleteItemButton->setEnabled(stored);
    }
}

void frm收费通知单格式对应收费项目设置::itemChosen()
{
    const int row = m_items->Row();
    if (m_itemChooser->currentIndex() < 0 || row < 1 || row > m_rows.size()) return;
    Row& r = m_rows[row - 1];
    r.value = m_itemChooser->currentData().toString();
    r.text = m_itemChooser->currentText();
    showItemRow(row);
}

void frm收费通知单格式对应收费项目设置::saveItemClicked()
{
    const int row = m_items->Row();
    if (row < 1 || row > m_rows.size() || !selectedTypeId()) return;
    const QString value = m_itemChooser->currentIndex() >= 0 ? m_itemChooser->currentData().toString() : QString();
    Row& r = m_rows[row - 1];
    const bool detail = detailOf(r.mark);
    qint64 stored = 0;
    if (!run([&] { stored = noticetypes::saveItem(Db::shared(), m_formatName->text(), r.id, value, detail); })) return;
    r.id = stored;
    r.value = value;
    r.text = m_itemChooser->currentText();
    showItemRow(row);
    if (m_rows.last().id > 0) addEntryRow();
    m_items->setRow(m_items->Rows() - 1);
    itemCellClicked(m_items->Rows() - 1, Item);
}

void frm收费通知单格式对应收费项目设置::renumber()
{
    for (int r = 1; r < m_items->Rows(); ++r)
        if (r != m_marker) m_items->setTextMatrix(r, No, QString::number(r));
}

void frm收费通知单格式对应收费项目设置::deleteItemClicked()
{
    const int row = m_items->Row();
    if (row < 1 || row > m_rows.size() || m_rows.at(row - 1).id <= 0) return;
    const Row r = m_rows.at(row - 1);
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + r.text + QStringLiteral("项目？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!run([&] { noticetypes::removeItem(Db::shared(), r.id); })) return;
    m_items->RemoveItem(row);
    m_rows.removeAt(row - 1);
    m_marker = 0;
    renumber();
    const int at = qMin(row, m_items->Rows() - 1);
    m_items->setRow(at);
    itemCellClicked(at, Item);
}

// ---- using departments ----

void frm收费通知单格式对应收费项目设置::departmentsClicked()
{
    if (!selectedTypeId()) return;
    m_departmentsPanel->resize(m_items->parentWidget()->size());
    m_departmentsPanel->openAt(m_items->parentWidget()->pos());
    m_departmentsPanel->raise();
    setAddingItem(false);
    m_department->clear();
    m_setDate->setDate(QDate());
    listDepartments();
}

void frm收费通知单格式对应收费项目设置::listDepartments()
{
    m_departmentGrid->clearBody();
    m_using.clear();
    const qint64 type = selectedTypeId();
    run([&] {
        m_using = noticetypes::usingDepartments(Db::shared(), type);
        for (const noticetypes::Department& d : std::as_const(m_using))
            appendGridRow(m_departmentGrid, d.id,
                          {QString::number(m_departmentGrid->Rows()), d.code, d.name,
                           d.from.isValid() ? d.from.toString(DateBox::kDisplayFormat) : QString()});
    });
}

void frm收费通知单格式对应收费项目设置::newDepartmentClicked()
{
    if (!m_addingItem) {
        m_department->clear();
        m_setDate->setDate(QDate());
        setAddingItem(true);
    } else {
        setAddingItem(false);
    }
}

void frm收费通知单格式对应收费项目设置::departmentRowClicked()
{
    const int row = m_departmentGrid->Row();
    if (m_departmentGrid->Rows() <= 1 || row < 1 || row > m_using.size()) return;
    const noticetypes::Department& d = m_using.at(row - 1);
    m_department->setValue(d.code, d.code + QLatin1Char(' ') + d.name);
    m_setDate->setDate(d.from);
}

void frm收费通知单格式对应收费项目设置::saveDepartmentClicked()
{
    const qint64 type = selectedTypeId();
    if (!type) return;
    const QString text = m_department->text();
    if (text.isEmpty()) {
        say(QStringLiteral("请选择部门！"));
        return;
    }
    // The box holds the department as picked or typed: its code is the text before the first blank.
    const QString code = text.section(QLatin1Char(' '), 0, 0);
    if (!m_setDate->date().isValid()) {
        say(QStringLiteral("日期格式不正确，请核对！"));
        return;
    }
    if (m_addingItem) {
        if (!run([&] {
                noticetypes::addDepartment(Db::shared(), type, code, m_setDate->date(), Session::current().CurrentUserNo);
            }))
            return;
        setAddingItem(false);
    }
    listDepartments();
}

void frm收费通知单格式对应收费项目设置::deleteDepartmentClicked()
{
    const int row = m_departmentGrid->Row();
    if (!selectedTypeId() || m_departmentGrid->Rows() <= 1 || row < 1 || row > m_using.size()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除选中的部门吗？"), QStringLiteral("删除提醒"), MsgIcon::Information)) return;
    const qint64 id = m_using.at(row - 1).id;
    if (!run([&] { noticetypes::removeDepartment(Db::shared(), id); })) return;
    listDepartments();
}

void frm收费通知单格式对应收费项目设置::departmentTreeClicked()
{
    if (m_departmentTree->isVisible()) {
        m_departmentTree->hide();
        return;
    }
    const QRect g = m_departmentGrid->geometry();
    m_departmentTree->setGeometry(QRect(m_departmentGrid->mapTo(m_departmentsPanel, QPoint(0, 0)), g.size()));
    m_departmentTree->show();
    m_departmentTree->raise();
}

void frm收费通知单格式对应收费项目设置::departmentNodeClicked()
{
    QTreeWidgetItem* it = m_departmentTree->currentItem();
    if (!it) return;
    const QString key = it->data(0, Qt::UserRole).toString();
    m_department->setValue(key.mid(1), it->text(0));
    m_departmentTree->hide();
}
