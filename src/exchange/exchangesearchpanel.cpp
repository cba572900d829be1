#include "exchange/exchangesearchpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/fields.h"
#include "common/text.h"

ExchangeSearchPanel::ExchangeSearchPanel(QWidget* screen) : QGroupBox(S("原票据查询"), screen)
{
    setObjectName(S("Frame1"));
    auto* f = new QGridLayout(this);
    payerTick = new QCheckBox(S("根据付款人"), this);
    payerTick->setObjectName(S("Check1"));
    payerBox = namedLineEdit(this, S("Text1"));
    numberTick = new QCheckBox(S("根据票据编号"), this);
    numberTick->setObjectName(S("Check2"));
    numberBox = namedLineEdit(this, S("Text2"));
    datesTick = new QCheckBox(S("根据开票日期范围"), this);
    datesTick->setObjectName(S("Check3"));
    dates[0] = new DateBox(this, S("DTPicker1_0"));
    dates[1] = new DateBox(this, S("DTPicker1_1"));
    dates[0]->setAlwaysDated(true);
    dates[1]->setAlwaysDated(true);
    types = namedComboBox(this, S("Combo2"));
    search = namedButton(this, S("查询"), S("Command1"));
    f->addWidget(payerTick, 0, 0, 1, 2);
    f->addWidget(payerBox, 1, 0, 1, 2);
    f->addWidget(numberTick, 2, 0, 1, 2);
    f->addWidget(numberBox, 3, 0, 1, 2);
    f->addWidget(datesTick, 4, 0, 1, 2);
    f->addWidget(dates[0], 5, 0);
    f->addWidget(dates[1], 5, 1);
    f->addWidget(namedLabel(this, S("票据类型"), QStringLiteral("Label1"), 10), 6, 0);
    f->addWidget(types, 7, 0, 1, 2);
    f->addWidget(search, 8, 0, 1, 2);
}

QString ExchangeSearchPanel::refusal() const
{
    if (!payerTick->isChecked() && !numberTick->isChecked() && !datesTick->isChecked()) return S("请选择查询条件");
    return QString();
}

exchange::SearchRequest ExchangeSearchPanel::request(const QString& department, const exchange::TypeEntry& type) const
{
    exchange::SearchRequest r;
    r.department = department;
    r.type = type;
    r.byPayer = payerTick->isChecked();
    r.payer = payerBox->text();
    r.byNumber = numberTick->isChecked();
    r.number = numberBox->text();
    r.byDate = datesTick->isChecked();
    r.from = dates[0]->date();
    r.to = dates[1]->date();
    return r;
}
