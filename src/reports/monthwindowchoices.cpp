/*
 * Builds the group box where the user ticks fee items and types a range of months, and hands those
 * choices out as codes, texts and month numbers. The getters read the controls afresh on each call
 * and keep no copy. DateCheck may exchange the two month texts, so call it before reading the
 * months.
 */
#include "reports/monthwindowchoices.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/messages.h"
#include "reports/monthwindowtabs.h"

namespace reports::monthwindow {

FeeItemsAndMonths::FeeItemsAndMonths(QWidget* screen) : QGroupBox(QStringLiteral("选择收费项目"), screen)
{
    setObjectName(QStringLiteral("Frame1"));
    setFixedWidth(170);
    m_column = new QVBoxLayout(this);
    m_allFeeItems = new QCheckBox(QStringLiteral("全选"), this);
    m_allFeeItems->setObjectName(QStringLiteral("Check1"));
    m_feeItems = new QListWidget(this);
    m_feeItems->setObjectName(QStringLiteral("List3"));
    m_column->addWidget(m_allFeeItems);
    m_column->addWidget(m_feeItems, 1);
    m_column->addWidget(namedLabel(this, QStringLiteral("统计年月"), QStringLiteral("Label1")));
    m_fromMonth = new QLineEdit(this);
    m_fromMonth->setObjectName(QStringLiteral("txtNY_0"));
    m_toMonth = new QLineEdit(this);
    m_toMonth->setObjectName(QStringLiteral("txtNY_1"));
    m_column->addWidget(m_fromMonth);
    m_column->addWidget(m_toMonth);

    // Both boxes start at the current month, so in March 2024 the range is 202403 to 202403.
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    m_fromMonth->setText(month);
    m_toMonth->setText(month);
    // The clicked signal comes from the user's click and not from setChecked, so setting this box
    // by code leaves the rows' ticks alone.
    connect(m_allFeeItems, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < m_feeItems->count(); ++r) m_feeItems->item(r)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    for (QLineEdit* box : {m_fromMonth, m_toMonth}) selectAllOnFocus({box});
}

void FeeItemsAndMonths::listFeeItems(const QList<reports::monthly::FeeItemEntry>& items)
{
    // tickedItems reads the code back from Qt::UserRole, so the row made here has to carry it in
    // that role.
    for (const reports::monthly::FeeItemEntry& item : items) addTickRow(m_feeItems, item.text(), item.code);
}

bool FeeItemsAndMonths::DateCheck()
{
    bool swap = false;
    const int failing = reports::monthly::failingMonthBox(m_fromMonth->text(), m_toMonth->text(), &swap);
    // A negative result means both months passed; 0 points to the first box and any other index to
    // the second. The failing box gets the focus with its text selected, so typing replaces it.
    if (failing >= 0) {
        Messages::show(QStringLiteral("非法年月设置"), QStringLiteral("月报表"), MsgIcon::None, MsgButtons::Ok);
        QLineEdit* box = failing == 0 ? m_fromMonth : m_toMonth;
        box->setFocus();
        box->selectAll();
        return false;
    }
    if (swap) {
        // The first text is copied before it is overwritten. Boxes reading 202405 and 202403 read
        // 202403 and 202405 afterwards, and the check still returns true.
        const QString from = m_fromMonth->text();
        m_fromMonth->setText(m_toMonth->text());
        m_toMonth->setText(from);
    }
    return true;
}

QStringList FeeItemsAndMonths::tickedItems() const
{
    QStringList codes;
    for (int r = 0; r < m_feeItems->count(); ++r)
        if (m_feeItems->item(r)->checkState() == Qt::Checked) codes << m_feeItems->item(r)->data(Qt::UserRole).toString();
    return codes;
}

// Walks the rows in the same order and by the same test as tickedItems, so with unchanged ticks,
// entry i of both lists belongs to the same fee item.
QStringList FeeItemsAndMonths::tickedTexts() const
{
    QStringList texts;
    for (int r = 0; r < m_feeItems->count(); ++r)
        if (m_feeItems->item(r)->checkState() == Qt::Checked) texts << m_feeItems->item(r)->text();
    return texts;
}

QString FeeItemsAndMonths::currentItemText() const
{
    // The current row is independent of the ticks, and there may be none, as in an empty list; the
    // result is then an empty string.
    return m_feeItems->currentItem() ? m_feeItems->currentItem()->text() : QString();
}

int FeeItemsAndMonths::fromMonth() const
{
    // Converts whatever the box holds at the moment, without the check that DateCheck makes.
    return reports::monthly::monthNumber(m_fromMonth->text());
}

int FeeItemsAndMonths::toMonth() const
{
    return reports::monthly::monthNumber(m_toMonth->text());
}

QString FeeItemsAndMonths::fromMonthText() const
{
    return m_fromMonth->text();
}

QString FeeItemsAndMonths::toMonthText() const
{
    return m_toMonth->text();
}

} // namespace reports::monthwindow
