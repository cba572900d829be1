#pragma once
// The notice deletion panel of the second owner billing screen (frm应收款处理,
// Picture1): an office, a door and a household chosen, the household's bills listed
// with the receivables of the one picked, and the picked bill deleted, or the bills of
// a range of months deleted by office, door or household, with or without their
// receivables. It keeps the household's bills it lists (one per Grid2 row) and the fee
// items that name the receivables.
#include <QFrame>
#include <functional>

#include "ownerbilling/naturebilling.h"

class CodedCombo;
class Grid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ownerbilling {

class BillDeletionPanel : public QFrame {
    Q_OBJECT
public:
    explicit BillDeletionPanel(QWidget* screen);

    // Handlers, public so that a test drives them as a user would.
    void officeChosen(); // Combo2
    void doorChosen(); // Combo3
    void roomClicked(); // List5
    void noticeClicked(); // Grid2
    void batchDeleteClicked(); // Command4: 开始批处理删除
    void deleteChosenClicked(); // Command11: 删除所选通知单

    // The fee items whose names the receivables of a bill show.
    void listFeeItems(const QList<ListEntry>& items);

    // The screen's commands held off while a deletion runs.
    std::function<void(bool)> busy;
    // Command3 clicked: back to the generation.
    std::function<void()> onBack;

    // An office listed in Combo2, and none chosen once they are all listed.
    void addOffice(const QString& code, const QString& name);
    void chooseNoOffice();
    // The two deletion commands (Command4, Command11) open or held off.
    void setCommandsEnabled(bool on);

private:
    CodedCombo* office = nullptr;        // Combo2: the office whose bills are deleted: "code name", the code as item data
    QComboBox* door = nullptr;           // Combo3: the door "门牌", the building's number as item data
    QListWidget* rooms = nullptr;        // List5: "室/住户", each entry's record number as item data
    QCheckBox* showLeft = nullptr;       // Check6: "显示已退户的业户"
    QLineEdit* householdInfo[2] = {};    // Text6 (read-only): 0 "业户姓名", 1 "通知单数"
    Grid* notices = nullptr;             // Grid2: the notices "付款通知单列表", the bill's id and book in hidden columns
    Grid* noticeLines = nullptr;         // Grid3: the chosen notice's receivables "对应通知单应收明细列表"
    QPushButton* deleteChosen = nullptr; // Command11: "删除所选通知单"
    QCheckBox* withReceivables = nullptr; // Check7: "同时删除应收账"
    QLineEdit* months[2] = {};           // Text8: the batch deletion months, 0 from, 1 to
    QRadioButton* scope[3] = {};         // Option2: the batch deletion's scope, 0 "按小区/管理处", 1 "按所选门牌", 2 "按所选住户"
    QPushButton* batchDelete = nullptr;  // Command4: "开始批处理删除"
    QPushButton* backToGeneration = nullptr; // Command3: "返回生成界面"

    // The kept bill of a Grid2 row; nullptr for none.
    const HouseholdBill* billAt(int row) const;
    QList<HouseholdBill> m_bills; // the household's bills, one per Grid2 row
    QList<HouseholdEntry> m_households; // the door's households, one per List5 entry
    QList<ListEntry> m_items;
};

} // namespace ownerbilling
