/*
 * Fills two overlay lists and hands the user's choice back to the screen that opened them. The
 * screen supplies the periods, modes and months, and the panels do no database reading of their
 * own. A click or the confirm button only fires a callback, after which the screen asks the panel
 * what is chosen. List rows carry an ID or code under Qt::UserRole, and the periods panel also
 * keeps the full records in list order.
 */
#include "commission/periodchoicepanels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/text.h"

TurnoverPeriodsPanel::TurnoverPeriodsPanel(QWidget* screen, const QList<QWidget*>& locked)
    : OverlayPanel(screen, QStringLiteral("Picture9"), S("选择收费时段"), QStringLiteral("Image3"))
{
    setLocked(locked);
    auto* g = new QGridLayout;
    const char* labels[] = {"收费项目", "合同名称"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = namedLineEdit(body(), QStringLiteral("Text4(%1)").arg(i));
        e->setReadOnly(true);
        headerBoxes << e;
        g->addWidget(new QLabel(S(labels[i]), body()), i, 0);
        g->addWidget(e, i, 1);
    }
    periodList = new QListWidget(body());
    periodList->setObjectName(QStringLiteral("List2"));
    periodList->setMinimumSize(210, 180);
    bodyLayout()->addLayout(g);
    bodyLayout()->addWidget(periodList, 1);
    // itemClicked comes from the mouse, so moving through the list with the keyboard does not fire
    // the callback. The callback is tested first because calling an empty std::function throws.
    connect(periodList, &QListWidget::itemClicked, this, [this] {
        if (onPeriodClicked) onPeriodClicked();
    });
}

int TurnoverPeriodsPanel::listTop() const
{
    return periodList->mapTo(this, QPoint(0, 0)).y();
}

void TurnoverPeriodsPanel::showPeriods(const QString& feeItem, const QString& contract, const QList<contracts::FeePeriod>& periods)
{
    headerBoxes[0]->setText(feeItem);
    headerBoxes[1]->setText(contract);
    periodList->clear();
    // The copy is replaced together with the list, because chosen() uses the list row as an index
    // into it. Sorting or filtering only one of the two would return the wrong period.
    m_periods = periods;
    for (const contracts::FeePeriod& p : periods)
        (new QListWidgetItem(commission::turnover::periodChoiceText(p), periodList))->setData(Qt::UserRole, p.id);
}

qint64 TurnoverPeriodsPanel::chosenPeriod() const
{
    QListWidgetItem* item = periodList->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

const contracts::FeePeriod* TurnoverPeriodsPanel::chosen() const
{
    // The pointer leads into m_periods, so it must not be kept across the next showPeriods, which
    // replaces that list. The range test also covers a list without a current row (-1).
    const int row = periodList->currentItem() ? periodList->currentRow() : -1;
    return row >= 0 && row < m_periods.size() ? &m_periods.at(row) : nullptr;
}

TurnoverModesPanel::TurnoverModesPanel(QWidget* screen, const QList<QWidget*>& locked)
    : OverlayPanel(screen, QStringLiteral("Picture10"), S("收费时段对应提成模式"))
{
    setLocked(locked);
    closeMark()->hide();
    modeList = new QListWidget(body());
    modeList->setObjectName(QStringLiteral("List3"));
    modeList->setMinimumSize(220, 90);
    commissionMonth = new QComboBox(body());
    commissionMonth->setObjectName(QStringLiteral("Combo4"));
    confirmButton = namedButton(body(), S("确定"), QStringLiteral("Command8"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("年度提成应收年月"), body()));
    row->addWidget(commissionMonth, 1);
    bodyLayout()->addWidget(modeList, 1);
    bodyLayout()->addLayout(row);
    bodyLayout()->addWidget(confirmButton, 0, Qt::AlignRight);
    connect(confirmButton, &QPushButton::clicked, this, [this] {
        if (onConfirmed) onConfirmed();
    });
}

bool TurnoverModesPanel::monthChosen() const
{
    return commissionMonth->currentIndex() >= 0;
}

QString TurnoverModesPanel::chosenMonth() const
{
    return commissionMonth->currentText();
}

void TurnoverModesPanel::focusMonth()
{
    commissionMonth->setFocus();
}

void TurnoverModesPanel::showModes(const QList<commission::turnover::ModeChoice>& modes)
{
    modeList->clear();
    for (const commission::turnover::ModeChoice& m : modes) (new QListWidgetItem(m.text(), modeList))->setData(Qt::UserRole, m.code);
    // Making the first row current also selects it, so chosenModeEntry and chosenModeCode give an
    // answer before any click. An empty list is left without a current row.
    if (modeList->count() > 0) modeList->setCurrentRow(0);
}

void TurnoverModesPanel::showYearlyMonths(bool yearly, const QStringList& months)
{
    commissionMonth->clear();
    commissionMonth->setEnabled(yearly);
    commissionMonth->addItems(months);
    // Must come after addItems: a combo box that was empty makes its first added item current, and
    // monthChosen would then report a month nobody picked.
    commissionMonth->setCurrentIndex(-1);
}

QString TurnoverModesPanel::chosenModeEntry() const
{
    QListWidgetItem* item = modeList->currentItem();
    // A list can have a current item that is not selected, for example after a Ctrl+click
    // deselects it, so being current alone does not count as chosen.
    return item && item->isSelected() ? item->text() : QString();
}

QString TurnoverModesPanel::chosenModeCode() const
{
    QListWidgetItem* item = modeList->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool TurnoverModesPanel::hasModes() const
{
    return modeList->count() > 0;
}
