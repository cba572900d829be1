/*
 * Builds the part of the notice page where the user ticks fee items, enters a month and starts the
 * search. The fee item list itself holds the choice: listFeeItems fills it, the 全选 box writes its
 * state to the rows, and tickedItems reads the codes back. The search button starts disabled, and
 * openSearch must be called before a click can reach onSearch.
 */
#include "ownerbilling/ownernoticechoice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/text.h"
#include "ownerbilling/billscreenparts.h"

namespace ownerbilling {

OwnerNoticeChoice::OwnerNoticeChoice(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("Picture4"));
    auto* p4 = new QVBoxLayout(this);
    p4->setContentsMargins(0, 0, 0, 0);
    auto* itemHead = new QHBoxLayout;
    itemHead->addWidget(namedLabel(this, S("收费项目"), S("Label1_9")));
    itemHead->addStretch(1);
    allItems = new QCheckBox(S("全选"), this);
    allItems->setObjectName(S("Check4"));
    // clicked is emitted for the user's click but not for setChecked, so clearing the box in
    // listFeeItems does not run over the rows.
    connect(allItems, &QCheckBox::clicked, this, [this] { allItemsClicked(); });
    itemHead->addWidget(allItems);
    p4->addLayout(itemHead);
    feeItems = namedList(this, "List2");
    feeItems->setMaximumHeight(120);
    p4->addWidget(feeItems);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(namedLabel(this, S("收费年月"), S("Label1_8")));
    month = narrowBox(this, S("Text2"), 80);
    monthRow->addWidget(month);
    search = namedButton(this, S("通知单检索"), S("Command3"));
    search->setEnabled(false);
    monthRow->addWidget(search);
    monthRow->addStretch(1);
    p4->addLayout(monthRow);
    connect(search, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click before a handler is set has to be
        // passed over.
        if (onSearch) onSearch();
    });
}

void OwnerNoticeChoice::setMonth(const QString& text)
{
    month->setText(text);
}

void OwnerNoticeChoice::openSearch()
{
    search->setEnabled(true);
}

void OwnerNoticeChoice::allItemsClicked()
{
    for (int i = 0; i < feeItems->count(); ++i) feeItems->item(i)->setCheckState(allItems->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void OwnerNoticeChoice::listFeeItems(const QList<FeeItemEntry>& items)
{
    fillTickList(feeItems, feeItemTicks(items));
    allItems->setChecked(false);
}

bool OwnerNoticeChoice::itemsListed() const
{
    return feeItems->count() > 0;
}

QStringList OwnerNoticeChoice::tickedItems() const
{
    return tickedCodes(feeItems);
}

QString OwnerNoticeChoice::monthText() const
{
    return month->text();
}

} // namespace ownerbilling
