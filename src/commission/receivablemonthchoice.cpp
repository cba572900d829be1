/*
 * Offers a year and a month box and joins their texts into "YYYYMM" strings. All answers are read
 * from the boxes themselves, so there is no separate state to keep in step.
 */
#include "commission/receivablemonthchoice.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/text.h"

ReceivableMonthChoice::ReceivableMonthChoice(QWidget* selectionPanel, QObject* parent) : QObject(parent)
{
    yearBox = new QComboBox(selectionPanel);
    yearBox->setObjectName(QStringLiteral("Combo1"));
    monthBox = new QComboBox(selectionPanel);
    monthBox->setObjectName(QStringLiteral("Combo2"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("应收年月"), selectionPanel));
    row->addWidget(yearBox, 1);
    row->addWidget(new QLabel(S("年"), selectionPanel));
    row->addWidget(monthBox);
    row->addWidget(new QLabel(S("月"), selectionPanel));
    // The panel must already have a QVBoxLayout; the cast does not check it.
    static_cast<QVBoxLayout*>(selectionPanel->layout())->insertLayout(0, row);

    const int year = QDate::currentDate().year();
    for (int y = 2018; y <= year + 20; ++y) yearBox->addItem(QString::number(y));
    // Padded to two digits, so that the texts join to six characters and compare correctly as
    // strings.
    for (int m = 1; m <= 12; ++m) monthBox->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // activated fires only on a user's pick, so choose() does not call onChanged.
    connect(yearBox, &QComboBox::activated, this, [this] {
        if (onChanged) onChanged();
    });
    connect(monthBox, &QComboBox::activated, this, [this] {
        if (onChanged) onChanged();
    });
}

QString ReceivableMonthChoice::chosenMonth() const
{
    return yearBox->currentText() + monthBox->currentText();
}

QString ReceivableMonthChoice::yearStart() const
{
    return yearBox->currentText() + QStringLiteral("01");
}

QString ReceivableMonthChoice::earlierMonthOfYear() const
{
    if (monthBox->currentText() <= QStringLiteral("01")) return QString();
    // 2024 and "03" give "202402"; January has already returned, so the year never changes.
    return QDate(yearBox->currentText().toInt(), monthBox->currentText().toInt(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

bool ReceivableMonthChoice::listsYearOf(const QString& month) const
{
    return yearBox->findText(month.left(4)) >= 0;
}

void ReceivableMonthChoice::choose(const QString& month)
{
    // A text that is not in the list leaves the box unchanged, hence the need for listsYearOf
    // first.
    yearBox->setCurrentText(month.left(4));
    monthBox->setCurrentText(month.right(2));
}
