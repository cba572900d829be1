/*
 * Builds the conditions column and hands the operator's choices to the screen that owns it. The
 * constructor creates the widgets, connects them and then loads offices and fee items. Choosing an
 * office reads its buildings into m_range before officeChosen is called, so the screen can use
 * buildingRange() in that handler. The other callbacks pass on tree and button events, and the
 * screen fetches the ticked items and the month itself when it needs them.
 */
#include "notices/dunningconditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "notices/dunningdata.h"
#include "notices/dunningtree.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

DunningConditions::DunningConditions(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("dunningConditions"));
    auto* left = new QVBoxLayout(this);
    left->setContentsMargins(0, 0, 0, 0);
    auto* officeRow = new QHBoxLayout;
    officeCaption = new QLabel(S("选择商场"), this);
    officeCaption->setObjectName(S("Label1"));
    officeChoice = namedComboBox(this, S("Combo1"));
    officeRow->addWidget(officeCaption);
    officeRow->addWidget(officeChoice, 1);
    left->addLayout(officeRow);
    itemFrame = new QGroupBox(S("选择收费项目"), this);
    itemFrame->setObjectName(S("Frame2"));
    auto* f2 = new QVBoxLayout(itemFrame);
    allItems = new QCheckBox(S("全选"), itemFrame);
    allItems->setObjectName(S("Check2"));
    f2->addWidget(allItems);
    itemTree = new QTreeWidget(itemFrame);
    itemTree->setObjectName(S("TreeView3"));
    itemTree->setHeaderHidden(true);
    f2->addWidget(itemTree, 1);
    monthPanel = new QWidget(itemFrame);
    monthPanel->setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(monthPanel);
    p1->setContentsMargins(0, 0, 0, 0);
    m_formatRow = new QVBoxLayout;
    p1->addLayout(m_formatRow);
    monthCaption = new QLabel(S("费用应收截止年月"), monthPanel);
    monthCaption->setObjectName(S("Label2"));
    p1->addWidget(monthCaption);
    auto* monthRow = new QHBoxLayout;
    monthPicker = new DateBox(monthPanel, S("DTPicker1"));
    monthPicker->setObjectName(S("monthPicker"));
    monthPicker->setDisplayFormat(S("yyyy-MM"));
    monthPicker->setPickOnly(true);
    monthPicker->setAlwaysDated(true);
    // Picker and text both start at the current month but are not linked afterwards: typing does
    // not move the picker, and the picker reaches the text only through takePickerMonth().
    monthPicker->setDate(QDate::currentDate());
    monthBox = namedLineEdit(monthPanel, S("Text1"));
    monthBox->setMaxLength(6);
    // Digits and Backspace only; other keys never reach the text.
    monthBox->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), monthBox));
    monthBox->setText(QDate::currentDate().toString(S("yyyyMM")));
    monthRow->addWidget(monthPicker, 1);
    monthRow->addWidget(monthBox, 1);
    p1->addLayout(monthRow);
    refreshButton = namedButton(monthPanel, S("刷新合同列表"), S("Command2"));
    p1->addWidget(refreshButton);
    f2->addWidget(monthPanel);
    left->addWidget(itemFrame, 1);
    setFixedWidth(250);

    // activated comes from the operator's choice only, not from setCurrentIndex, so filling or
    // resetting the list does not read buildings.
    connect(officeChoice, qOverload<int>(&QComboBox::activated), this, [this] { comboOfficeChosen(); });
    connect(allItems, &QCheckBox::clicked, this, [this](bool on) {
        // Each tick changed here is reported through itemChanged too, so the screen's handler runs
        // during this loop, possibly many times for one click.
        for (QTreeWidgetItem* n : notices::dunningtree::nodesOf(itemTree)) n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    connect(itemTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        if (itemClicked) itemClicked(n);
    });
    // Qt sends itemChanged for other changes of a node's data as well as for ticks, and also for
    // changes made by code, so a handler that alters nodes can be called again from within itself.
    connect(itemTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n) {
        if (itemChanged) itemChanged(n);
    });
    connect(refreshButton, &QPushButton::clicked, this, [this] {
        if (refreshClicked) refreshClicked();
    });

    // Loading comes last, when the widgets exist. The callbacks are still empty at this point, so
    // the screen hears nothing of the initial filling.
    loadOffices();
    loadFeeItems();
}

