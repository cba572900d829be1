#include "exchange/exchangeconfirmbar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

using namespace exchangescreen;

ExchangeConfirmBar::ExchangeConfirmBar(QWidget* screen) : QFrame(screen), m_screen(screen)
{
    setObjectName(S("Picture5"));
    auto* p5 = new QHBoxLayout(this);
    p5->setContentsMargins(0, 0, 0, 0);
    dateBox = namedLineEdit(this, S("Text3_5"));
    redBookLabel = namedLabel(this, S("负票票据簿"), QStringLiteral("Label1"), 20);
    redBook = new QComboBox(this);
    redBook->setObjectName(S("Combo3"));
    redBook->setMinimumWidth(110);
    redNumberLabel = namedLabel(this, S("负票编号"), QStringLiteral("Label1"), 19);
    redNumber = new QLineEdit(this);
    redNumber->setObjectName(S("Text6"));
    redNumber->setReadOnly(true);
    redPick = pickButton(this, S("Command9"));
    redTick = new QCheckBox(S("开具负票"), this);
    redTick->setObjectName(S("Check5"));
    noPrintTick = new QCheckBox(S("无需打印"), this);
    noPrintTick->setObjectName(S("Check4"));
    datePick = pickButton(this, S("Command10"));
    confirmButton = namedButton(this, S("确定/打印"), S("Command4"));
    exitButton = namedButton(this, S("退出"), S("Command6"));
    p5->addWidget(redBookLabel);
    p5->addWidget(redBook);
    p5->addWidget(redNumberLabel);
    auto* red = new QHBoxLayout;
    red->setSpacing(0);
    red->addWidget(redNumber);
    red->addWidget(redPick);
    p5->addLayout(red);
    p5->addWidget(redTick);
    p5->addWidget(noPrintTick);
    p5->addWidget(namedLabel(this, S("换票日期"), QStringLiteral("Label1"), 1));
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(dateBox);
    date->addWidget(datePick);
    p5->addLayout(date);
    p5->addWidget(confirmButton);
    p5->addStretch();
    p5->addWidget(exitButton);

    connect(redBook, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(redPick, &QToolButton::clicked, this, [this] { Command9_Click(); });
    connect(datePick, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(noPrintTick, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(redTick, &QCheckBox::clicked, this, [this] { Check5_Click(); });
}

void ExchangeConfirmBar::buildPopups()
{
    redSheets = popupList(m_screen, "List3");
    calendar = new QCalendarWidget(m_screen);
    calendar->setObjectName(S("MonthView1"));
    calendar->hide();
    connect(redSheets, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    connect(calendar, &QCalendarWidget::clicked, calendar, &QWidget::hide);
}

void ExchangeConfirmBar::listRedBooks(const QString& code, bool restricted)
{
    fillBooks(redBook, code, restricted ? collection::BookTypeCheck::Restricted : collection::BookTypeCheck::Plain);
}

void ExchangeConfirmBar::numberedWhenPrinted(const QString& code)
{
    redBook->clear();
    redBook->addItem(code, code);
    redBook->setCurrentIndex(0);
    Combo3_Click();
    redNumber->setText(S("自动生成"));
    redPick->hide();
}

void ExchangeConfirmBar::lockRedChoice()
{
    redBook->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{redBook, redNumberLabel, redBookLabel, redPick}) w->setEnabled(false);
}

void ExchangeConfirmBar::clearRedSheet()
{
    redNumber->clear();
    m_redSheetId = 0;
}

void ExchangeConfirmBar::hidePopups()
{
    redSheets->hide();
}

bool ExchangeConfirmBar::noPrint() const
{
    return noPrintTick->isChecked();
}

bool ExchangeConfirmBar::red() const
{
    return redTick->isChecked();
}

void ExchangeConfirmBar::showCalendarDate()
{
    dateBox->setText(userDateText(calendar->selectedDate()));
}

void ExchangeConfirmBar::showToday()
{
    dateBox->setText(userDateText(QDate::currentDate()));
}

void ExchangeConfirmBar::Combo3_Click()
{
    clearRedSheet();
    if (fillSheets(redSheets, bookOf(redBook), tellHandlerError)) {
        redSheets->setCurrentRow(0);
        List3_Click();
    }
}

void ExchangeConfirmBar::List3_Click()
{
    if (!redSheets->currentItem()) return;
    redNumber->setText(sheetNumberOf(redSheets->currentItem()));
    m_redSheetId = redSheets->currentItem()->data(Qt::UserRole).toLongLong();
    redSheets->hide();
}

void ExchangeConfirmBar::Command9_Click()
{
    const QPoint at = mapTo(m_screen, redNumber->geometry().topLeft());
    redSheets->move(at.x(), at.y() - redSheets->height());
    redSheets->setVisible(!redSheets->isVisible());
    redSheets->raise();
}

void ExchangeConfirmBar::Command10_Click()
{
    const QDate d = parseUserDate(dateBox->text());
    calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    const QRect box(mapTo(m_screen, dateBox->geometry().topLeft()), dateBox->size());
    calendar->adjustSize();
    calendar->move(box.right() - calendar->width(), box.top() - calendar->height());
    calendar->setVisible(!calendar->isVisible());
    calendar->raise();
}

void ExchangeConfirmBar::enableRedChoice(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{redBook, redPick, redBookLabel, redNumberLabel}) w->setEnabled(on);
}

void ExchangeConfirmBar::Check4_Click()
{
    const bool printless = noPrintTick->isChecked();
    if (onPrintMode) onPrintMode(printless);
    redSheets->hide();
    calendar->hide();
    datePick->setEnabled(printless);
    enableRedChoice(printless && redTick->isChecked());
}

void ExchangeConfirmBar::Check5_Click()
{
    enableRedChoice(redTick->isChecked() && noPrintTick->isChecked());
}
