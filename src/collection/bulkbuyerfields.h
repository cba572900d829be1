#pragma once
// The buyer a large payer's receipt names: 付款人, 税号, 地址, 账号 and the remark,
// filled in by the cashier (the payer given by the screen from the listed rows).
#include <QObject>
#include <QStringList>

#include "collection/confirmation.h"

class QGridLayout;
class QLineEdit;

namespace collection {

class BulkBuyerFields : public QObject {
    Q_OBJECT
public:
    // Lays the four buyer boxes out on two rows from `firstRow` of `rows`, its controls
    // on the rows' widget; the remark follows with placeRemark.
    BulkBuyerFields(QGridLayout* rows, int firstRow, QObject* parent);
    // The remark on row `row` of `rows`.
    void placeRemark(QGridLayout* rows, int row);

    // The buyer blank, or only the payer given.
    void clear();
    void setPayer(const QString& name);

    Buyer buyer() const;
    QStringList buyerTexts() const; // 付款人, 税号, 地址, 账号, 备注
    QString payer() const;
    QString address() const;
    QString remark() const;

private:
    QLineEdit* m_buyerBox[5] = {}; // Text5: 0 付款人, 1 税号, 2 地址, 3 账号, 4 备注
};

} // namespace collection
