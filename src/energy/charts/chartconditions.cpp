/*
 * Builds the condition panel of the energy chart screens and reports what the user has set there.
 * The constructor makes just the parts its chart kind needs and leaves the other part pointers
 * null, so a query about a part may be called only on a screen that has it. fillLists() comes once
 * after construction, as it appends the years, months and kinds; from then on a chosen kind or
 * office refills the lists that depend on it. Rows carry codes, levels and years as item data, and
 * the queries read those back instead of the shown texts.
 */
#include "energy/charts/chartconditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/charts/chartdata.h"
#include "energy/meterkinds.h"
#include "energy/screenkit.h"
#include "reference/reference_data.h"

using namespace charts;

namespace {

// Item data beside the shown texts: an office's name next to its code (Combo2), an
// attribute's code next to its household flag (List1).
constexpr int kOfficeNameRole = Qt::UserRole + 1;
// The same number as the office role without a clash, since the two are used on items of different
// widgets.
constexpr int kAttributeCodeRole = Qt::UserRole + 1;
// Turns a measure in twips into whole pixels and drops any fraction: at 15 twips to the pixel,
// 1095 gives 73 and 2640 gives 176.
int conditionsPx(int twips)
{
    return twips / Grid::kTwipsPerPixel;
}

// A list that cannot be read: the database's error number and description.
void listFailure(const DbError& e)
{
    Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description(), MsgIcon::Information);
}

QLabel* panelLabel(QWidget* parent, const QString& text, int x, int y, int w = 70)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(S("color: rgb(0,0,192); background: transparent;"));
    l->setGeometry(x, y, w, 24);
    return l;
}

QList<QListWidgetItem*> tickedItems(QListWidget* list)
{
    QList<QListWidgetItem*> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i);
    return out;
}

// Gives every row the state the box has just taken. With no rows there is nothing to tick, so the
// box itself goes back to unticked. The callers connect it to clicked, which a setChecked() from
// code does not emit, so it runs for the user's clicks only.
void tickAll(QListWidget* list, QCheckBox* box)
{
    if (list->count() == 0) {
        QSignalBlocker block(box);
        box->setChecked(false);
        return;
    }
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(box->isChecked() ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// ---- the pie's meter tree ------------------------------------------------------

MeterTickTree::MeterTickTree(QWidget* panel) : QGroupBox(S("请勾选表具"), panel)
{
    setObjectName(S("Frame1"));
    setGeometry(conditionsPx(45), conditionsPx(1635), conditionsPx(3870), conditionsPx(4935));
    tree = new QTreeWidget(this);
    tree->setObjectName(S("TreeView1"));
    tree->setHeaderHidden(true);
    tree->setGeometry(8, 22, width() - 16, height() - 56);
    // The box gets its place in fitHeight(), not here, because it sits at the foot of a frame
    // whose height follows the screen.
    lossBox = new QCheckBox(S("含负载损耗"), this);
    lossBox->setObjectName(S("Check1"));
    // The root stands for the kind and not for a meter, so a tick on it is taken back at once.
    // Taking it back changes the item again, and m_updating stops that second signal from entering
    // the handler anew.
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_updating || item != rootItem() || item->checkState(0) == Qt::Unchecked) return;
        m_updating = true;
        item->setCheckState(0, Qt::Unchecked);
        m_updating = false;
    });
}

