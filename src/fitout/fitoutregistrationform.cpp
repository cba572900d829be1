/*
 * Lays out the boxes and marks of one registration and moves values between them and the data
 * structs. The box index is the shared key: showRegistration, fill, setParty and the getters must
 * agree on which index holds which field. Dates are kept here only as text, written by
 * userDateText and read back by parseUserDate.
 */
#include "fitout/fitoutregistrationform.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/text.h"

FitoutRegistrationForm::FitoutRegistrationForm(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("registrationForm"));
    auto* form = new QGridLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    const char* labels[] = {"", "装修地址", "装修户名称", "联系电话", "开工日期", "装修单位", "装修负责人", "联系电话"};
    for (int i = 0; i <= 7; ++i) {
        // Box 0 gets the screen as its parent and skips the grid below; placeDateIn later puts it
        // into a row.
        m_boxes[i] = namedLineEdit(i == 0 ? screen : this, S("Text1_%1").arg(i));
        if (i == 0) continue;
        // Boxes 1 and 2 take a row each and span three columns; from 3 on they stand two to a row.
        // Box 6 gives row 2 + 3 / 2 = 3 and column 2, box 7 row 4 and column 0, so the marks
        // follow in row 5.
        const int r = i <= 2 ? i - 1 : 2 + (i - 3) / 2;
        const int c = i <= 2 ? 0 : ((i - 3) % 2) * 2;
        form->addWidget(namedLabel(this, S(labels[i])), r, c);
        form->addWidget(m_boxes[i], r, c + 1, 1, i <= 2 ? 3 : 1);
    }
    // These three are set by code only, through setParty, startNew and showRegistered; setText
    // still works on a read-only box.
    for (int i : {0, 1, 2}) m_boxes[i]->setReadOnly(true);
    const char* checks[] = {"有设计方案(图)", "领取(告知)装修须知", "设计方案认可"};
    auto* checkRow = new QHBoxLayout;
    // Only the display order differs: each mark keeps its own index, which showRegistration and
    // fill rely on.
    for (int i : {0, 2, 1}) {
        m_marks[i] = new QCheckBox(S(checks[i]), this);
        m_marks[i]->setObjectName(S("Check1_%1").arg(i));
        checkRow->addWidget(m_marks[i]);
    }
    checkRow->addStretch(1);
    form->addLayout(checkRow, 5, 0, 1, 4);
}

void FitoutRegistrationForm::clear()
{
    for (QLineEdit* b : m_boxes) b->clear();
}

void FitoutRegistrationForm::showRegistration(const fitout::Registration& r)
{
    m_boxes[1]->setText(r.address);
    m_boxes[2]->setText(r.name);
    m_boxes[3]->setText(r.phone);
    m_boxes[4]->setText(userDateText(r.start));
    m_boxes[5]->setText(r.contractor);
    m_boxes[6]->setText(r.manager);
    m_boxes[7]->setText(r.managerPhone);
    m_marks[0]->setChecked(r.design);
    m_marks[1]->setChecked(r.rules);
    m_marks[2]->setChecked(r.approved);
    m_boxes[0]->setText(userDateText(r.registered));
}

void FitoutRegistrationForm::startNew(const QDate& today)
{
    m_boxes[4]->setText(userDateText(today));
    m_boxes[0]->setText(userDateText(today));
}

void FitoutRegistrationForm::fill(fitout::NewRegistration& r) const
{
    r.address = m_boxes[1]->text();
    r.name = m_boxes[2]->text();
    // Filled by position, so the order must stay that of the struct's members. All five are
    // strings, so two swapped entries would still compile. The start date is passed on as typed,
    // without a check.
    r.form = {m_boxes[3]->text(), m_boxes[4]->text(), m_boxes[5]->text(), m_boxes[6]->text(), m_boxes[7]->text()};
    r.design = m_marks[0]->isChecked();
    r.rules = m_marks[1]->isChecked();
    r.approved = m_marks[2]->isChecked();
}

void FitoutRegistrationForm::setParty(const QString& address, const QString& name)
{
    m_boxes[1]->setText(address);
    m_boxes[2]->setText(name);
}

void FitoutRegistrationForm::showRegistered(const QDate& day)
{
    m_boxes[0]->setText(userDateText(day));
}

QString FitoutRegistrationForm::address() const
{
    return m_boxes[1]->text();
}

QString FitoutRegistrationForm::partyName() const
{
    return m_boxes[2]->text();
}

QString FitoutRegistrationForm::contractor() const
{
    return m_boxes[5]->text();
}

QDate FitoutRegistrationForm::registered() const
{
    return parseUserDate(m_boxes[0]->text());
}

void FitoutRegistrationForm::placeDateIn(QBoxLayout* row)
{
    m_boxes[0]->setMaximumWidth(110);
    row->addWidget(m_boxes[0]);
}
