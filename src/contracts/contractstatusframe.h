#pragma once
// "合同状态信息" on the contract page: the signing, entry into force and termination
// of the contract on screen, with its state. "合同签订" records the signing (and the
// entry into force with "签定即生效"); once signed the same button reads "合同生效" and
// puts the contract in force; "合同中止" terminates it after a question.
#include <QGroupBox>
#include <QHash>
#include <functional>

#include "contracts/contractrules.h"

class DateBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace contracts {

class ContractStatusFrame : public QGroupBox {
    Q_OBJECT
public:
    // Frame1 on the page, with the page's signing, effect and termination date boxes
    // (11, 14, 12), the termination reason (15) and the archive number (16) laid into it.
    ContractStatusFrame(QWidget* page, const QHash<int, DateBox*>& dates, QLineEdit* reason, QLineEdit* archiveNo);

    // What the frame needs of the page when the user signs or terminates: the saved
    // contract (0: none) and the page's boxes as typed. The screen hands it in once.
    struct Page {
        qint64 contractId = 0;
        ContractForm form;
    };
    void setPage(std::function<Page()> page) { m_page = std::move(page); }

    // No contract: both commands off, "合同签订" again, no state.
    void clear();
    // The contract's state and the commands it allows.
    void showState(const QString& caption);
    void applyCommands(const Commands& k);

    void signClicked();      // Command18
    void terminateClicked(); // Command19

signals:
    // The contract was signed, put in force or terminated: the screen shows it anew.
    void contractChanged(const QString& number);
    // The contract was terminated (before it is shown anew).
    void terminated(const QString& number);

private:
    // Controls by role, the control name beside each.
    QCheckBox* m_signedIsEffective = nullptr; // Check2: 签定即生效
    QPushButton* m_sign = nullptr;            // Command18: "合同签订" / "合同生效"
    QPushButton* m_terminate = nullptr;       // Command19: "合同中止"
    QLabel* m_stateLabel = nullptr;           // Label1_18: the contract's state ("合同状态：")

    std::function<Page()> m_page;
    QLineEdit* m_archiveNo = nullptr;
    bool m_signs = true; // Command18 signs ("合同签订"); otherwise it puts the contract in force ("合同生效")
};

} // namespace contracts
