/*
 * Builds the bar's controls and keeps the red sheet choice, the two ticks and the exchange date
 * consistent with one another. Choosing a book refills the sheet list and takes its first sheet;
 * the list and the two ticks then adjust that choice, and the screen reads the result through the
 * getters. The sheet list and the calendar are null until buildPopups has run, so it must come
 * before book changes, date display through the calendar, or hidePopups. Confirm and exit do
 * nothing until setRequests connects them.
 */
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

using namespace exchange::exchangescreen;

ExchangeConfirmBar::ExchangeConfirmBar(QWidget* screen) : QFrame(screen), m_screen(screen)
{
    setObjectName(S("Picture5"));
    auto* p5 = new QHBoxLayout(this);
    p5->setContentsMargins(0, 0, 0, 0);
    m_dateBox = namedLineEdit(this, S("Text3_5"));
    m_redBookLabel = namedLabel(this, S("负票票据簿"), QStringLiteral("Label1"), 20);
    m_redBook = new QComboBox(this);
    m_redBook->setObjectName(S("Combo3"));
    m_redBook->setMinimumWidth(110);
    m_redNumberLabel = namedLabel(this, S("负票编号"), QStringLiteral("Label1"), 19);
    m_redNumber = new QLineEdit(this);
    m_redNumber->setObjectName(S("Text6"));
    m_redNumber->setReadOnly(true);
    m_redPick = pickButton(this, S("Command9"));
    m_redTick = new QCheckBox(S("开具负票"), this);
    m_redTick->setObjectName(S("Check5"));
    m_noPrintTick = new QCheckBox(S("无需打印"), this);
    m_noPrintTick->setObjectName(S("Check4"));
    m_datePick = pickButton(this, S("Command10"));
    m_confirmButton = namedButton(this, S("确定/打印"), S("Command4"));
    m_exitButton = namedButton(this, S("退出"), S("Command6"));
    p5->addWidget(m_redBookLabel);
    p5->addWidget(m_redBook);
    p5->addWidget(m_redNumberLabel);
    auto* red = new QHBoxLayout;
    red->setSpacing(0);
    red->addWidget(m_redNumber);
    red->addWidget(m_redPick);
    p5->addLayout(red);
    p5->addWidget(m_redTick);
    p5->addWidget(m_noPrintTick);
    p5->addWidget(namedLabel(this, S("换票日期"), QStringLiteral("Label1"), 1));
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(m_dateBox);
    date->addWidget(m_datePick);
    p5->addLayout(date);
    p5->addWidget(m_confirmButton);
    p5->addStretch();
    p5->addWidget(m_exitButton);

    // These signals, activated and clicked, come from the user's action and not from
    // setCurrentIndex or setChecked. Code that changes a book or a tick therefore has to call the
    // matching handler itself when it wants the effect, as numberedWhenPrinted does with
    // Combo3_Click.
    connect(m_redBook, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(m_redPick, &QToolButton::clicked, this, [this] { Command9_Click(); });
    connect(m_datePick, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(m_noPrintTick, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(m_redTick, &QCheckBox::clicked, this, [this] { Check5_Click(); });
}

void ExchangeConfirmBar::buildPopups()
{
    // The popups are children of the screen, not of the bar, so they can open above the bar
    // without being clipped to its area.
    m_redSheets = popupList(m_screen, "List3");
    m_calendar = new QCalendarWidget(m_screen);
    m_calendar->setObjectName(S("MonthView1"));
    m_calendar->hide();
    connect(m_redSheets, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    // A click on a day just closes the calendar here; copying the day into the date box is the
    // work of showCalendarDate.
    connect(m_calendar, &QCalendarWidget::clicked, m_calendar, &QWidget::hide);
}

void ExchangeConfirmBar::listRedBooks(const QString& code, bool restricted)
{
    fillBooks(m_redBook, code, restricted ? collection::BookTypeCheck::Restricted : collection::BookTypeCheck::Plain);
}

void ExchangeConfirmBar::numberedWhenPrinted(const QString& code)
{
    m_redBook->clear();
    m_redBook->addItem(code, code);
    m_redBook->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not raise activated. It has to precede the
    // setText below: it empties the number box and may put a sheet number there, which would
    // overwrite the automatic-number text. redNumberText then returns that text, not a number.
    Combo3_Click();
    m_redNumber->setText(S("自动生成"));
    m_redPick->hide();
}

void ExchangeConfirmBar::lockRedChoice()
{
    m_redBook->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_redBook, m_redNumberLabel, m_redBookLabel, m_redPick}) w->setEnabled(false);
}

void ExchangeConfirmBar::clearRedSheet()
{
    m_redNumber->clear();
    // 0 stands for no sheet chosen.
    m_redSheetId = 0;
}

void ExchangeConfirmBar::hidePopups()
{
    m_redSheets->hide();
}

bool ExchangeConfirmBar::noPrint() const
{
    return m_noPrintTick->isChecked();
}

bool ExchangeConfirmBar::red() const
{
    return m_redTick->isChecked();
}

void ExchangeConfirmBar::showCalendarDate()
{
    m_dateBox->setText(userDateText(m_calendar->selectedDate()));
}

void ExchangeConfirmBar::showToday()
{
    m_dateBox->setText(userDateText(QDate::currentDate()));
}

void ExchangeConfirmBar::Combo3_Click()
{
    // Forgets the old sheet before the list is refilled, so that if fillSheets returns false no
    // sheet of the previous book stays selected.
    clearRedSheet();
    if (fillSheets(m_redSheets, bookOf(m_redBook), tellHandlerError)) {
        m_redSheets->setCurrentRow(0);
        List3_Click();
    }
}

void ExchangeConfirmBar::List3_Click()
{
    // An empty list has no current item even after setCurrentRow(0). Returning here keeps the
    // number empty and the sheet id at 0 for a book with no sheets.
    if (!m_redSheets->currentItem()) return;
    m_redNumber->setText(sheetNumberOf(m_redSheets->currentItem()));
    m_redSheetId = m_redSheets->currentItem()->data(Qt::UserRole).toLongLong();
    m_redSheets->hide();
}

void ExchangeConfirmBar::Command9_Click()
{
    // The number box's geometry is relative to the bar, while the list is positioned in the
    // screen, hence the mapping. The list opens upwards: a box at y 700 and a list 200 high give y
    // 500. A second click on the button closes it again.
    const QPoint at = mapTo(m_screen, m_redNumber->geometry().topLeft());
    m_redSheets->move(at.x(), at.y() - m_redSheets->height());
    m_redSheets->setVisible(!m_redSheets->isVisible());
    m_redSheets->raise();
}

void ExchangeConfirmBar::Command10_Click()
{
    const QDate d = parseUserDate(m_dateBox->text());
    // Text that does not parse as a date opens the calendar on today; the date box itself keeps
    // what was typed.
    m_calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    const QRect box(mapTo(m_screen, m_dateBox->geometry().topLeft()), m_dateBox->size());
    // The size must be settled before the move, which subtracts the calendar's width and height.
    // With the box's right edge at 600, its top at 700 and a calendar of 250 by 200, the calendar
    // lands at 350, 500.
    m_calendar->adjustSize();
    m_calendar->move(box.right() - m_calendar->width(), box.top() - m_calendar->height());
    m_calendar->setVisible(!m_calendar->isVisible());
    m_calendar->raise();
}

void ExchangeConfirmBar::enableRedChoice(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_redBook, m_redPick, m_redBookLabel, m_redNumberLabel}) w->setEnabled(on);
}