QTreeWidgetItem* MeterTickTree::rootItem() const
{
    return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

void MeterTickTree::clear()
{
    tree->clear();
}

void MeterTickTree::listMeters(const QString& officeCode, const QString& kind)
{
    // Held until the tree is complete, because setting up each item emits itemChanged; the handler
    // then returns at its first test.
    m_updating = true;
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {kind});
    root->setData(0, Qt::UserRole, S("Root"));
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    root->setCheckState(0, Qt::Unchecked);
    root->setIcon(0, energy::nodeIcon(1, true));
    // Finds a node's parent by key while the tree grows. Top meters hang under the kind by naming
    // "Root" as their parent key, so that text must match the one meterTree() gives.
    QHash<QString, QTreeWidgetItem*> items{{S("Root"), root}};
    // A failing read leaves the root alone, as the tree reports nothing.
    QList<MeterNode> nodes;
    try {
        nodes = meterTree(Db::shared(), officeCode, kind);
    } catch (const DbError&) {
        nodes.clear();
    }
    for (const MeterNode& n : nodes) {
        QTreeWidgetItem* parent = items.value(n.parentKey);
        // A node whose parent has not been added yet is left out, and so are the nodes below it;
        // meterTree() therefore has to list parents before their children.
        if (!parent) continue;
        auto* item = new QTreeWidgetItem(parent, {n.text});
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, n.level);
        item->setData(0, Qt::UserRole + 2, n.meter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setIcon(0, energy::nodeIcon(n.image, n.image == 2));
        items.insert(n.key, item);
    }
    tree->expandAll();
    m_updating = false;
}

// Walks the tree from top to bottom with a stack instead of recursion, starting at the root's
// children so that the kind itself is never counted. Children are pushed last to first, which
// makes them come off in the order shown. A ticked meter says nothing about those below it: each
// node counts by its own tick.
MeterTickTree::Ticked MeterTickTree::ticked() const
{
    Ticked out;
    int level = -1;
    QList<QTreeWidgetItem*> stack;
    if (QTreeWidgetItem* root = rootItem())
        for (int i = root->childCount() - 1; i >= 0; --i) stack << root->child(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem* item = stack.takeLast();
        if (item->checkState(0) == Qt::Checked) {
            const int l = item->data(0, Qt::UserRole + 1).toInt();
            // The first ticked meter sets the level to compare with, -1 meaning none so far. Ticks
            // at levels 1, 1 and 2 return all three meters with mixedLevels set; it is left to the
            // caller what to do about that.
            if (level < 0) level = l;
            else if (l != level) out.mixedLevels = true;
            out.meters << item->data(0, Qt::UserRole + 2).toString();
        }
        for (int i = item->childCount() - 1; i >= 0; --i) stack << item->child(i);
    }
    return out;
}

bool MeterTickTree::withLoadLoss() const
{
    return lossBox->isChecked();
}

void MeterTickTree::fitHeight(int height)
{
    // The tree takes the height less 56 pixels for the frame's title and the box, so at 60 only 4
    // would be left; such a height is ignored and the former layout stays.
    if (height <= 60) return;
    resize(width(), height);
    tree->resize(tree->width(), height - 56);
    // The box starts 30 pixels above the foot and is 22 high, which leaves a margin of 8.
    lossBox->setGeometry(8, height - 30, 120, 22);
}

// ---- attributes, levels and earlier years ---------------------------------------

AttributeChoice::AttributeChoice(QWidget* panel, bool yearScreen) : QGroupBox(S("表具属性选择"), panel)
{
    setObjectName(S("Frame1"));
    // The year screen's frame is shorter because a third frame has to fit below. There it ends at
    // 1575 + 2385 = 3960 twips, before the levels at 4095; on the trend screen it ends at 1635 +
    // 3255 = 4890, before the levels at 4965. A change to one frame's height means moving the
    // next.
    setGeometry(conditionsPx(165), yearScreen ? conditionsPx(1575) : conditionsPx(1635), conditionsPx(3660), yearScreen ? conditionsPx(2385) : conditionsPx(3255));
    allBox = new QCheckBox(S("全选"), this);
    allBox->setObjectName(S("Check1"));
    allBox->setGeometry(8, 18, 80, 22);
    list = new QListWidget(this);
    list->setObjectName(S("List1"));
    list->setGeometry(8, 42, width() - 16, height() - 50);
    connect(allBox, &QCheckBox::clicked, this, [this] { tickAll(list, allBox); });
}

