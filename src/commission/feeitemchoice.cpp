/*
 * Keeps one effective fee item, the current entry of itemsBox; code(), name() and the rent test
 * all read it from there. A pick in contractItemsBox only selects the same code in itemsBox, so
 * listItems() has to run before a choice can succeed.
 */
#include "commission/feeitemchoice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/overlaypanel.h"
#include "contracts/feeperiods.h"
#include "receivables/periodrows.h"

FeeItemChoice::FeeItemChoice(QObject* owner) : QObject(owner)
{
    itemsBox = new QComboBox;
    itemsBox->setObjectName(QStringLiteral("Combo3"));
    itemsBox->setMinimumWidth(150);
    contractItemsBox = new QComboBox;
    contractItemsBox->setObjectName(QStringLiteral("Combo4"));
    contractItemsBox->setMinimumWidth(160);
    // activated comes only from the user's picks, so listing or choosing from code does not call
    // onChosen.
    connect(itemsBox, &QComboBox::activated, this, [this] {
        if (onChosen) onChosen();
    });
    connect(contractItemsBox, &QComboBox::activated, this, [this] {
        // A code missing from itemsBox leaves the choice unchanged and onChosen uncalled.
        if (choose(contractItemsBox->currentData().toString()) && onChosen) onChosen();
    });
}

void FeeItemChoice::addContractItemsTo(QBoxLayout* row) const
{
    row->addWidget(buddyCaption(QStringLiteral("已设置的收费项目"), contractItemsBox));
    row->addWidget(contractItemsBox);
}

void FeeItemChoice::addItemsTo(QBoxLayout* row) const
{
    row->addWidget(buddyCaption(QStringLiteral("收费项目"), itemsBox));
    row->addWidget(itemsBox);
}

void FeeItemChoice::lockWhileOpen(OverlayPanel& panel, const QList<QWidget*>& before, const QList<QWidget*>& after) const
{
    panel.setLocked(before + QList<QWidget*>{itemsBox, contractItemsBox} + after);
}

// code() and name() look up m_items by the box's index. The box is appended to without being
// cleared, so the two match as long as this runs once.
void FeeItemChoice::listItems()
{
    m_items = receivables::feeItemChoices();
    for (const auto& [code, name] : m_items) itemsBox->addItem(code + QLatin1Char(' ') + name, code);
    itemsBox->setCurrentIndex(-1);
}

// After a failed read the list is empty and contractHasItem() answers false for every code.
void FeeItemChoice::listContractItems(const QString& contractNo)
{
    contractItemsBox->clear();
    runGuarded([&] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), contractNo))
            contractItemsBox->addItem(code + QLatin1Char(' ') + name, code);
    });
    // The first entry added to an empty combo box becomes current by itself; this undoes it.
    contractItemsBox->setCurrentIndex(-1);
}

bool FeeItemChoice::contractHasItem(const QString& code) const
{
    return contractItemsBox->findData(code) >= 0;
}

bool FeeItemChoice::choose(const QString& code)
{
    const int i = itemsBox->findData(code);
    if (i < 0) return false;
    itemsBox->setCurrentIndex(i);
    return true;
}

bool FeeItemChoice::chosen() const
{
    return itemsBox->currentIndex() >= 0;
}

QString FeeItemChoice::code() const
{
    const int i = itemsBox->currentIndex();
    return i >= 0 && i < m_items.size() ? m_items[i].first : QString();
}

QString FeeItemChoice::name() const
{
    const int i = itemsBox->currentIndex();
    return i >= 0 && i < m_items.size() ? m_items[i].second : QString();
}

QString FeeItemChoice::shownText() const
{
    return itemsBox->currentText();
}

// Code and name must both match, so an item 01 under another name does not count as rent.
bool FeeItemChoice::rentChosen() const
{
    return code() == QStringLiteral("01") && name() == QStringLiteral("租金");
}
