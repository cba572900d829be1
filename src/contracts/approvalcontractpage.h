#pragma once
// The contract page of the approval screen (Picture3): the contract in view shown read
// only (title, number, tenant, type, amount, term with its length, main terms, signers,
// whether the tenant is a qualified supplier), its attachments, the buttons that open
// the units and fee panels, and the box where the user writes the opinion. The page
// shows what the screen hands it; the screen places the page and the panels over it.
#include <QFrame>
#include <QPoint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace contracts {
struct ApprovalView;
class ContractAttachments;
}

class ApprovalContractPage : public QFrame {
    Q_OBJECT
public:
    // The page of `width` pixels in the screen's right area.
    ApprovalContractPage(QWidget* area, int width);

    // Shows the contract (its attachments are listed apart) and opens the opinion box.
    void showContract(const contracts::ApprovalView& v);
    // Every box, the term's length and the attachments emptied.
    void clear();

    // The title box (Text1(0)) shows `text`.
    void setTitleText(const QString& text);
    // The contract's attachments (Frame3): listed, or none.
    void listAttachments(qint64 contractId);
    void clearAttachments();
    // The opinion box (Text1(10)): its text, filled, focused.
    QString opinionText() const;
    void setOpinion(const QString& text);
    void focusOpinion();
    // The bottom-right corners, in the page, of "租赁单元信息" and "租赁费用信息": the panels open under them.
    QPoint unitsCorner() const;
    QPoint feesCorner() const;

    // Told when "租赁单元信息" (Command7) and "租赁费用信息" (Command16) are clicked.
    std::function<void()> unitsAsked;
    std::function<void()> feesAsked;

private:
    // Controls by role, the control name beside each.
    QLineEdit* fields[11] = {};                           // Text1: 0 the title, 1 合同编号, 2 对方单位, 3 合同类型, 4 合同金额,
                                                          // 5 and 6 合同期 from and to, 8 and 9 the tenant's and our signer;
                                                          // 7 and 10 are the multi-line boxes below
    QPlainTextEdit* terms = nullptr;                      // Text1_7 "主要条款"
    QPlainTextEdit* opinion = nullptr;                    // Text1_10: the opinion
    QLabel* qualifiedSupplier = nullptr;                  // Label1_16: 对方单位是合格供方
    QLabel* leaseLength = nullptr;                        // Label1_17: lease length
    QGroupBox* opinionFrame = nullptr;                    // Frame1: 您的审批意见
    contracts::ContractAttachments* attachments = nullptr; // Frame3: 合同资料或附件, shown only
    QPushButton* unitsButton = nullptr;                   // Command7 "租赁单元信息"
    QPushButton* feesButton = nullptr;                    // Command16 "租赁费用信息"

    void leaseDaysChanged();
};