// Without printing, the date button works and the red sheet is chosen by hand. With printing, both
// are off, since issueExchange takes the red sheet from the print window. The callback runs first,
// so the enabling done here has the last word on these controls.
void ExchangeConfirmBar::Check4_Click()
{
    const bool printless = m_noPrintTick->isChecked();
    if (onPrintMode) onPrintMode(printless);
    m_redSheets->hide();
    m_calendar->hide();
    m_datePick->setEnabled(printless);
    enableRedChoice(printless && m_redTick->isChecked());
}

void ExchangeConfirmBar::Check5_Click()
{
    // Same condition as in Check4_Click: the red book and sheet can be picked when a red receipt
    // is wanted and nothing is printed. Keep the two in step.
    enableRedChoice(m_redTick->isChecked() && m_noPrintTick->isChecked());
}
// Sets both places, so the calendar and the box agree; showToday and setDateText change the box
// alone.
void ExchangeConfirmBar::showDay(const QDate& day)
{
    m_dateBox->setText(userDateText(day));
    m_calendar->setSelectedDate(day);
}

QString ExchangeConfirmBar::dateText() const
{
    return m_dateBox->text();
}

void ExchangeConfirmBar::setDateText(const QString& text)
{
    m_dateBox->setText(text);
}

void ExchangeConfirmBar::clearDate()
{
    m_dateBox->clear();
}

void ExchangeConfirmBar::showRedPick()
{
    m_redPick->show();
}

void ExchangeConfirmBar::offerRed(bool offered)
{
    m_redTick->setEnabled(true);
    if (!offered) {
        m_redTick->setEnabled(false);
        // Unticking as well as disabling makes red() answer false, so a tick left from an earlier
        // receipt cannot ask for a red document.
        m_redTick->setChecked(false);
    }
}

QString ExchangeConfirmBar::redBookNo() const
{
    return bookOf(m_redBook);
}

QString ExchangeConfirmBar::redNumberText() const
{
    return m_redNumber->text();
}

void ExchangeConfirmBar::setRequests(const Requests& requests)
{
    connectRequest(m_confirmButton, this, requests.confirm);
    connectRequest(m_exitButton, this, requests.exit);
}