void AttributeChoice::listAttributes(const QString& kind)
{
    // Cleared before the read, so that a failed read cannot leave the attributes of the former
    // kind to be ticked under the new one.
    list->clear();
    runGuarded([&] {
        for (const AttributeItem& a : attributeItems(Db::shared(), kind)) {
            auto* item = new QListWidgetItem(a.text, list);
            item->setData(Qt::UserRole, a.household ? 1 : 0);
            item->setData(kAttributeCodeRole, a.code);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }, listFailure);
}

QStringList AttributeChoice::tickedCodes() const
{
    QStringList codes;
    for (QListWidgetItem* item : tickedItems(list)) codes << item->data(kAttributeCodeRole).toString();
    return codes;
}

// Unlike the attributes, the levels have no tick boxes: one level is charted at a time, and the
// list's current row is the choice.
LevelChoice::LevelChoice(QWidget* panel, bool yearScreen) : QGroupBox(S("表具层级选择"), panel)
{
    setObjectName(yearScreen ? S("Frame3") : S("Frame2"));
    setGeometry(conditionsPx(165), yearScreen ? conditionsPx(4095) : conditionsPx(4965), conditionsPx(3660), yearScreen ? conditionsPx(1440) : conditionsPx(1725));
    list = new QListWidget(this);
    list->setObjectName(yearScreen ? S("List3") : S("List2"));
    list->setGeometry(8, 20, width() - 16, height() - 28);
}

void LevelChoice::listLevels(const QString& kind, const QString& officeCode)
{
    list->clear();
    runGuarded([&] {
        for (int level : meterLevels(Db::shared(), kind, officeCode)) {
            auto* item = new QListWidgetItem(levelText(level), list);
            item->setData(Qt::UserRole, level);
        }
    }, listFailure);
    // Makes the first level the choice straight away, so the chart can be started without a click
    // in this list.
    if (list->count() > 0) list->setCurrentRow(0);
}

bool LevelChoice::isEmpty() const
{
    return list->count() == 0;
}

// Needs at least one row: on an empty list item(0) is null, so isEmpty() has to be asked first.
int LevelChoice::chosenLevel() const
{
    return list->currentItem() ? list->currentItem()->data(Qt::UserRole).toInt() : list->item(0)->data(Qt::UserRole).toInt();
}

EarlierYearChoice::EarlierYearChoice(QWidget* panel, QComboBox* yearBox) : QGroupBox(S("同比年度"), panel)
{
    setObjectName(S("Frame2"));
    setGeometry(conditionsPx(165), conditionsPx(5655), conditionsPx(3660), conditionsPx(2070));
    panelLabel(this, S("当年年度"), 8, conditionsPx(225))->setObjectName(S("Label1_6"));
    // The panel makes the box and keeps its pointer; from here on the frame is its parent, deletes
    // it, and is what its position is measured from.
    yearBox->setParent(this);
    yearBox->setGeometry(conditionsPx(1095), conditionsPx(225), conditionsPx(2310), 25);
    allBox = new QCheckBox(S("全选"), this);
    allBox->setObjectName(S("Check2"));
    allBox->setGeometry(8, 40, 80, 20);
    list = new QListWidget(this);
    list->setObjectName(S("List2"));
    list->setGeometry(8, 60, width() - 16, height() - 63);
    connect(allBox, &QCheckBox::clicked, this, [this] { tickAll(list, allBox); });
}

void EarlierYearChoice::listBefore(const QString& yearText)
{
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    // The test comes before the clearing because the year can be typed and each keystroke arrives
    // here: while "202" stands in the box the former list and its ticks stay, and "2024" then
    // replaces them.
    if (!ok || year < 1996 || year > 2079) return;
    list->clear();
    const QStringList years = earlierYears(year);
    for (int i = 0; i < years.size(); ++i) {
        auto* item = new QListWidgetItem(years[i], list);
        // The year is worked out from the row, so earlierYears() has to list the nearest year
        // first: for 2024, row 0 keeps 2023 and row 3 keeps 2020.
        item->setData(Qt::UserRole, QString::number(year - 1 - i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList EarlierYearChoice::tickedYears() const
{
    QStringList years;
    for (QListWidgetItem* item : tickedItems(list)) years << item->data(Qt::UserRole).toString();
    return years;
}

// ---- the panel -------------------------------------------------------------------

ChartConditionPanel::ChartConditionPanel(ChartKind kind, QWidget* screen) : QFrame(screen), m_kind(kind)
{
    const QColor c = screenColour(kind);
    setObjectName(S("Picture1"));
    setAutoFillBackground(true);
    // The selector names this frame by its object name, which keeps the colour off the frames and
    // boxes inside it; renaming the object would lose the colour.
    setStyleSheet(S("QFrame#Picture1 {background-color: rgb(%1,%2,%3);}").arg(c.red()).arg(c.green()).arg(c.blue()));
    title = new QLabel(kind == ChartKind::Pie     ? S("能耗分析统计条件设置")
                       : kind == ChartKind::Trend ? S("能耗环比分析条件设置")
                                                  : S("能耗同比分析条件设置"),
                       this);
    title->setObjectName(S("Label1_0"));
    QFont tf = screen->font();
    tf.setPointSize(12);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(S("color: rgb(128,0,0); background: transparent;"));
    title->setGeometry(conditionsPx(195), conditionsPx(150), conditionsPx(3600), 24);

    panelLabel(this, S("表具类型"), 12, conditionsPx(675))->setObjectName(S("Label1_2"));
    kindBox = new QComboBox(this);
    kindBox->setObjectName(S("Combo1"));
    kindBox->setGeometry(conditionsPx(1140), conditionsPx(675), conditionsPx(2640), 25);
    panelLabel(this, S("管理处"), 12, kind == ChartKind::Year ? conditionsPx(1110) : conditionsPx(1170))->setObjectName(S("Label1_3"));
    officeBox = new QComboBox(this);
    officeBox->setObjectName(S("Combo2"));
    officeBox->setGeometry(conditionsPx(1125), kind == ChartKind::Year ? conditionsPx(1110) : conditionsPx(1170), conditionsPx(2640), 25);

    // The period boxes are made apart and placed where each screen shows them.
    yearBox = new QComboBox;
    yearBox->setObjectName(S("Combo3"));
    firstMonthBox = new QComboBox;
    firstMonthBox->setObjectName(S("Combo4"));
    lastMonthBox = new QComboBox;
    lastMonthBox->setObjectName(S("Combo5"));
    startButton = new QPushButton(kind == ChartKind::Pie ? S("开始统计") : S("开始分析"));
    startButton->setObjectName(S("Command3"));
    // On the trend and year screens the year and months can be typed, so the period texts may hold
    // anything and have to be checked before use. The pie's boxes offer listed values only.
    for (QComboBox* box : {yearBox, firstMonthBox, lastMonthBox}) box->setEditable(kind != ChartKind::Pie);

    if (kind == ChartKind::Pie) {
        meters = new MeterTickTree(this);
        dateStrip = new QWidget(this);
        dateStrip->setObjectName(S("Picture10"));
        // A starting place only; layOut() moves the strip to the panel's foot once the screen's
        // height is known.
        dateStrip->setGeometry(conditionsPx(90), conditionsPx(9060), conditionsPx(3825), conditionsPx(1020));
        panelLabel(dateStrip, S("统计月份"), 0, conditionsPx(45), 55);
        // The casts give the braced list a single element type, which the compiler cannot deduce
        // from combo box and button pointers together.
        for (QWidget* w : {static_cast<QWidget*>(yearBox), static_cast<QWidget*>(firstMonthBox), static_cast<QWidget*>(lastMonthBox),
                           static_cast<QWidget*>(startButton)})
            w->setParent(dateStrip);
        firstMonthBox->setGeometry(conditionsPx(825), conditionsPx(45), conditionsPx(690), 25);
        panelLabel(dateStrip, S("至"), conditionsPx(1560), conditionsPx(45), 20)->setObjectName(S("Label1_5"));
        lastMonthBox->setGeometry(conditionsPx(1800), conditionsPx(45), conditionsPx(690), 25);
        panelLabel(dateStrip, S("统计年度"), 0, conditionsPx(525), 55);
        yearBox->setGeometry(conditionsPx(825), conditionsPx(525), conditionsPx(945), 25);
        startButton->setGeometry(conditionsPx(2580), conditionsPx(525), conditionsPx(1110), 25);
    } else {
        const bool year = kind == ChartKind::Year;
        attributes = new AttributeChoice(this, year);
        levels = new LevelChoice(this, year);
        if (year) {
            // Made before the connection below, whose handler uses earlierYears without a test and
            // fires as soon as fillLists() adds the first year.
            earlierYears = new EarlierYearChoice(this, yearBox);
            connect(yearBox, &QComboBox::currentTextChanged, this, [this] { earlierYears->listBefore(yearBox->currentText()); });
        } else {
            panelLabel(this, S("环比年度"), 12, conditionsPx(7080));
            yearBox->setParent(this);
            yearBox->setGeometry(conditionsPx(1335), conditionsPx(7080), conditionsPx(1830), 25);
        }
        const int monthTop = year ? conditionsPx(7980) : conditionsPx(7605);
        panelLabel(this, year ? S("同比月份") : S("环比月份"), 12, monthTop);
        for (QWidget* w : {static_cast<QWidget*>(firstMonthBox), static_cast<QWidget*>(lastMonthBox), static_cast<QWidget*>(startButton)}) w->setParent(this);
        firstMonthBox->setGeometry(conditionsPx(1335), monthTop, conditionsPx(750), 25);
        panelLabel(this, S("至"), conditionsPx(2130), monthTop, 20)->setObjectName(S("Label1_5"));
        lastMonthBox->setGeometry(conditionsPx(2385), monthTop, conditionsPx(750), 25);
        startButton->setGeometry(year ? conditionsPx(1095) : conditionsPx(1185), conditionsPx(8595), conditionsPx(1620), 25);
    }
    // onStart is looked up at each press, so the screen may set it after the panel is built; while
    // it is unset the button does nothing.
    connect(startButton, &QPushButton::clicked, this, [this] {
        if (onStart) onStart();
    });
    // activated comes only from the user's own choice, not from setCurrentIndex(). That lets
    // fillLists() and kindChosen() reset the boxes without setting off a read, and it is why
    // fillLists() calls kindChosen() itself.
    connect(kindBox, &QComboBox::activated, this, [this] { kindChosen(); });
    connect(officeBox, &QComboBox::activated, this, [this] { officeChosen(); });
}

void ChartConditionPanel::fillLists()
{
    for (int y = 1996; y <= 2079; ++y) yearBox->addItem(QString::number(y));
    for (int m = 1; m <= 12; ++m) {
        // Months are two digits wide, March being "03"; today's month below is written the same
        // way, or findText() would not find it.
        firstMonthBox->addItem(S("%1").arg(m, 2, 10, QLatin1Char('0')));
        lastMonthBox->addItem(S("%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    const QDate today = QDate::currentDate();
    const QString month = S("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    // A year outside 1996 to 2079 is not in the list; findText() then gives -1 and no year is
    // chosen.
    yearBox->setCurrentIndex(yearBox->findText(QString::number(today.year())));
    firstMonthBox->setCurrentIndex(firstMonthBox->findText(month));
    lastMonthBox->setCurrentIndex(lastMonthBox->findText(month));
    if (earlierYears) earlierYears->listBefore(yearBox->currentText());

    runGuarded([&] {
        for (const energy::MeterKind& k : energy::meterKindList(Db::shared())) kindBox->addItem(k.name, k.id);
    }, listFailure);
    // Without a kind, after a failed or empty read, nothing is chosen and the lists that depend on
    // the kind stay empty.
    if (kindBox->count() > 0) {
        kindBox->setCurrentIndex(0);
        kindChosen();
    }

    officeBox->clear();
    runGuarded([&] {
        const Session& s = Session::current();
        for (const reference::OfficeChoice& o : chartOffices(Db::shared(), s, AppContext::current().HasSpecialReview)) {
            officeBox->addItem(o.text(), o.code);
            officeBox->setItemData(officeBox->count() - 1, o.name, kOfficeNameRole);
        }
    }, listFailure);
    // A combo box selects its first row by itself when it is filled. This takes that back, so
    // hasOffice() is false until the user picks an office.
    officeBox->setCurrentIndex(-1);
}

bool ChartConditionPanel::hasOffice() const
{
    return officeBox->currentIndex() >= 0;
}

// Empty while no office is chosen, since the box then has no current data.
QString ChartConditionPanel::officeCode() const
{
    return officeBox->currentData().toString();
}

QString ChartConditionPanel::officeName() const
{
    return officeBox->currentData(kOfficeNameRole).toString();
}

QString ChartConditionPanel::kindName() const
{
    return kindBox->currentText();
}

// Places the strip first and gives the tree frame what is left above it. The strip is 68 pixels
// high and the frame starts at 109, so a height of 700 puts the strip at 632 and makes the frame
// 700 - 68 - 109 - 6 = 517 high, ending 6 pixels above the strip.
void ChartConditionPanel::layOut(int height)
{
    if (m_kind != ChartKind::Pie) return;
    const int dateTop = height - dateStrip->height();
    if (dateTop > 0) dateStrip->move(dateStrip->x(), dateTop);
    meters->fitHeight(height - dateStrip->height() - meters->y() - 6);
}

void ChartConditionPanel::kindChosen()
{
    if (kindBox->currentIndex() < 0) return;
    if (m_kind == ChartKind::Pie) {
        // The tree belongs to one kind and one office together, so a new kind empties it and the
        // office has to be picked again, which lists the new meters.
        officeBox->setCurrentIndex(-1);
        meters->clear();
        return;
    }
    attributes->listAttributes(kindName());
}

void ChartConditionPanel::officeChosen()
{
    if (officeBox->currentIndex() < 0) return;
    if (m_kind != ChartKind::Pie) {
        levels->listLevels(kindName(), officeCode());
        return;
    }
    // The kind box can be empty after a failed read, and the tree needs a kind for its root and
    // its query.
    if (kindBox->currentIndex() < 0) return;
    meters->listMeters(officeCode(), kindName());
}

QString ChartConditionPanel::yearText() const
{
    return yearBox->currentText();
}

QString ChartConditionPanel::firstMonthText() const
{
    return firstMonthBox->currentText();
}

QString ChartConditionPanel::lastMonthText() const
{
    return lastMonthBox->currentText();
}

void ChartConditionPanel::focusFirstMonth()
{
    firstMonthBox->setFocus();
}

MeterTickTree::Ticked ChartConditionPanel::tickedMeters() const
{
    return meters->ticked();
}

bool ChartConditionPanel::withLoadLoss() const
{
    return meters->withLoadLoss();
}

QStringList ChartConditionPanel::tickedAttributeCodes() const
{
    return attributes->tickedCodes();
}

bool ChartConditionPanel::hasLevels() const
{
    return !levels->isEmpty();
}

// Ask hasLevels() first, as an office without meters of the kind may list no level.
int ChartConditionPanel::chosenLevel() const
{
    return levels->chosenLevel();
}

// For the year screen alone, while the attribute and level queries serve the trend screen too.
// With nothing ticked the result is an empty list.
QStringList ChartConditionPanel::tickedEarlierYears() const
{
    return earlierYears->tickedYears();
}

void ChartConditionPanel::setStartEnabled(bool enabled)
{
    startButton->setEnabled(enabled);
}
