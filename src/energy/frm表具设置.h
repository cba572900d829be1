#pragma once
// The meter register: the meters of an office and kind as a tree of masters and
// sub-meters, the meter's record in the panel beside it, adding, saving, moving a
// meter under another master, stopping and restarting, deleting and searching.
#include <QHash>
#include <QList>
#include <QWidget>

class DateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidgetItem;

namespace energy {
class RegisterCommandBar;
class RegisterScopeChoice;
class RegisterTree;
} // namespace energy

class frm表具设置 : public QWidget {
public:
    explicit frm表具设置(QWidget* parent = nullptr);

    energy::RegisterScopeChoice* m_scope = nullptr; // Combo1, Combo4, Label4, Image1: office and kind
    energy::RegisterTree* m_tree = nullptr; // TreeView1, Combo2, Text3, Command11: the meters and the search
    QComboBox* m_estimationBox = nullptr; // Combo5: estimation mode
    QPushButton* m_editAttributes = nullptr; // Label5: 编 辑 (attributes)
    QGroupBox* m_meterFrame = nullptr; // Frame1: the chosen meter "表具信息"
    // 0 表具编号, 1 表具名称, 2 型号规格, 3 表具属性 (read-only, from List1), 4 安装日期,
    // 5 初始抄见数 平时, 6 固定补贴数, 7 谷时, 8 启用日期, 9 器具状态 (read-only),
    // 10 停用日期, 11 停用原因, 12 倍率
    QLineEdit* m_meterFields[13] = {}; // Text1: the meter record fields, by the index above
    DateBox* dateBox[13] = {}; // boxes 4, 8 and 10
    QLineEdit* m_masterBox = nullptr; // Text2: master
    QRadioButton* m_measuring[2] = {}; // Option1: 计量方式: 0 "普通计量", 1 "分时计量"
    QCheckBox* m_subsidyByUse = nullptr; // Check1: "按耗量分摊补贴"
    QListWidget* m_attributeList = nullptr; // List1: the kind's attributes, dropped under Text1[3]
    QPushButton* m_attributeDrop = nullptr; // Command3: attribute list
    energy::RegisterCommandBar* m_commands = nullptr; // Command1, 2, 4, 10, 7, 8, 5
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: message ("就绪") and operator

    void officeChosen(); // Combo1
    void kindChosen(); // Combo4
    void meterNodeClicked(QTreeWidgetItem* node); // TreeView1
    void addClicked(); // Command1
    void saveClicked(); // Command2
    void deleteClicked(); // Command4
    void stopClicked(); // Command7
    void restartClicked(); // Command8
    void moveClicked(); // Command10
    void attributePicked(int row); // List1
    void subsidyByUseClicked(); // Check1
    void editAttributesClicked(); // Label5
    // A date picked in the calendar of box 4, 8 or 10.
    void calendarPick(int box, const QDate& date);

    void 加载表具属性列表();
    bool masterPickMode() const { return m_masterPick; }
    int masterLevel() const { return m_masterLevel; }
    QString message() const;

private:
    void setMessage(const QString& text);
    void clearPanel();
    void showMeter(const QString& number);

    bool m_masterPick = false;
    bool m_filling = false;
    int m_masterLevel = 1;
    QLabel* m_message = nullptr;
};
