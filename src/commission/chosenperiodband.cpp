/*
 * Shows the chosen fee period in three read-only boxes and its commission mode in a label over the
 * grid. showPeriod() fills the days and passes the basis to showBasis(), which sets box and flag
 * together so that yearlyBasis() agrees with the screen. The mode is shown and cleared separately.
 */
#include "commission/chosenperiodband.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "commission/turnover.h"
#include "common/controls.h"
#include "common/text.h"

ChosenPeriodBand::ChosenPeriodBand(QWidget* titleBand, QWidget* gridPanel, QObject* parent) : QObject(parent)
{
    // The cast is unchecked: the title band must already have a QHBoxLayout, and the grid panel
    // below a QVBoxLayout.
    auto* band = static_cast<QHBoxLayout*>(titleBand->layout());
    const char* labels[] = {"提成处理", "收费时段", "至"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = namedLineEdit(titleBand, QStringLiteral("Text5(%1)").arg(i));
        e->setReadOnly(true);
        e->setMaximumWidth(i == 0 ? 110 : 100);
        periodBoxes << e;
        band->addWidget(new QLabel(S(labels[i]), titleBand));
        band->addWidget(e);
    }
    periodLabel = new QLabel(S("收费时段："), gridPanel);
    periodLabel->setObjectName(QStringLiteral("Label8"));
    // Position 1 puts the label after the panel's first item.
    static_cast<QVBoxLayout*>(gridPanel->layout())->insertWidget(1, periodLabel);
}

void ChosenPeriodBand::showBasis(bool yearly)
{
    m_yearly = yearly;
    periodBoxes[0]->setText(yearly ? commission::turnover::yearlyBasis() : commission::turnover::monthlyBasis());
}

void ChosenPeriodBand::showPeriod(const contracts::FeePeriod& period)
{
    periodBoxes[1]->setText(period.start.toString(QStringLiteral("yyyy-MM-dd")));
    periodBoxes[2]->setText(period.end.toString(QStringLiteral("yyyy-MM-dd")));
    showBasis(period.annualCommission);
}

void ChosenPeriodBand::clearDays()
{
    // The basis and its flag stay, so yearlyBasis() still answers for what is shown.
    periodBoxes[1]->clear();
    periodBoxes[2]->clear();
}

void ChosenPeriodBand::showMode(const QString& modeEntry)
{
    periodLabel->setText(S("时段提成模式【") + modeEntry + S("】"));
}

void ChosenPeriodBand::clearMode()
{
    periodLabel->setText(S("收费时段："));
}

void ChosenPeriodBand::clear()
{
    clearMode();
    for (QLineEdit* e : periodBoxes) e->clear();
    m_yearly = false;
}
