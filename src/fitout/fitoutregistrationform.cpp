#include "fitout/fitoutregistrationform.h"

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
    auto* form = new QGridLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    const char* labels[] = {"", "装修地址", "装修户名称", "联系电话", "开工日期", "装修单位", "装修负责人", "联系电话"};
    for (int i = 0; i <= 7; ++i) {
        boxes[i] = namedLineEdit(i == 0 ? screen : this, S("Text1_%1").arg(i));
        if (i == 0) continue;
        const int r = i <= 2 ? i - 1 : 2 + (i - 3) / 2;
        const int c = i <= 2 ? 0 : ((i - 3) % 2) * 2;
        form->addWidget(namedLabel(this, S(labels[i])), r, c);
        form->addWidget(boxes[i], r, c + 1, 1, i <= 2 ? 3 : 1);
    }
    for (int i : {0, 1, 2}) boxes[i]->setReadOnly(true);
    const char* checks[] = {"有设计方案(图)", "领取(告知)装修须知", "设计方案认可"};
    auto* checkRow = new QHBoxLayout;
    for (int i : {0, 2, 1}) {
        marks[i] = new QCheckBox(S(checks[i]), this);
        marks[i]->setObjectName(S("Check1_%1").arg(i));
        checkRow->addWidget(marks[i]);
    }
    checkRow->addStretch(1);
    form->addLayout(checkRow, 5, 0, 1, 4);
}

void FitoutRegistrationForm::clear()
{
    for (QLineEdit* b : boxes) b->clear();
}

void FitoutRegistrationForm::showRegistration(const fitout::Registration& r)
{
    boxes[1]->setText(r.address);
    boxes[2]->setText(r.name);
    boxes[3]->setText(r.phone);
    boxes[4]->setText(userDateText(r.start));
    boxes[5]->setText(r.contractor);
    boxes[6]->setText(r.manager);
    boxes[7]->setText(r.managerPhone);
    marks[0]->setChecked(r.design);
    marks[1]->setChecked(r.rules);
    marks[2]->setChecked(r.approved);
    boxes[0]->setText(userDateText(r.registered));
}

void FitoutRegistrationForm::startNew(const QDate& today)
{
    boxes[4]->setText(userDateText(today));
    boxes[0]->setText(userDateText(today));
}

void FitoutRegistrationForm::fill(fitout::NewRegistration& r) const
{
    r.address = boxes[1]->text();
    r.name = boxes[2]->text();
    r.form = {boxes[3]->text(), boxes[4]->text(), boxes[5]->text(), boxes[6]->text(), boxes[7]->text()};
    r.design = marks[0]->isChecked();
    r.rules = marks[1]->isChecked();
    r.approved = marks[2]->isChecked();
}

void FitoutRegistrationForm::setParty(const QString& address, const QString& name)
{
    boxes[1]->setText(address);
    boxes[2]->setText(name);
}

void FitoutRegistrationForm::showRegistered(const QDate& day)
{
    boxes[0]->setText(userDateText(day));
}

QString FitoutRegistrationForm::address() const
{
    return boxes[1]->text();
}

QString FitoutRegistrationForm::partyName() const
{
    return boxes[2]->text();
}

QString FitoutRegistrationForm::contractor() const
{
    return boxes[5]->text();
}

QDate FitoutRegistrationForm::registered() const
{
    return parseUserDate(boxes[0]->text());
}
