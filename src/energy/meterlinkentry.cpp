/*
 * Builds the boxes of the entry area, fills them from a stored link and hands their contents back
 * as typed. showMeter gets its values from meterWithLink; typed() collects a LinkPanel, which
 * readLinkPanel checks, and pointAt takes the box named by its refusal. The attribute list and the
 * fee items have to be loaded before showMeter, which looks up the stored attribute and codes in
 * them. The attribute is held twice, as the line in its box and as the number in m_attribute, and
 * the methods that change one change the other.
 */
#include "energy/meterlinkentry.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/text.h"
#include "energy/frm表具属性设置.h"
#include "energy/screenkit.h"
#include "reference/reference_data.h"

namespace energy {

namespace {

// The position in this array is the method number stored with a link, so reordering the texts
// would change the meaning of stored rows. Number 0 is the one for which readLinkPanel demands a
// fixed price. A fourth method would also need the 0 to 2 range widened in showMeter and
// readLinkPanel.
const char* const kLinkMethods[] = {"实耗数*固定单价", "实耗数*每月测算单价+契约电费分摊数", "实耗数*每月测算单价"};

} // namespace

MeterLinkEntry::MeterLinkEntry(QWidget* screen) : QGroupBox(S("表具初始数据设置"), screen)
{
    setObjectName(S("Frame1"));
    auto* form = new QGridLayout(this);
    // All nine places get a line edit, so clear() can run over the array without null checks.
    // Place 6 borrows the edit inside the date box; place 7 takes the name "Text1_7_line", because
    // the remark box carries "Text1_7".
    for (int i = 0; i < 9; ++i) {
        if (i == 6) {
            endDateBox = new DateBox(this, S("Text1_6"), S("Command6"));
            endDateBox->setPickOnly(true);
            m_linkFields[6] = endDateBox->edit();
        } else {
            m_linkFields[i] = namedLineEdit(this, i == 7 ? S("Text1_7_line") : S("Text1_%1").arg(i));
        }
    }
    remarkBox = new QPlainTextEdit(this);
    remarkBox->setObjectName(S("Text1_7"));
    remarkBox->setFixedHeight(48);
    // It is in no layout and would otherwise appear in the corner of the group box.
    m_linkFields[7]->hide();
    m_meterBox = namedLineEdit(this, S("Text4"));
    m_meterBox->setReadOnly(true);
    m_attributeBox = namedLineEdit(this, S("Text3"));
    // Read-only, so the text changes through showMeter, attributePicked and clear alone and stays
    // in step with m_attribute.
    m_attributeBox->setReadOnly(true);
    m_attributeDrop = namedButton(this, S("▼"), S("Command12"));
    m_attributeDrop->setFixedWidth(28);
    m_editAttributes = namedButton(this, S("编辑属性"), S("Command13"));
    m_attributeList = new QListWidget(this);
    m_attributeList->setObjectName(S("List1"));
    m_attributeList->setMaximumHeight(100);
    m_attributeList->hide();
    m_feeItemBox = new CodedCombo(this, S("Combo3"));
    m_methodBox = namedComboBox(this, S("Combo4"));
    m_surchargeItemBox = new CodedCombo(this, S("Combo5"));
    for (QComboBox* c : QList<QComboBox*>{m_feeItemBox, m_methodBox, m_surchargeItemBox}) c->setMinimumWidth(150);
    m_fixedSubsidy = new QCheckBox(S("固定补贴"), this);
    m_takesSurcharge = new QCheckBox(S("收取附加费"), this);
    m_apportioned = new QCheckBox(S("分摊"), this);
    m_fixedSubsidy->setObjectName(S("Check1"));
    m_takesSurcharge->setObjectName(S("Check2"));
    m_apportioned->setObjectName(S("Check3"));
    int row = 0;
    // Captures the row counter by reference and places a label with its widget in the current row,
    // at columns col and col + 1. Column 2 starts the second pair of a row. It does not advance
    // the row; the caller does.
    auto addRow = [&](const QString& label, QWidget* w, int col = 0) {
        form->addWidget(new QLabel(label, this), row, col);
        form->addWidget(w, row, col + 1);
    };
    addRow(S("表具编号"), m_meterBox);
    auto* attr = new QWidget(this);
    auto* attrRow = new QHBoxLayout(attr);
    attrRow->setContentsMargins(0, 0, 0, 0);
    attrRow->addWidget(m_attributeBox, 1);
    attrRow->addWidget(m_attributeDrop);
    attrRow->addWidget(m_editAttributes);
    form->addWidget(new QLabel(S("表具属性"), this), row, 2);
    form->addWidget(attr, row, 3, 1, 2);
    m_attributeBox->setMinimumWidth(170);
    ++row;
    // The list has a grid row of its own right under the attribute box and takes up no height
    // while hidden, so it opens like a drop-down and pushes the rows below it down.
    form->addWidget(m_attributeList, row++, 3, 1, 2);
    addRow(S("初始抄见数  平时"), m_linkFields[0]);
    addRow(S("谷时"), m_linkFields[8], 2);
    ++row;
    addRow(S("起始年月"), m_linkFields[1]);
    m_linkFields[1]->setPlaceholderText(S("格式:YYYYMM"));
    addRow(S("倍率"), m_linkFields[5], 2);
    ++row;
    addRow(S("对应收费项目"), m_feeItemBox);
    addRow(S("计费方式"), m_methodBox, 2);
    ++row;
    addRow(S("固定单价"), m_linkFields[2]);
    addRow(S("固定补贴额"), m_linkFields[3], 2);
    form->addWidget(m_fixedSubsidy, row, 4);
    ++row;
    form->addWidget(m_takesSurcharge, row, 0);
    form->addWidget(m_apportioned, row, 1);
    ++row;
    addRow(S("附加费费率"), m_linkFields[4]);
    addRow(S("附加费对应项目"), m_surchargeItemBox, 2);
    ++row;
    addRow(S("终止日期"), endDateBox);
    ++row;
    form->addWidget(new QLabel(S("备注"), this), row, 0);
    form->addWidget(remarkBox, row++, 1, 1, 4);
    for (const char* m : kLinkMethods) m_methodBox->addItem(S(m));

    connect(m_attributeDrop, &QPushButton::clicked, this, [this] { m_attributeList->setVisible(!m_attributeList->isVisible()); });
    connect(m_editAttributes, &QPushButton::clicked, this, &MeterLinkEntry::editAttributesClicked);
    connect(m_attributeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { attributePicked(m_attributeList->row(it)); });
    // Enter moves on by box number: the end date and the valley reading (the last box)
    // keep the focus, the remark moves on to the valley reading.
    QWidget::setTabOrder(remarkBox, m_linkFields[8]);
    enterMovesFocus({m_linkFields[0], m_linkFields[1], m_linkFields[2], m_linkFields[3], m_linkFields[4], m_linkFields[5], remarkBox});
}

void MeterLinkEntry::loadFeeItems(Db& db)
{
    QList<reference::FeeItemChoice> items = reference::currentFeeItems(db);
    // Stable, so items with equal codes keep the order in which they were delivered.
    std::stable_sort(items.begin(), items.end(),
                     [](const reference::FeeItemChoice& a, const reference::FeeItemChoice& b) { return a.code < b.code; });
    for (const reference::FeeItemChoice& f : std::as_const(items)) {
        // Both boxes are added to without being emptied first, so the items are meant to be loaded
        // once per entry area.
        if (f.category != S("日常收费") && f.category != S("代收费")) continue;
        m_feeItemBox->addCoded(f.code, f.name);
        m_surchargeItemBox->addCoded(f.code, f.name);
    }
}

void MeterLinkEntry::listAttributesOf(const QString& kind)
{
    // attributePicked relies on the items carrying their number under kAttributeNumberRole.
    fillAttributeList(m_attributeList, kind);
}

void MeterLinkEntry::clear()
{
    for (QLineEdit* e : m_linkFields) e->clear();
    endDateBox->setDate(QDate());
    remarkBox->clear();
    m_attributeBox->clear();
    m_attribute.clear();
    m_meterBox->clear();
    // Has to follow the loop that empties the boxes. A multiplier that reads as zero is refused on
    // saving, so a fresh entry starts with 1.
    m_linkFields[5]->setText(S("1"));
    for (QCheckBox* c : {m_fixedSubsidy, m_takesSurcharge, m_apportioned}) c->setChecked(false);
    // Index -1 chooses nothing; typed() then reports method -1, which is also what a link without
    // a method shows.
    for (QComboBox* c : QList<QComboBox*>{m_feeItemBox, m_methodBox, m_surchargeItemBox}) c->setCurrentIndex(-1);
}

void MeterLinkEntry::showMeter(const QString& kind, const QString& meter)
{
    std::optional<MeterWithLink> m;
    // On a database failure, which goes to reportFailure, and for a meter that is not found, the
    // boxes keep what they held.
    if (!runGuarded([&] { m = meterWithLink(Db::shared(), kind, meter); }, reportFailure) || !m) return;
    m_meterBox->setText(m->meter);
    m_attributeBox->setText(attributeLineOf(m_attributeList, m->attribute));
    // When the kind's list has no line for the stored attribute, the box stays empty and the
    // number is dropped with it, so the screen never passes on an attribute the user can't see.
    m_attribute = m_attributeBox->text().isEmpty() ? QString() : m->attribute;
    const LinkValues& v = m->values;
    m_linkFields[0]->setText(v.startReading.toPlainString());
    m_linkFields[8]->setText(v.valleyStartReading.toPlainString());
    m_linkFields[1]->setText(v.startMonth);
    m_feeItemBox->setCode(v.feeItem);
    // A method outside 0 to 2, such as the -1 of a link without one, leaves the box without a
    // choice.
    m_methodBox->setCurrentIndex(v.method >= 0 && v.method <= 2 ? v.method : -1);
    // For a meter without a current link the price is unknown, so the box stays empty instead of
    // showing a zero.
    m_linkFields[2]->setText(v.fixedPriceBlank ? QString() : v.fixedPrice.toPlainString());
    m_linkFields[3]->setText(v.subsidyAmount.toPlainString());
    m_fixedSubsidy->setChecked(v.fixedSubsidy);
    // The meter itself has no surcharge rate; without a link the box is left empty too.
    m_linkFields[4]->setText(m->linked ? v.surchargeRate.toPlainString() : QString());
    m_takesSurcharge->setChecked(v.surcharge);
    m_surchargeItemBox->setCode(v.surchargeItem);
    m_apportioned->setChecked(v.share);
    m_linkFields[5]->setText(v.multiplier.toPlainString());
    remarkBox->setPlainText(v.remark);
}

LinkPanel MeterLinkEntry::typed() const
{
    // The number boxes are passed on as text, because readLinkPanel does the parsing and must be
    // able to tell an empty box from a zero. The attribute is not part of the panel;
    // attributeNumber() gives it.
    LinkPanel p;
    p.startReading = m_linkFields[0]->text();
    p.valleyStartReading = m_linkFields[8]->text();
    p.startMonth = m_linkFields[1]->text();
    p.fixedPrice = m_linkFields[2]->text();
    p.subsidyAmount = m_linkFields[3]->text();
    p.surchargeRate = m_linkFields[4]->text();
    p.multiplier = m_linkFields[5]->text();
    p.remark = remarkBox->toPlainText();
    p.feeItem = m_feeItemBox->code();
    p.surchargeItem = m_surchargeItemBox->code();
    p.method = m_methodBox->currentIndex();
    p.fixedSubsidy = m_fixedSubsidy->isChecked();
    p.surcharge = m_takesSurcharge->isChecked();
    p.share = m_apportioned->isChecked();
    return p;
}

void MeterLinkEntry::pointAt(LinkBox box)
{
    switch (box) {
    case LinkBox::StartReading: m_linkFields[0]->setFocus(); break;
    case LinkBox::StartMonth: m_linkFields[1]->setFocus(); break;
    // The box was refused for a multiplier that read as zero. The 1 put in its place passes the
    // next check.
    case LinkBox::Multiplier: m_linkFields[5]->setText(S("1")); break;
    case LinkBox::FixedPrice: m_linkFields[2]->setFocus(); break;
    case LinkBox::SurchargeRate: m_linkFields[4]->setFocus(); break;
    default: break;
    }
}

bool MeterLinkEntry::attributeBlank() const
{
    // Judged by the text shown, not by m_attribute.
    return m_attributeBox->text().trimmed().isEmpty();
}

void MeterLinkEntry::hideAttributeList()
{
    m_attributeList->hide();
}

void MeterLinkEntry::editAttributesClicked()
{
    m_attributeList->hide();
    // exec() returns when the dialog is closed, so the list read afterwards already holds the
    // edits.
    frm表具属性设置 dialog(parentWidget());
    dialog.exec();
    // kindName is set by the screen and may be unset; calling an empty std::function would throw.
    listAttributesOf(kindName ? kindName() : QString());
}

void MeterLinkEntry::attributePicked(int row)
{
    // A row outside the list gives no item: the attribute stays as it was, and the list closes all
    // the same.
    if (QListWidgetItem* item = m_attributeList->item(row)) {
        m_attributeBox->setText(item->text());
        m_attribute = item->data(kAttributeNumberRole).toString();
    }
    m_attributeList->hide();
}

} // namespace energy
