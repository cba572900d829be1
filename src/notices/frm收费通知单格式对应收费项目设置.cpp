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
    Command8->setText(on ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void frm收费通知单格式对应收费项目设置::setAddingFormat(bool on)
{
    m_addingFormat = on;
    Command1->setText(on ? QStringLiteral("取消") : QStringLiteral("添加格式"));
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
    Text1 = namedLineEdit(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Check1 = new QCheckBox(QStringLiteral("按显示名设置"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = namedButton(this, QStringLiteral("添加格式"), QStringLiteral("Command1"));
    Command2 = namedButton(this, QStringLiteral("保存格式"), QStringLiteral("Command2"));
    Command3 = namedButton(this, QStringLiteral("删除格式"), QStringLiteral("Command3"));
    departmentsButton = namedButton(this, QStringLiteral("使用部门设置"), QStringLiteral("Command7"));
    auto* typeSide = new QVBoxLayout;
    typeSide->addWidget(label1);
    typeSide->addWidget(Text1);
    typeSide->addWidget(List1, 1);
    typeSide->addWidget(Check1);
    auto* typeButtons = new QGridLayout;
    typeButtons->addWidget(Command1, 0, 0);
    typeButtons->addWidget(Command2, 0, 1);
    typeButtons->addWidget(Command3, 1, 0);
    typeButtons->addWidget(departmentsButton, 1, 1);
    typeSide->addLayout(typeButtons);

    // The fee-item side.
    auto* label2 = new QLabel(QStringLiteral("对应项目"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFixedCols(1);
    declareColumns(MSFlexGrid1, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                                 {QStringLiteral("项目"), 4800, Grid::AlignLeft},
                                 {QStringLiteral("显示明细"), 1100, Grid::AlignCenter}});
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Combo1 = namedComboBox(MSFlexGrid1->viewport(), QStringLiteral("Combo1"));
    Combo1->hide();
    Command4 = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command4"));
    Command5 = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command5"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command6"));
    auto* itemSideBox = new QWidget(this);
    auto* itemSide = new QVBoxLayout(itemSideBox);
    itemSide->setContentsMargins(0, 0, 0, 0);
    itemSide->addWidget(label2);
    itemSide->addWidget(MSFlexGrid1, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch();
    for (QPushButton* b : {Command4, Command5, closeButton}) itemButtons->addWidget(b);
    itemSide->addLayout(itemButtons);

    auto* main = new QHBoxLayout(this);
    main->addLayout(typeSide, 2);
    main->addWidget(itemSideBox, 5);

    // The using-department panel, over the fee-item side.
    Picture1 = new OverlayPanel(this, QStringLiteral("Picture1"), QStringLiteral("使用部门设置"), QStringLiteral("Command11_close"));
    Picture1->setBounds([this, itemSideBox] { return itemSideBox->geometry(); });
    auto* label3 = new QLabel(QStringLiteral("使用部门"), Picture1->body());
    label3->setObjectName(QStringLiteral("Label3"));
    MSFlexGrid2 = new Grid(Picture1->body());
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setFixedCols(1);
    declareColumns(MSFlexGrid2, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                                 {QStringLiteral("部门编号"), 1200},
                                 {QStringLiteral("部门名称"), 2600},
                                 {QStringLiteral("设置日期"), 1400}});
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* label4 = new QLabel(QStringLiteral("部门"), Picture1->body());
    label4->setObjectName(QStringLiteral("Label4"));
    Text2 = new PickerBox(Picture1->body(), QStringLiteral("Text2"), QStringLiteral("Command12"));
    Text2->setEditable(true); // picked from the tree or typed as code, blank, name
    auto* label5 = new QLabel(QStringLiteral("设置日期"), Picture1->body());
    label5->setObjectName(QStringLiteral("Label5"));
    Text3 = new DateBox(Picture1->body(), QStringLiteral("Text3"), QStringLiteral("Text3_calendar"));
    Command8 = namedButton(Picture1->body(), QStringLiteral("新增"), QStringLiteral("Command8"));
    saveDepartmentButton = namedButton(Picture1->body(), QStringLiteral("保存"), QStringLiteral("Command9"));
    deleteDepartmentButton = namedButton(Picture1->body(), QStringLiteral("删除"), QStringLiteral("Command10"));
    closeDepartmentsButton = namedButton(Picture1->body(), QStringLiteral("关闭"), QStringLiteral("Command11"));
    auto* boxes = new QGridLayout;
    boxes->addWidget(label4, 0, 0);
    boxes->addWidget(Text2, 0, 1);
    boxes->addWidget(label5, 1, 0);
    boxes->addWidget(Text3, 1, 1);
    boxes->setColumnStretch(1, 1);
    auto* deptButtons = new QHBoxLayout;
    deptButtons->addStretch();
    for (QPushButton* b : {Command8, saveDepartmentButton, deleteDepartmentButton, closeDepartmentsButton}) deptButtons->addWidget(b);
    Picture1->bodyLayout()->addWidget(label3);
    Picture1->bodyLayout()->addWidget(MSFlexGrid2, 1);
    Picture1->bodyLayout()->addLayout(boxes);
    Picture1->bodyLayout()->addLayout(deptButtons);
    TreeView2 = new QTreeWidget(Picture1);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->hide();

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(departmentsButton, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(saveDepartmentButton, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(deleteDepartmentButton, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(closeDepartmentsButton, &QPushButton::clicked, this, [this] { Picture1->close(); });
    connect(Text2, &PickerBox::pickRequested, this, [this] { Command12_Click(); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this] { TreeView2_NodeClick(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this] { MSFlexGrid2_Click(); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });

    buildDepartmentTree();
    Check1_Click();
}

bool frm收费通知单格式对应收费项目设置::byDisplayName() const
{
    return Check1->isChecked();
}

bool frm收费通知单格式对应收费项目设置::adding() const
{
    return m_addingFormat;
}

qint64 frm收费通知单格式对应收费项目设置::selectedTypeId() const
{
    const QListWidgetItem* it = List1->currentItem();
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
    fillHierarchyTree(TreeView2, m_departments, icon, icon);
    if (TreeView2->topLevelItemCount() > 0) TreeView2->setCurrentItem(TreeView2->topLevelItem(0));
}

void frm收费通知单格式对应收费项目设置::clearItemSide()
{
    Combo1->hide();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    MSFlexGrid1->clearBody();
    m_rows.clear();
    m_marker = 0;
}

void frm收费通知单格式对应收费项目设置::Check1_Click()
{
    const bool byName = byDisplayName();
    List1->clear();
    Combo1->clear();
    run([&] {
        for (const noticetypes::Type& t : noticetypes::ofKind(Db::shared(), byName)) {
            auto* it = new QListWidgetItem(t.name, List1);
            it->setData(Qt::UserRole, t.id);
        }
        for (const noticetypes::Choice& c : noticetypes::feeItemChoices(Db::shared(), byName)) Combo1->addItem(c.text, c.value);
    });
    List1->setCurrentRow(-1);
    List1->clearSelection();
    clearItemSide();
}

int frm收费通知单格式对应收费项目设置::chooserIndexOf(const QString& value) const
{
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemData(i).toString() == value) return i;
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
    appendGridRow(MSFlexGrid1, r.id > 0 ? QVariant(r.id) : QVariant(), {QString::number(MSFlexGrid1->Rows()), r.text, markText(r.mark)});
}

void frm收费通知单格式对应收费项目设置::showItemRow(int row)
{
    const Row& r = m_rows.at(row - 1);
    MSFlexGrid1->setRowData(row, r.id > 0 ? QVariant(r.id) : QVariant());
    MSFlexGrid1->setTextMatrix(row, Item, r.text);
    MSFlexGrid1->setTextMatrix(row, Flag, markText(r.mark));
}

void frm收费通知单格式对应收费项目设置::addEntryRow()
{
    appendItemRow(Row{});
}

void frm收费通知单格式对应收费项目设置::setMarker(int row)
{
    if (m_marker > 0 && m_marker < MSFlexGrid1->Rows()) MSFlexGrid1->setTextMatrix(m_marker, No, QString::number(m_marker));
    m_marker = row;
    if (row > 0) MSFlexGrid1->setTextMatrix(row, No, QStringLiteral(">"));
}

void frm收费通知单格式对应收费项目设置::placeChooser(int row)
{
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(Item);
    MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(row, Item));
    Combo1->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, Item)));
    Combo1->show();
    Combo1->raise();
}

void frm收费通知单格式对应收费项目设置::List1_Click()
{
    Check1->setEnabled(true);
    Picture1->close();
    MSFlexGrid2->clearBody();
    m_using.clear();
    QListWidgetItem* it = List1->currentItem();
    if (!it || !it->isSelected()) return;
    const QString name = it->text();
    MSFlexGrid1->clearBody();
    m_rows.clear();
    m_marker = 0;
    run([&] {
        for (const noticetypes::Item& i : noticetypes::items(Db::shared(), name)) {
            const int c = chooserIndexOf(i.value);
            appendItemRow(Row{i.id, i.value, c >= 0 ? Combo1->itemText(c) : QString(), i.detail ? Mark::On : Mark::Off});
        }
    });
    addEntryRow();
    setMarker(MSFlexGrid1->Rows() - 1);
    Combo1->setCurrentIndex(-1);
    placeChooser(MSFlexGrid1->Rows() - 1);
    MSFlexGrid1->setEnabled(true);
    Command4->setEnabled(true);
    Command5->setEnabled(false);
    Text1->setText(name);
    Text1->setReadOnly(true);
    Command2->setEnabled(false);
    Command3->setEnabled(true);
    setAddingFormat(false);
}

void frm收费通知单格式对应收费项目设置::Command1_Click()
{
    if (!adding()) {
        setAddingFormat(true);
        Check1->setEnabled(false);
        Text1->clear();
        Text1->setReadOnly(false);
        Text1->setFocus();
        clearItemSide();
        Command2->setEnabled(true);
        MSFlexGrid1->setEnabled(false);
        return;
    }
    List1_Click();
    if (!selectedTypeId()) {
        // No type to show: the add state ends, the name box as it was left.
        setAddingFormat(false);
        Command2->setEnabled(false);
    }
}

void frm收费通知单格式对应收费项目设置::Command2_Click()
{
    const QString name = Text1->text();
    qint64 id = 0;
    if (!run([&] { id = noticetypes::add(Db::shared(), name, byDisplayName()); })) return;
    auto* it = new QListWidgetItem(name, List1);
    it->setData(Qt::UserRole, id);
    List1->setCurrentItem(it);
    it->setSelected(true);
    List1_Click();
}

void frm收费通知单格式对应收费项目设置::Command3_Click()
{
    const qint64 id = selectedTypeId();
    if (!id) return;
    const QString name = Text1->text();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("格式？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!run([&] { noticetypes::remove(Db::shared(), id); })) return;
    delete List1->takeItem(List1->currentRow());
    Command3->setEnabled(false);
    List1->setCurrentRow(-1);
    List1->clearSelection();
    if (List1->count() > 0) {
        List1_Click();
        clearItemSide();
        return;
    }
    setAddingFormat(false);
    Command1_Click();
    Text1->setText(name);
}

void frm收费通知单格式对应收费项目设置::MSFlexGrid1_Click(int row, int col)
{
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    if (MSFlexGrid1->Rows() <= 1 || row < 1 || row > m_rows.size()) return;
    Row& r = m_rows[row - 1];
    const bool stored = r.id > 0;
    if (col == Item) {
        setMarker(row);
        Combo1->setCurrentIndex(-1);
        if (stored) {
            Combo1->setCurrentIndex(chooserIndexOf(r));
            Command5->setEnabled(true);
        }
        Command4->setEnabled(true);
        placeChooser(row);
        return;
    }
    if (col == Flag) {
        MSFlexGrid1->setRow(row);
        Combo1->setCurrentIndex(chooserIndexOf(r));
        Combo1->hide();
        r.mark = toggled(r.mark);
        showItemRow(row);
        Command4->setEnabled(true);
        Command5->setEnabled(stored);
    }
}

void frm收费通知单格式对应收费项目设置::Combo1_Click()
{
    const int row = MSFlexGrid1->Row();
    if (Combo1->currentIndex() < 0 || row < 1 || row > m_rows.size()) return;
    Row& r = m_rows[row - 1];
    r.value = Combo1->currentData().toString();
    r.text = Combo1->currentText();
    showItemRow(row);
}

void frm收费通知单格式对应收费项目设置::Command4_Click()
{
    const int row = MSFlexGrid1->Row();
    if (row < 1 || row > m_rows.size() || !selectedTypeId()) return;
    const QString value = Combo1->currentIndex() >= 0 ? Combo1->currentData().toString() : QString();
    Row& r = m_rows[row - 1];
    const bool detail = detailOf(r.mark);
    qint64 stored = 0;
    if (!run([&] { stored = noticetypes::saveItem(Db::shared(), Text1->text(), r.id, value, detail); })) return;
    r.id = stored;
    r.value = value;
    r.text = Combo1->currentText();
    showItemRow(row);
    if (m_rows.last().id > 0) addEntryRow();
    MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    MSFlexGrid1_Click(MSFlexGrid1->Rows() - 1, Item);
}

void frm收费通知单格式对应收费项目设置::renumber()
{
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (r != m_marker) MSFlexGrid1->setTextMatrix(r, No, QString::number(r));
}

void frm收费通知单格式对应收费项目设置::Command5_Click()
{
    const int row = MSFlexGrid1->Row();
    if (row < 1 || row > m_rows.size() || m_rows.at(row - 1).id <= 0) return;
    const Row r = m_rows.at(row - 1);
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + r.text + QStringLiteral("项目？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!run([&] { noticetypes::removeItem(Db::shared(), r.id); })) return;
    MSFlexGrid1->RemoveItem(row);
    m_rows.removeAt(row - 1);
    m_marker = 0;
    renumber();
    const int at = qMin(row, MSFlexGrid1->Rows() - 1);
    MSFlexGrid1->setRow(at);
    MSFlexGrid1_Click(at, Item);
}

// ---- using departments ----

void frm收费通知单格式对应收费项目设置::Command7_Click()
{
    if (!selectedTypeId()) return;
    Picture1->resize(MSFlexGrid1->parentWidget()->size());
    Picture1->openAt(MSFlexGrid1->parentWidget()->pos());
    Picture1->raise();
    setAddingItem(false);
    Text2->clear();
    Text3->setDate(QDate());
    listDepartments();
}

void frm收费通知单格式对应收费项目设置::listDepartments()
{
    MSFlexGrid2->clearBody();
    m_using.clear();
    const qint64 type = selectedTypeId();
    run([&] {
        m_using = noticetypes::usingDepartments(Db::shared(), type);
        for (const noticetypes::Department& d : std::as_const(m_using))
            appendGridRow(MSFlexGrid2, d.id,
                          {QString::number(MSFlexGrid2->Rows()), d.code, d.name,
                           d.from.isValid() ? d.from.toString(DateBox::kDisplayFormat) : QString()});
    });
}

void frm收费通知单格式对应收费项目设置::Command8_Click()
{
    if (!m_addingItem) {
        Text2->clear();
        Text3->setDate(QDate());
        setAddingItem(true);
    } else {
        setAddingItem(false);
    }
}

void frm收费通知单格式对应收费项目设置::MSFlexGrid2_Click()
{
    const int row = MSFlexGrid2->Row();
    if (MSFlexGrid2->Rows() <= 1 || row < 1 || row > m_using.size()) return;
    const noticetypes::Department& d = m_using.at(row - 1);
    Text2->setValue(d.code, d.code + QLatin1Char(' ') + d.name);
    Text3->setDate(d.from);
}

void frm收费通知单格式对应收费项目设置::Command9_Click()
{
    const qint64 type = selectedTypeId();
    if (!type) return;
    const QString text = Text2->text();
    if (text.isEmpty()) {
        say(QStringLiteral("请选择部门！"));
        return;
    }
    // The box holds the department as picked or typed: its code is the text before the first blank.
    const QString code = text.section(QLatin1Char(' '), 0, 0);
    if (!Text3->date().isValid()) {
        say(QStringLiteral("日期格式不正确，请核对！"));
        return;
    }
    if (m_addingItem) {
        if (!run([&] {
                noticetypes::addDepartment(Db::shared(), type, code, Text3->date(), Session::current().CurrentUserNo);
            }))
            return;
        setAddingItem(false);
    }
    listDepartments();
}

void frm收费通知单格式对应收费项目设置::Command10_Click()
{
    const int row = MSFlexGrid2->Row();
    if (!selectedTypeId() || MSFlexGrid2->Rows() <= 1 || row < 1 || row > m_using.size()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除选中的部门吗？"), QStringLiteral("删除提醒"), MsgIcon::Information)) return;
    const qint64 id = m_using.at(row - 1).id;
    if (!run([&] { noticetypes::removeDepartment(Db::shared(), id); })) return;
    listDepartments();
}

void frm收费通知单格式对应收费项目设置::Command12_Click()
{
    if (TreeView2->isVisible()) {
        TreeView2->hide();
        return;
    }
    const QRect g = MSFlexGrid2->geometry();
    TreeView2->setGeometry(QRect(MSFlexGrid2->mapTo(Picture1, QPoint(0, 0)), g.size()));
    TreeView2->show();
    TreeView2->raise();
}

void frm收费通知单格式对应收费项目设置::TreeView2_NodeClick()
{
    QTreeWidgetItem* it = TreeView2->currentItem();
    if (!it) return;
    const QString key = it->data(0, Qt::UserRole).toString();
    Text2->setValue(key.mid(1), it->text(0));
    TreeView2->hide();
}
