/*
 * Shows and saves two separate reminder settings, contract expiry and arrears, both read and
 * stored under the signed-in session's department and post codes. The constructor builds two
 * framed groups and then loads the stored values into them. Each group has its own save button,
 * which writes that group's controls and leaves the other's unsaved edits alone. Database work
 * runs through runGuarded, and a save reports success when that call returns true.
 */
#include "ending/frm合同提醒设置.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "ending/reminders.h"
#include "common/text.h"

// Form_Load runs last because it writes into the edit and the tick boxes, which must exist by
// then. The frames own their controls and this widget owns the frames, so nothing here is deleted
// by hand.
Frm合同提醒设置::Frm合同提醒设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("Frm合同提醒设置"));
    setWindowTitle(S("提醒设置"));

    expiryFrame = new QGroupBox(S("合同提醒设置"), this);
    expiryFrame->setObjectName(S("Frame1"));
    daysAheadLabel = new QLabel(S("合同到期提前天数"), expiryFrame);
    daysAheadLabel->setObjectName(S("labDJDY"));
    m_daysAhead = namedLineEdit(expiryFrame, S("Text1"));
    m_daysAhead->setMaximumWidth(80);
    m_expiryOn = new QCheckBox(S("合同到期提醒功能开启"), expiryFrame);
    m_expiryOn->setObjectName(S("Check3"));
    saveExpiryButton = namedButton(expiryFrame, S("保存"), S("Command1"));
    auto* days = new QHBoxLayout;
    days->addWidget(daysAheadLabel);
    days->addWidget(m_daysAhead);
    days->addStretch(1);
    auto* f1 = new QVBoxLayout(expiryFrame);
    f1->addLayout(days);
    auto* f1b = new QHBoxLayout;
    f1b->addWidget(m_expiryOn);
    f1b->addStretch(1);
    f1b->addWidget(saveExpiryButton);
    f1->addLayout(f1b);

    arrearsFrame = new QGroupBox(S("欠费提醒设置"), this);
    arrearsFrame->setObjectName(S("Frame2"));
    m_arrearsOn = new QCheckBox(S("欠费提醒统计功能开启"), arrearsFrame);
    m_arrearsOn->setObjectName(S("Check1"));
    saveArrearsButton = namedButton(arrearsFrame, S("保存"), S("Command3"));
    auto* f2 = new QHBoxLayout(arrearsFrame);
    f2->addWidget(m_arrearsOn);
    f2->addStretch(1);
    f2->addWidget(saveArrearsButton);

    closeButton = namedButton(this, S("退出"), S("Command2"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(expiryFrame);
    outer->addWidget(arrearsFrame);
    outer->addStretch(1);
    outer->addLayout(bottom);

    connect(saveExpiryButton, &QPushButton::clicked, this, [this] { saveExpiryClicked(); });
    connect(saveArrearsButton, &QPushButton::clicked, this, [this] { saveArrearsClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    resize(380, 230);
    centreWhenFirstShown(this);
    Form_Load();
}

// Fills the controls from the two stored settings in a single guarded block. If the expiry setting
// cannot be read, the arrears setting is not tried and its box keeps its state.
void Frm合同提醒设置::Form_Load()
{
    const Session& user = Session::current();
    runGuarded(
        [&] {
            Db& db = Db::shared();
            const std::optional<ending::reminders::ExpirySetting> e = ending::reminders::readExpirySetting(db, user.CurrentDeptNo, user.CurrentPostCode);
            // With no stored setting for this department and post, the screen shows 0 days and an
            // unticked box.
            m_daysAhead->setText(QString::number(e ? e->daysAhead : 0));
            m_expiryOn->setChecked(e && e->enabled);
            m_daysAhead->selectAll();
            const std::optional<bool> a = ending::reminders::readArrearsSetting(db, user.CurrentDeptNo, user.CurrentPostCode);
            // Both tests are needed: the first asks whether a setting is stored, the second
            // whether it is on. A stored "off" must leave the box unticked.
            m_arrearsOn->setChecked(a && *a);
        },
        [](const DbError& e) {
            Messages::info(e.isRefusal() ? e.text() : e.plainLead() + e.description() + QLatin1Char(' ') + e.nativeCode(),
                           Messages::programName());
        });
}

void Frm合同提醒设置::saveExpiryClicked()
{
    const Session& user = Session::current();
    // The typed text is judged before leadingInteger converts it, so a refused entry never reaches
    // the database and stays selected for retyping.
    const QString refusal = ending::reminders::daysAheadRefusal(m_daysAhead->text());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, S("提示"));
        m_daysAhead->setFocus();
        m_daysAhead->selectAll();
        return;
    }
    bool added = false;
    if (!runGuarded([&] {
            // Days and tick are saved as one setting, so switching the reminder off still needs an
            // acceptable number of days in the box.
            added = ending::reminders::saveExpirySetting(Db::shared(), user.CurrentDeptNo, user.CurrentPostCode,
                                                 {ending::reminders::leadingInteger(m_daysAhead->text()), m_expiryOn->isChecked()});
        }))
        return;
    Messages::info(added ? S("保存成功!") : S("修改成功!"), S("提示"));
}

// No input test is needed here, since a tick box can hold just on or off. The returned flag tells
// a new record from a changed one and picks the message.
void Frm合同提醒设置::saveArrearsClicked()
{
    const Session& user = Session::current();
    bool added = false;
    if (!runGuarded(
            [&] { added = ending::reminders::saveArrearsSetting(Db::shared(), user.CurrentDeptNo, user.CurrentPostCode, m_arrearsOn->isChecked()); }))
        return;
    Messages::info(added ? S("保存成功!") : S("修改成功!"), S("提示"));
}
