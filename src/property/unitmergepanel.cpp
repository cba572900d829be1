/*
 * Gathers what a merge needs from a form and hands it to shops::merge, which decides whether it
 * goes through. setBusinessTypes() fills the type list; openFor() then keeps its own list of the
 * units, shows them and derives the place, area, remark and floor. confirmClicked() builds the
 * request from that kept list and from the boxes, not from the grid, which is for display. A
 * refused merge leaves the panel open with its entries; a saved one closes it and then calls
 * onSaved.
 */
#include "property/unitmergepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/prompter.h"
#include "property/boardgrid.h"
#include "property/shop_split.h"

using namespace property;

UnitMergePanel::UnitMergePanel(QWidget* screen, const QDate& date)
    : OverlayPanel(screen, QStringLiteral("Picture5"), QStringLiteral("商铺合并"), QStringLiteral("Image1(1)"))
{
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    // Dragged wherever the user likes, even beyond the board's edge; opened inside it.
    setDragLimited(false);
    resize(560, 380);
    onClose = [this] { closeClicked(); };
    auto* g = new QGridLayout;
    bodyLayout()->addLayout(g);
    g->setContentsMargins(10, 4, 10, 4);
    placeBox = boardgrid::lockedBox(body());
    g->addWidget(namedLabel(body(), QStringLiteral("商铺楼宇及楼层")), 0, 0);
    g->addWidget(placeBox, 0, 1, 1, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("待合并商铺")), 1, 0, 1, 2);
    g->addWidget(namedLabel(body(), QStringLiteral("设置新商铺信息")), 1, 2, 1, 2);
    unitGrid = new Grid(body());
    unitGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    unitGrid->setCols(5);
    unitGrid->setFixedRows(1);
    unitGrid->setRows(1);
    const QStringList heads = {QStringLiteral("商铺编号"), QStringLiteral("面积"), QStringLiteral("商铺业态"), QString(), QString()};
    // The last two columns have width 0 and no heading; openFor() puts the unit's id in the last
    // one.
    const int widths[] = {1200, 1100, 1400, 0, 0};
    for (int c = 0; c < 5; ++c) {
        unitGrid->setTextMatrix(0, c, heads.at(c));
        unitGrid->setFixedAlignment(c, Grid::AlignCenter);
        unitGrid->setColWidth(c, widths[c]);
    }
    unitGrid->setColAlignment(1, Grid::AlignRight);
    // Spans the six rows 2 to 7, the same ones the six captioned boxes take on the right. A box
    // added to that list needs the span raised with it.
    g->addWidget(unitGrid, 2, 0, 6, 2);
    unitBox = new QLineEdit(body());
    floorBox = boardgrid::lockedBox(body());
    areaBox = boardgrid::lockedBox(body());
    typeBox = new QComboBox(body());
    dateBox = new DateBox(body(), QStringLiteral("DTPicker1"));
    dateBox->setDisplayFormat(QStringLiteral("yyyy-M-dd"));
    // Set here once; openFor() leaves the date as it stands.
    dateBox->setDate(date);
    dateBox->setAlwaysDated(true);
    remarkBox = new QPlainTextEdit(body());
    remarkBox->setMaximumHeight(70);
    equipmentBox = new QCheckBox(QStringLiteral("合并设备设施"), body());
    placeBox->setObjectName(QStringLiteral("Text1(3)"));
    unitBox->setObjectName(QStringLiteral("Text1(0)"));
    floorBox->setObjectName(QStringLiteral("Text1(1)"));
    areaBox->setObjectName(QStringLiteral("Text1(2)"));
    typeBox->setObjectName(QStringLiteral("Combo3"));
    remarkBox->setObjectName(QStringLiteral("Text1(5)"));
    equipmentBox->setObjectName(QStringLiteral("Check1"));
    const struct {
        const char* caption;
        QWidget* w;
    } rows[] = {{"新商铺编号", unitBox}, {"商铺楼层", floorBox}, {"商铺面积", areaBox},
                {"商铺业态", typeBox},   {"合并日期", dateBox},  {"备注", remarkBox}};
    int r = 2;
    for (const auto& row : rows) {
        g->addWidget(namedLabel(body(), QString::fromUtf8(row.caption)), r, 2);
        g->addWidget(row.w, r++, 3);
    }
    g->addWidget(equipmentBox, r++, 3);
    auto* ok = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command6"));
    auto* close = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command9"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    g->addLayout(buttons, r, 0, 1, 4);
    g->setColumnStretch(3, 1);
    connect(ok, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(close, &QPushButton::clicked, this, [this] { closeClicked(); });
}

void UnitMergePanel::setBusinessTypes(const QList<BusinessType>& types)
{
    typeBox->clear();
    // The entry text is also what confirmClicked() sends as the type, so a change in its form
    // reaches shops::merge. The colour travels as the item's data.
    for (const BusinessType& t : types) typeBox->addItem(t.entryText(), t.colour);
    // Adding to an empty combo box makes the first item current; without this line a type nobody
    // picked would be sent with the merge.
    typeBox->setCurrentIndex(-1);
}

void UnitMergePanel::openFor(const QList<property::board::Pick>& units)
{
    m_units = units;
    // Cuts the grid back to its heading, so units from an earlier opening do not stay listed.
    unitGrid->setRows(1);
    for (const property::board::Pick& p : m_units) {
        unitGrid->AddItem({p.unitNo, property::board::areaText(p.area), p.businessText, QString(), QString::number(p.unitId)});
        // Written once for each unit, so the address left standing is that of the last one.
        placeBox->setText(p.address);
    }
    areaBox->setText(property::board::areaText(shops::mergedArea(m_units)));
    openCentred();
    remarkBox->setPlainText(shops::mergeRemark(m_units));
    BoxPrompter boxes;
    // Runs with the panel already open, so a refusal has to close it again.
    if (!shops::checkSameFloor(m_units, boxes)) {
        close();
        return;
    }
    // Filled only after the check, when the first unit's floor is the floor of them all. first()
    // needs at least one unit in the list.
    floorBox->setText(m_units.first().floor);
}

void UnitMergePanel::confirmClicked()
{
    shops::MergeRequest r;
    r.units = m_units;
    r.unitNo = unitBox->text();
    // No choice goes on as an empty type, and the answer to that is left to shops::merge.
    r.type = typeBox->currentIndex() >= 0 ? typeBox->currentText() : QString();
    r.date = dateBox->date();
    r.remark = remarkBox->toPlainText();
    r.copyFacilities = equipmentBox->isChecked();
    BoxPrompter boxes;
    const auto out = shops::merge(Db::shared(), r, boxes);
    if (!out.ok) {
        // The outcome names the box to correct, and the cursor is put there. No message is shown
        // from here; shops::merge has the prompter for that.
        if (out.focus == shops::MergeOutcome::UnitNo) unitBox->setFocus();
        if (out.focus == shops::MergeOutcome::Type) typeBox->setFocus();
        return;
    }
    close();
    if (onSaved) onSaved();
}

void UnitMergePanel::closeClicked()
{
    close();
}
