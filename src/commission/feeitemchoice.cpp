#include "commission/feeitemchoice.h"

#include <QComboBox>

#include "common/db.h"
#include "common/guarded.h"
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
    connect(itemsBox, &QComboBox::activated, this, [this] {
        if (onChosen) onChosen();
    });
    connect(contractItemsBox, &QComboBox::activated, this, [this] {
        if (choose(contractItemsBox->currentData().toString()) && onChosen) onChosen();
    });
}

void FeeItemChoice::listItems()
{
    m_items = receivables::feeItemChoices();
    for (const auto& [code, name] : m_items) itemsBox->addItem(code + QLatin1Char(' ') + name, code);
}

void FeeItemChoice::listContractItems(const QString& contractNo)
{
    contractItemsBox->clear();
    runGuarded([&] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), contractNo))
            contractItemsBox->addItem(code + QLatin1Char(' ') + name, code);
    });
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

bool FeeItemChoice::rentChosen() const
{
    return code() == QStringLiteral("01") && name() == QStringLiteral("租金");
}
