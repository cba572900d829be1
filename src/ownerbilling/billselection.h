#pragma once
// What the second owner billing screen (frm应收款处理) bills: the office, the range of
// months, owners or their tenants, the doors (buildings), fee items and house natures
// ticked, and the rooms of the ticked doors. The office lists its doors, the doors
// ticked list their rooms (of the owners or the tenants); the generation and the bills
// take what is chosen, the bills after the checks a print makes first. Each list entry
// keeps its record's number as item data.
#include <QObject>

#include "ownerbilling/naturebilling.h"

class CodedCombo;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace ownerbilling {

class BillSelection : public QObject {
    Q_OBJECT
public:
    // The office and the months go into `officeRow` (the screen's office strip), the
    // column of doors, fee items and natures into `middle`, the rooms into `right`.
    BillSelection(QWidget* screen, QBoxLayout* officeRow, QBoxLayout* middle, QBoxLayout* right);

    // Handlers, public so that a test drives them as a user would.
    void officeChosen(); // cobGYD
    void doorsClicked(); // List1
    void fillRooms(); // ShouDatatoList4
    void allTicked(int which); // Check1..Check4: select all or none

    void listFeeItems(const QList<ListEntry>& items);
    void listNatures(const QList<ListEntry>& natures);

    QString officeCode() const;
    // The months typed, trimmed, into the request.
    void typedMonths(BillRequest& r) const;
    // The choices as the generation takes them, unchecked.
    NatureSelection forGeneration() const;
    // The choices as the bills take them (months, fee items, rooms, owners or tenants)
    // and the natures ticked, after the checks in order: the months given and each a
    // month, a fee item, a nature, a room. The first that fails is told and false given.
    bool forBills(BillRequest& r, QStringList& natures);

    // An office listed in cobGYD, and none chosen once they are all listed.
    void addOffice(const QString& code, const QString& name);
    void chooseNoOffice();
    // The focus to the first month; `next` after the last month in the tab order.
    void focusFirstMonth();
    void putInTabOrderAfterMonths(QWidget* next);
    // The doors, fee items and natures column and the rooms open or held off.
    void setListsEnabled(bool on);

private:
    CodedCombo* office = nullptr;       // cobGYD: the office bills are made for: "code name", the code as item data
    QLineEdit* months[2] = {};          // Text5: the months "应收账生成 年月范围设置", 0 from, 1 to
    QRadioButton* billed[2] = {};       // Option1: who is billed, 0 "业主", 1 "租赁户"
    // Picture3: the left column of the doors, fee items and house kinds boxes
    QWidget* leftColumn = nullptr;
    QWidget* doorsBox = nullptr;        // Picture4: the doors
    QListWidget* doors = nullptr;       // List1: "地址(门牌)"
    QCheckBox* allDoors = nullptr;      // Check1: "全选" the doors
    QWidget* feeItemsBox = nullptr;     // Picture5: the fee items
    QListWidget* feeItems = nullptr;    // List2: "选择收费项目", the code beside the number
    QCheckBox* allFeeItems = nullptr;   // Check2: "全选" the fee items
    QWidget* naturesBox = nullptr;      // Picture6: the house kinds
    QListWidget* natures = nullptr;     // List3: "选择房屋性质", the code beside the number
    QCheckBox* allNatures = nullptr;    // Check3: "全选" the house kinds
    QWidget* roomsBox = nullptr;        // Picture7: the rooms
    QLabel* roomsCaption = nullptr;     // Label2_4: the room list's caption, naming who is billed
    QListWidget* rooms = nullptr;       // List4: "地址(室号)列表"
    QCheckBox* allRooms = nullptr;      // Check4: "全选" the rooms

    // While "全选" of the doors clears them, the doors' own handler stays quiet.
    bool m_clearingDoors = false;
};

} // namespace ownerbilling
