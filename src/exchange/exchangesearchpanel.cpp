/*
 * Lays out the search conditions for old receipts and turns them into a SearchRequest. It runs no
 * search itself: the button, Enter in the payer's box and a choice of type call hooks that the
 * screen sets. The screen asks refusal() before it takes request().
 */
#include "exchange/exchangesearchpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/fields.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

ExchangeSearchPanel::ExchangeSearchPanel(QWidget* screen) : QGroupBox(S("原票据查询"), screen)
{
    setObjectName(S("Frame1"));
    auto* f = new QGridLayout(this);
    m_payerTick = new QCheckBox(S("根据付款人"), this);
    m_payerTick->setObjectName(S("Check1"));
    m_payerBox = namedLineEdit(this, S("Text1"));
    m_numberTick = new QCheckBox(S("根据票据编号"), this);
    m_numberTick->setObjectName(S("Check2"));
    m_numberBox = namedLineEdit(this, S("Text2"));
    m_datesTick = new QCheckBox(S("根据开票日期范围"), this);
    m_datesTick->setObjectName(S("Check3"));
    m_dates[0] = new DateBox(this, S("DTPicker1_0"));
    m_dates[1] = new DateBox(this, S("DTPicker1_1"));
    m_dates[0]->setAlwaysDated(true);
    m_dates[1]->setAlwaysDated(true);
    m_types = namedComboBox(this, S("Combo2"));
    m_search = namedButton(this, S("查询"), S("Command1"));
    f->addWidget(m_payerTick, 0, 0, 1, 2);
    f->addWidget(m_payerBox, 1, 0, 1, 2);
    f->addWidget(m_numberTick, 2, 0, 1, 2);
    f->addWidget(m_numberBox, 3, 0, 1, 2);
    f->addWidget(m_datesTick, 4, 0, 1, 2);
    f->addWidget(m_dates[0], 5, 0);
    f->addWidget(m_dates[1], 5, 1);
    f->addWidget(namedLabel(this, S("票据类型"), QStringLiteral("Label1"), 10), 6, 0);
    f->addWidget(m_types, 7, 0, 1, 2);
    f->addWidget(m_search, 8, 0, 1, 2);
    // The hooks are empty until the screen sets them, and calling an empty std::function throws,
    // hence the test in each handler.
    connect(m_search, &QPushButton::clicked, this, [this] {
        if (searchRequested) searchRequested();
    });
    connect(m_payerBox, &QLineEdit::returnPressed, this, [this] {
        if (searchRequested) searchRequested();
    });
    // `activated` comes from a choice by the user and not from setTypes or chooseNoType, so
    // filling the list does not set off typeChosen.
    connect(m_types, &QComboBox::activated, this, [this] {
        if (typeChosen) typeChosen();
    });
}

// Looks at the ticks alone: a ticked condition with an empty box passes. A missing receipt type is
// not covered either, so the caller tests typeIndex() itself.
QString ExchangeSearchPanel::refusal() const
{
    if (!m_payerTick->isChecked() && !m_numberTick->isChecked() && !m_datesTick->isChecked()) return S("请选择查询条件");
    return QString();
}

// Boxes are copied whether ticked or not; the three by... flags tell the search which of them
// count.
exchange::SearchRequest ExchangeSearchPanel::request(const QString& department, const exchange::TypeEntry& type) const
{
    exchange::SearchRequest r;
    r.department = department;
    r.type = type;
    r.byPayer = m_payerTick->isChecked();
    r.payer = m_payerBox->text();
    r.byNumber = m_numberTick->isChecked();
    r.number = m_numberBox->text();
    r.byDate = m_datesTick->isChecked();
    r.from = m_dates[0]->date();
    r.to = m_dates[1]->date();
    return r;
}
void ExchangeSearchPanel::showDay(const QDate& day)
{
    m_dates[0]->setDate(day);
    m_dates[1]->setDate(day);
}

void ExchangeSearchPanel::setTypes(const QList<exchange::TypeEntry>& types)
{
    // Entries must stay in the order of `types`, because the screen uses typeIndex() as an index
    // into its own copy of that list.
    m_types->clear();
    for (const exchange::TypeEntry& t : types) m_types->addItem(t.text, t.kind);
}

// Needed after setTypes, since Qt makes the first entry added to an empty box current by itself.
void ExchangeSearchPanel::chooseNoType()
{
    m_types->setCurrentIndex(-1);
}

int ExchangeSearchPanel::typeIndex() const
{
    return m_types->currentIndex();
}

int ExchangeSearchPanel::typeKind() const
{
    return kindOf(m_types);
}
