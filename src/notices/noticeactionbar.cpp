/*
 * Builds the row of month box and command buttons and passes each click on to a callback supplied
 * by the screen. The screen calls setRequests to connect the buttons, then steers the bar through
 * the enable and caption methods. The bar decides nothing itself: it neither checks the month nor
 * disables a button on its own.
 */
#include "notices/noticeactionbar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

NoticeActionBar::NoticeActionBar(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(namedLabel(this, S("应收年月"), S("Label1_15")));
    monthBox = new QLineEdit(this);
    monthBox->setObjectName(S("Text5_0"));
    // This limits the length alone; shorter text or letters still come out of month(), so whoever
    // reads it must check it.
    monthBox->setMaxLength(6);
    monthBox->setFixedWidth(70);
    bar->addWidget(monthBox);
    filterButton = namedButton(this, S("合同筛选"), S("Command4"));
    generateButton = namedButton(this, S("通知单生成"), S("Command2"));
    deleteButton = namedButton(this, S("通知单删除"), S("Command16"));
    printButton = namedButton(this, S("打印"), S("Command3"));
    for (QPushButton* b : {filterButton, generateButton, deleteButton, printButton}) bar->addWidget(b);
    const char* pageNames[] = {"|◀", "◀", "▶", "▶|"};
    for (int i = 0; i < 4; ++i) {
        pageButtons[i] = new QPushButton(S(pageNames[i]), this);
        pageButtons[i]->setObjectName(QStringLiteral("Command6_%1").arg(i));
        pageButtons[i]->setFixedWidth(34);
        bar->addWidget(pageButtons[i]);
    }
    detailButton = namedButton(this, S("显示明细"), S("Command7"));
    checkButton = namedButton(this, S("应收帐可能未生成的客户"), S("Command10"));
    bar->addWidget(detailButton);
    bar->addWidget(checkButton);
    bar->addStretch();
    closeButton = namedButton(this, S("退出"), S("Command9"));
    bar->addWidget(closeButton);
}

// Meant to be called once: each call connects the buttons anew, so after a second call one click
// would ask twice.
void NoticeActionBar::setRequests(const Requests& requests)
{
    m_requests = requests;
    // The pointer to member picks the callback out of m_requests at the time of the click, not at
    // the time of connecting. A callback left empty makes its button do nothing.
    const auto ask = [this](QPushButton* b, std::function<void()> Requests::*what) {
        connect(b, &QPushButton::clicked, this, [this, what] {
            if (m_requests.*what) (m_requests.*what)();
        });
    };
    ask(filterButton, &Requests::filter);
    ask(generateButton, &Requests::generate);
    ask(deleteButton, &Requests::remove);
    ask(checkButton, &Requests::check);
    ask(printButton, &Requests::print);
    ask(detailButton, &Requests::detail);
    for (int i = 0; i < 4; ++i)
        connect(pageButtons[i], &QPushButton::clicked, this, [this, i] {
            // The button's index is the page request: 0 for "|◀" up to 3 for "▶|".
            if (m_requests.page) m_requests.page(i);
        });
    ask(closeButton, &Requests::close);
}

// The exit button has no Command value, so it cannot be disabled from here; the paging buttons go
// together through enablePaging.
void NoticeActionBar::enable(Command c, bool on)
{
    switch (c) {
    case Command::Filter: filterButton->setEnabled(on); break;
    case Command::Generate: generateButton->setEnabled(on); break;
    case Command::Delete: deleteButton->setEnabled(on); break;
    case Command::Print: printButton->setEnabled(on); break;
    case Command::Detail: detailButton->setEnabled(on); break;
    case Command::Check: checkButton->setEnabled(on); break;
    }
}

void NoticeActionBar::enablePaging(bool on)
{
    for (QPushButton* b : pageButtons) b->setEnabled(on);
}

void NoticeActionBar::setFilterCaption(const QString& text)
{
    filterButton->setText(text);
}

void NoticeActionBar::setDetailCaption(const QString& text)
{
    detailButton->setText(text);
}

void NoticeActionBar::hideDetail()
{
    detailButton->hide();
}

QString NoticeActionBar::month() const
{
    return monthBox->text();
}

// The box's length limit holds here too: "2024011" would be cut to "202401".
void NoticeActionBar::setMonth(const QString& month)
{
    monthBox->setText(month);
}
