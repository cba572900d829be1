#pragma once
// The receivable page of the owner billing screen (frm业主应收管理, Picture1): the office's
// owners with their household accounts ticked, the fee items and the range of months,
// and the receivables generated for the ticked accounts or those stored for the ticked
// owners, in the grid "应收列表". It keeps the fee items it lists and the registrations
// the last generation collected, which the owner's difference row reads.
#include <QWidget>

#include "ownerbilling/billingdata.h"

class Grid;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ownerbilling {

class OwnerTickTree;

class OwnerReceivablePanel : public QWidget {
    Q_OBJECT
public:
    explicit OwnerReceivablePanel(QWidget* pages);

    // Handlers, public so that a test drives them as a user would.
    void allItemsClicked(); // Check2
    void generateClicked(); // Command1: 应收生成
    void viewClicked();     // Command2: 应收查看
    // The owner's difference row of one month for the selected fee items, from the
    // registrations the last generation collected; its rows join the grid.
    void 应收生成(int month, const QString& owner, const QString& label);

    // The fee items listed, none ticked.
    void listFeeItems(const QList<FeeItemEntry>& items);
    // The office's owners listed; generating is offered once there are owners, viewing always.
    void listOwners(const QList<Owner>& owners);
    void setMonths(const QString& month); // both ends of the range

    const QList<FeeRegistration>& collectedRegistrations() const { return m_collected; }

private:
    OwnerTickTree* owners = nullptr; // TreeView1 with Check1: the owners and their accounts
    QWidget* choice = nullptr;       // Picture2: the item and month choice with the buttons
    QListWidget* feeItems = nullptr; // List1: the fee items "收费项目", codes as item data
    QCheckBox* allItems = nullptr;   // Check2: select all the fee items
    QLineEdit* months[2] = {};       // Text1: "收费年月范围": 0 from, 1 to
    QPushButton* generate = nullptr; // Command1: "应收生成"
    QPushButton* view = nullptr;     // Command2: "应收查看"
    Grid* grid = nullptr;            // MSFlexGrid1: the receivables "应收列表"

    QString itemEntry(const QString& code) const;
    void appendGeneratedRows(const GenerationRun& run);

    QList<FeeItemEntry> m_items; // one per List1 entry
    QList<FeeRegistration> m_collected;
};

} // namespace ownerbilling
