#pragma once
// "应收列表条件": what the large payer screen lists: tenants or owners, part of the
// payer's name, a house nature, the fee item (required), the last month and whether
// only the receivables already due are ticked. The panel keeps what was picked from
// its lists (the nature and fee item as codes, not their texts) and hands the screen
// the conditions or the message that refuses them.
#include <QList>
#include <QString>
#include <functional>

#include "collection/bulkdata.h"
#include "collection/linetax.h"
#include "common/overlaypanel.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace collection {

class BulkConditionPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit BulkConditionPanel(QWidget* screen);

    // The pick lists: the house natures, and the office's fee items by category.
    void setNatures(const QList<CodeName>& natures);
    void setFeeItems(const QList<FeeItemTax>& items);
    // Blanks every box.
    void clearBoxes();
    // A new list: the name, nature and fee item blank, the last month `month`.
    void startConditions(const QString& month);

    // The conditions as chosen, or the first message refusing them.
    struct Conditions {
        BulkListQuery query;
        bool dueOnly = false; // 全部已到期的应收账: only the due ones are ticked
        CodeName item;        // the fee item listed
        QString refusal;
    };
    Conditions conditions(const QString& office) const;

    // A fee item node: its code and name are kept, the box shows its text.
    void TreeView3_NodeClick(QTreeWidgetItem* node);
    // "确定".
    std::function<void()> confirmed;

private:
    QRadioButton* m_payerKind[2] = {};        // Option3: 0 tenants, 1 owners
    QCheckBox* m_useCondition[4] = {};        // Check1: name, nature, last month, due only
    QLineEdit* m_conditionBox[4] = {};        // Text2: name, nature, last month, fee item
    QLabel* m_itemCaption = nullptr;          // Label1(7)
    QLabel* m_itemRequired = nullptr;         // Label1(8)
    QPushButton* m_pickNature = nullptr;      // Command5
    QPushButton* m_pickItem = nullptr;        // Command6
    QPushButton* m_pickMonth = nullptr;       // Command4
    QListWidget* m_natureList = nullptr;      // List1
    QTreeWidget* m_itemTree = nullptr;        // TreeView3
    QCalendarWidget* m_monthPicker = nullptr; // MonthView1
    QPushButton* m_confirm = nullptr;         // Command12
    QPushButton* m_quit = nullptr;            // Command14

    QList<FeeItemTax> m_items;
    QList<CodeName> m_natures;
    CodeName m_nature; // picked into Text2(1), read while the box shows it
    CodeName m_item;   // picked into Text2(3), likewise
};

} // namespace collection
