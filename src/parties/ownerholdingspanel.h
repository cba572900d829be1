#pragma once
// The owner screen's holdings panel ("Picture2", 商户租赁商铺) of one owner: the
// units the owner holds, one per row, the editor of the chosen or a new holding, the
// transfer, and the unit picker ("Picture5") of the office's buildings. The panel keeps
// the owner it was opened for, the holdings it lists and the unit chosen; it tells the
// screen the owner's held area after each reading and when the user leaves it.
#include <QList>
#include <functional>
#include <optional>

#include "common/decimal.h"
#include "common/overlaypanel.h"
#include "parties/owners.h"

class DateBox;
class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class OwnerHoldingsPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit OwnerHoldingsPanel(QWidget* area);

    // The owner the panel works for, as its list row shows it.
    struct Holder {
        QString number;
        QString name;
        QString contact;
    };
    // Lists the owner's holdings (a database failure is thrown to the caller).
    void load(const Holder& owner);
    // The office's buildings and units in the picker.
    void fillUnits(const QString& office);

    void chooseUnit(QTreeWidgetItem* node); // a click in TreeView1
    void loadHolding();                     // a click on MSFlexGrid2
    void toggleAdd();                       // Command10 新增 / 取消新增
    void save();                            // Command11
    void toggleTransfer();                  // Command22 转让 / 取消转让
    void leave();                           // Command12, the close mark

    // The account of the chosen holding (0 for a row without one; the fee standards are its).
    std::optional<qint64> chosenAccount() const; // nullopt when no row is chosen

    // Told with the owner's held area each time it is read.
    std::function<void(const Decimal& total)> onTotal;
    // Told when the user leaves the panel, after it and the picker are hidden.
    std::function<void()> onLeave;
    // Told when the user presses 收费标准设置.
    std::function<void()> onFees;

    // 收费标准设置 on or off (the screen's commands on a chosen owner, and its lock).
    void enableFees(bool on);
    // The unit picker's caption names the office ("商场：" and its name).
    void showOfficeName(const QString& name);
    // The building box focused, as the panel opens.
    void focusFirstBox();

private:
    QLabel* m_message = nullptr;           // the red message line
    Grid* m_list = nullptr;                // MSFlexGrid2
    // Text2(0) … Text2(8): building, room, area, then the six dates; (3) to (8) are the
    // texts of their date boxes.
    QLineEdit* m_boxes[9] = {};
    DateBox* m_dates[9] = {};
    QPushButton* m_pickUnitButton = nullptr; // Command21
    QLabel* m_transferHint = nullptr;        // the hint strip over the transfer row
    QLabel* m_totalArea = nullptr;           // 总面积
    QCheckBox* m_lettable = nullptr;         // 可出租
    QCheckBox* m_keepAdding = nullptr;       // 连续新增
    QPushButton* m_addButton = nullptr;      // Command10
    QPushButton* m_saveButton = nullptr;     // Command11
    QPushButton* m_transferButton = nullptr; // Command22
    QPushButton* m_feesButton = nullptr;     // Command7 收费标准设置
    QPushButton* m_leaveButton = nullptr;    // Command12

    OverlayPanel* m_unitPicker = nullptr;    // Picture5
    QLabel* m_unitPickerTitle = nullptr;
    QTreeWidget* m_unitPickerTree = nullptr; // TreeView1

    // A new holding being entered ("新增" pressed; the button then cancels it), with its caption.
    void setAdding(bool on);
    // A transfer being entered ("转让" pressed; the button then cancels it), with its caption.
    void setTransferring(bool on);
    void refresh();
    void showTotal();
    const parties::owners::Holding* holdingAt(int row) const;

    Holder m_owner;
    QList<parties::owners::Holding> m_holdings; // one per holding row, in list order
    qint64 m_unitId = 0;                        // the unit of the holding in the editor
    bool m_loadedLettable = false;              // its letting mark as read
    bool m_adding = false;
    bool m_transferring = false;
};
