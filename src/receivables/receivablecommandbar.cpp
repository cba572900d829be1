/*
 * Builds the precision choice and the command buttons, forwards each button's click as a signal
 * and arranges the two groups by hand. Enabling goes through one settled flag: setSettled stores
 * it, and later enable calls are combined with it, so callers need not test it themselves. The
 * arrangement rests on sideBySide, which both heightForWidth and resizeEvent ask, so the height
 * reserved and the places given agree.
 */
#include "receivables/receivablecommandbar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls.h"
#include "common/text.h"

ReceivableCommandBar::ReceivableCommandBar()
{
    auto* precisionBox = new QGroupBox(QStringLiteral("精度"));
    precisionBox->setObjectName(QStringLiteral("Picture2"));
    auto* pl = new QHBoxLayout(precisionBox);
    pl->setContentsMargins(4, 0, 4, 0);
    const char* units[] = {"元", "角", "分"};
    // The index doubles as the number of decimals that precision() returns: 0 for 元, 1 for 角, 2
    // for 分.
    for (int i = 0; i < 3; ++i) {
        m_precision[i] = new QRadioButton(QString::fromUtf8(units[i]));
        m_precision[i]->setObjectName(QStringLiteral("Option5(%1)").arg(i));
        pl->addWidget(m_precision[i]);
    }
    m_precision[2]->setChecked(true);
    m_generate = namedButton(nullptr, S("生成应收帐"), S("Command6"));
    m_check = namedButton(nullptr, S("应收核对"), S("Command9"));
    m_addRow = namedButton(nullptr, S("新增"), S("Command10"));
    m_deleteRow = namedButton(nullptr, S("删除"), S("Command7"));
    m_saveRows = namedButton(nullptr, S("保存"), S("Command8"));
    m_export = namedButton(nullptr, S("输出EXCEL"), S("Command11"));
    connect(m_generate, &QPushButton::clicked, this, &ReceivableCommandBar::generateClicked);
    connect(m_check, &QPushButton::clicked, this, &ReceivableCommandBar::checkClicked);
    connect(m_addRow, &QPushButton::clicked, this, &ReceivableCommandBar::addClicked);
    connect(m_deleteRow, &QPushButton::clicked, this, &ReceivableCommandBar::deleteClicked);
    connect(m_saveRows, &QPushButton::clicked, this, &ReceivableCommandBar::saveClicked);
    connect(m_export, &QPushButton::clicked, this, &ReceivableCommandBar::exportClicked);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* sl = new QGridLayout(strip);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setVerticalSpacing(2);
    sl->addWidget(m_generate, 0, 0);
    sl->addWidget(m_check, 0, 1);
    sl->addWidget(m_export, 0, 2);
    sl->addWidget(m_addRow, 1, 0);
    sl->addWidget(m_deleteRow, 1, 1);
    sl->addWidget(m_saveRows, 1, 2);

    m_precisionBox = precisionBox;
    m_buttons = strip;
    // The bar has no layout of its own; as plain children the two groups stay where resizeEvent
    // puts them, and the bar deletes them with itself.
    precisionBox->setParent(this);
    strip->setParent(this);
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag an enclosing layout would not ask heightForWidth and would reserve the
    // side-by-side height of sizeHint.
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

int ReceivableCommandBar::precision() const
{
    for (int i = 0; i < 3; ++i)
        if (m_precision[i]->isChecked()) return i;
    return 2;
}

// Lifting the lock enables the three list commands at once, but deleting and saving stay off until
// enableRowCommands(true) is called.
void ReceivableCommandBar::setSettled(bool settled)
{
    m_settled = settled;
    for (QPushButton* b : {m_generate, m_check, m_addRow}) b->setEnabled(!settled);
    disableRowCommands();
}

// The flag is read only at the call, so a change of it has to set the buttons again, as setSettled
// does.
void ReceivableCommandBar::enableLocked(QWidget* w, bool on)
{
    w->setEnabled(on && !m_settled);
}

void ReceivableCommandBar::enableListCommands(bool on)
{
    enableLocked(m_generate, on);
    enableLocked(m_check, on);
    enableLocked(m_addRow, on);
}

void ReceivableCommandBar::enableRowCommands(bool on)
{
    enableLocked(m_deleteRow, on);
    enableLocked(m_saveRows, on);
}

void ReceivableCommandBar::disableRowCommands()
{
    m_deleteRow->setEnabled(false);
    m_saveRows->setEnabled(false);
}

// ---------------------------------------------------------------- arrangement

bool ReceivableCommandBar::sideBySide(int w) const
{
    // Widths of 100 and 200 need 306 with the gap: at 306 the groups lie side by side, at 305 they
    // are stacked.
    return m_precisionBox->sizeHint().width() + kGap + m_buttons->sizeHint().width() <= w;
}

QSize ReceivableCommandBar::sizeHint() const
{
    const QSize a = m_precisionBox->sizeHint(), b = m_buttons->sizeHint();
    return {a.width() + kGap + b.width(), qMax(a.height(), b.height())};
}

QSize ReceivableCommandBar::minimumSizeHint() const
{
    const QSize a = m_precisionBox->sizeHint(), b = m_buttons->sizeHint();
    // The width is that of the wider group alone, so the bar can shrink far enough to be stacked;
    // the extra height then comes from heightForWidth.
    return {qMax(a.width(), b.width()), qMax(a.height(), b.height())};
}

int ReceivableCommandBar::heightForWidth(int w) const
{
    const QSize a = m_precisionBox->sizeHint(), b = m_buttons->sizeHint();
    return sideBySide(w) ? qMax(a.height(), b.height()) : a.height() + kGap + b.height();
}

// setFixedHeight also sets the minimum height, so a resize that keeps the arrangement finds the
// two equal and does not set the height again.
void ReceivableCommandBar::resizeEvent(QResizeEvent*)
{
    // The height follows the arrangement the width allows (the frame's layout then
    // gives the list what is left).
    if (const int h = heightForWidth(width()); h != minimumHeight()) setFixedHeight(h);
    const QSize a = m_precisionBox->sizeHint(), b = m_buttons->sizeHint();
    m_precisionBox->setGeometry(0, 0, a.width(), a.height());
    if (sideBySide(width()))
        m_buttons->setGeometry(width() - b.width(), 0, b.width(), b.height());
    else
        m_buttons->setGeometry(0, a.height() + kGap, qMin(b.width(), width()), b.height());
}
