#pragma once
// "合同信息" of the deposit screen (Frame10): the contract chosen in the tree, with the
// contracts it renews. The panel keeps the header it shows and the renewal chain; the
// screen reads the contract, its customer and the chain from here, not from the boxes.
#include <QGroupBox>
#include <QStringList>
#include <optional>

#include "collection/deposits.h"

class QLineEdit;

namespace collection {

class DepositContractHeader : public QGroupBox {
    Q_OBJECT
public:
    explicit DepositContractHeader(QWidget* screen);

    // Every box emptied, no contract chosen.
    void clear();
    void show(const deposits::ContractHeader& h);
    // The contracts the shown one renews, nearest first.
    void showRenewed(const QStringList& contractNos);
    // The contract shown (empty when none), its customer text.
    QString contractNo() const { return m_header ? m_header->contractNo : QString(); }
    QString party() const { return m_header ? m_header->party : QString(); }
    const QStringList& renewedContracts() const { return m_renewed; }

private:
    QLineEdit* m_contractNoBox = nullptr; // Text2(10) "合同编号"
    QLineEdit* m_partyBox = nullptr;      // Text2(11) "客户名称"
    QLineEdit* m_locationBox = nullptr;   // Text2(12) "座    落"
    QLineEdit* m_areaBox = nullptr;       // Text2(0) "租赁面积"
    QLineEdit* m_amountBox = nullptr;     // Text2(1) "合同金额"
    QLineEdit* m_startBox = nullptr;      // Text2(2) "承租期" "从"
    QLineEdit* m_endBox = nullptr;        // Text2(3) "至"
    QLineEdit* m_renewedBox = nullptr;    // Text2(4) "原对应合同编号"

    std::optional<deposits::ContractHeader> m_header;
    QStringList m_renewed;
};

} // namespace collection