void DunningConditions::loadOffices()
{
    officeChoice->clear();
    runGuarded([&] {
        for (const reference::OfficeChoice& o : reference::userOffices(Db::shared(), Session::current())) officeChoice->addItem(o.text(), o.code);
    });
    // A combo box selects its first entry when filled; this undoes it, so that no office counts as
    // chosen until the operator picks one.
    officeChoice->setCurrentIndex(-1);
}

void DunningConditions::loadFeeItems()
{
    itemTree->clear();
    QList<notices::dunning::TreeFeeItem> items;
    runGuarded([&] { items = notices::dunning::feeItemTree(Db::shared()); });
    // A category node wherever the category changes, each item under its own category;
    // an item without a category has no node to go under and is left out.
    QTreeWidgetItem* category = nullptr;
    for (const notices::dunning::TreeFeeItem& i : items) {
        if (i.category.trimmed().isEmpty()) continue;
        // Only the latest category node is compared, which works because feeItemTree() sorts by
        // category; unsorted items would give the same category several nodes. The key prefix
        // tells the levels apart: "L" for a category, "X" for a fee item, which tickedItems()
        // relies on.
        if (!category || notices::dunningtree::keyOf(category) != S("L") + i.category) {
            category = notices::dunningtree::node(S("L") + i.category, i.category, true);
            itemTree->addTopLevelItem(category);
        }
        category->addChild(notices::dunningtree::node(S("X") + i.code, i.name, true));
    }
    if (itemTree->topLevelItemCount() > 0) itemTree->setCurrentItem(itemTree->topLevelItem(0));
}

QString DunningConditions::officeCode() const
{
    // Each office entry keeps its code as item data.
    return officeChoice->currentIndex() < 0 ? QString() : officeChoice->currentData().toString();
}

bool DunningConditions::chooseOffice(const QString& code)
{
    const int i = officeChoice->findData(code);
    if (i < 0) return false;
    officeChoice->setCurrentIndex(i);
    // setCurrentIndex does not send activated, so the step a click would trigger is called
    // directly.
    comboOfficeChosen();
    return true;
}

void DunningConditions::comboOfficeChosen()
{
    if (officeChoice->currentIndex() < 0) return;
    // Emptied before the read, so that if the read throws, the buildings of the previous office do
    // not stay behind under the new one.
    m_range.clear();
    runGuarded([&] { m_range = property::buildingrange::buildingIds(Db::shared(), Session::current().CurrentUserNo, officeCode()); });
    if (officeChosen) officeChosen();
}

// Without a chosen office the month is not looked at, so true does not by itself mean that the
// month text is valid.
bool DunningConditions::Check()
{
    if (officeCode().isEmpty()) return true;
    const QString refusal = notices::dunning::monthTextRefusal(monthBox->text());
    if (refusal.isEmpty()) return true;
    Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
    monthBox->setFocus();
    return false;
}

void DunningConditions::takePickerMonth()
{
    // Replaces whatever was typed, so a typed month counts only if it is read before this call or
    // entered after it.
    monthBox->setText(monthPicker->date().toString(S("yyyyMM")));
}

QStringList DunningConditions::tickedItems() const
{
    QStringList out;
    for (QTreeWidgetItem* n : notices::dunningtree::nodesOf(itemTree)) {
        // Category nodes can be ticked too but carry no item code, so they are skipped. For items
        // the prefix is cut off: "X12" gives "12".
        const QString key = notices::dunningtree::keyOf(n);
        if (key.startsWith(QLatin1Char('X')) && n->checkState(0) == Qt::Checked) out << key.mid(1);
    }
    return out;
}

QString DunningConditions::month() const
{
    // This is the raw text, which may be empty or shorter than six digits; Check() is where its
    // form is tested.
    return monthBox->text();
}

void DunningConditions::highlightItem(QTreeWidgetItem* n)
{
    notices::dunningtree::highlight(itemTree, n);
}

void DunningConditions::focusItems()
{
    itemTree->setFocus();
}
