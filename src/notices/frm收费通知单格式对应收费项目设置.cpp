#include "notices/frm收费通知单格式对应收费项目设置.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "notices/noticetypes.h"
#include "notices/noticetypesguard.h"
#include "notices/usingdepartments.h"

using namespace noticetypes::itemgrid;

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

    departments = new UsingDepartmentsPanel(this, itemSideBox);
    departments->chosenType = [this] { return selectedTypeId(); };

    connect(m_byDisplayName, &QCheckBox::clicked, this, [this] { byDisplayNameClicked(); });
    connect(m_formats, &QListWidget::itemClicked, this, [this] { formatChosen(); });
    connect(m_addFormatButton, &QPushButton::clicked, this, [this] { addFormatClicked(); });
    connect(m_saveFormatButton, &QPushButton::clicked, this, [this] { saveFormatClicked(); });
    connect(m_deleteFormatButton, &QPushButton::clicked, this, [this] { deleteFormatClicked(); });
    connect(m_saveItemButton, &QPushButton::clicked, this, [this] { saveItemClicked(); });
    connect(m_deleteItemButton, &QPushButton::clicked, this, [this] { deleteItemClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(departmentsButton, &QPushButton::clicked, this, [this] { departments->openForChosenType(); });
    connect(m_items, &Grid::cellClickedAt, this, [this](int r, int c) { itemCellClicked(r, c); });
    connect(m_itemChooser, qOverload<int>(&QComboBox::activated), this, [this] { itemChosen(); });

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
    noticetypes::run([&] {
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
    departments->closeAndForget();
    QListWidgetItem* it = m_formats->currentItem();
    if (!it || !it->isSelected()) return;
    const QString name = it->text();
    m_items->clearBody();
    m_rows.clear();
    m_marker = 0;
    noticetypes::run([&] {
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
    if (!noticetypes::run([&] { id = noticetypes::add(Db::shared(), name, byDisplayName()); })) return;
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
    if (!noticetypes::run([&] { noticetypes::remove(Db::shared(), id); })) return;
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
    if (!noticetypes::run([&] { stored = noticetypes::saveItem(Db::shared(), m_formatName->text(), r.id, value, detail); })) return;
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
    if (!noticetypes::run([&] { noticetypes::removeItem(Db::shared(), r.id); })) return;
    m_items->RemoveItem(row);
    m_rows.removeAt(row - 1);
    m_marker = 0;
    renumber();
    const int at = qMin(row, m_items->Rows() - 1);
    m_items->setRow(at);
    itemCellClicked(at, Item);
}
