/*
 * Keeps the buyer's details in five text boxes addressed by index, and reads them back singly, as
 * a list or as one Buyer. The constructor places the first four and placeRemark the fifth, so the
 * screen can put other rows between them.
 */
#include "collection/bulkbuyerfields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/controls.h"
#include "common/text.h"

namespace collection {

BulkBuyerFields::BulkBuyerFields(QGridLayout* g, int firstRow, QObject* parent) : QObject(parent)
{
    setObjectName(S("buyerFields"));
    QWidget* w = g->parentWidget();
    const char* buyerCaptions[] = {"付款人", "税   号", "地   址", "账   号"};
    // All five are created here, so clear and the getters can use the remark box before it has
    // been placed.
    for (int i = 0; i < 5; ++i) m_buyerBox[i] = namedLineEdit(w, S("Text5(%1)").arg(i));
    for (int i = 0; i < 4; ++i) {
        // Two pairs to a row, three columns each: i = 3 lands on firstRow + 1 with its label in
        // column 3 and its box over columns 4 and 5.
        g->addWidget(namedLabel(w, S(buyerCaptions[i])), firstRow + i / 2, (i % 2) * 3);
        g->addWidget(m_buyerBox[i], firstRow + i / 2, (i % 2) * 3 + 1, 1, 2);
    }
}

void BulkBuyerFields::placeRemark(QGridLayout* g, int row)
{
    g->addWidget(namedLabel(g->parentWidget(), S("备注")), row, 0);
    g->addWidget(m_buyerBox[4], row, 1, 1, 5);
}

void BulkBuyerFields::clear()
{
    for (QLineEdit* e : m_buyerBox) e->clear();
}

void BulkBuyerFields::setPayer(const QString& name)
{
    m_buyerBox[0]->setText(name);
}

Buyer BulkBuyerFields::buyer() const
{
    // Filled by position, so the box order has to follow the member order of Buyer.
    return Buyer{m_buyerBox[0]->text(), m_buyerBox[1]->text(), m_buyerBox[2]->text(), m_buyerBox[3]->text(), m_buyerBox[4]->text()};
}

QStringList BulkBuyerFields::buyerTexts() const
{
    QStringList texts;
    for (QLineEdit* e : m_buyerBox) texts << e->text();
    return texts;
}

QString BulkBuyerFields::payer() const
{
    return m_buyerBox[0]->text();
}

QString BulkBuyerFields::address() const
{
    return m_buyerBox[2]->text();
}

QString BulkBuyerFields::remark() const
{
    return m_buyerBox[4]->text();
}

} // namespace collection
