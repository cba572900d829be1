#pragma once
// The conditions column of the dunning screens: the office choice, the fee item tree
// with "全选", the cut-off month (picker and text) and the refresh button. It keeps
// the operator's buildings of the chosen office and checks the month text; the
// screens put their format row above the month and wire the refresh.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class DateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class DunningConditions : public QWidget {
    Q_OBJECT

public:
    explicit DunningConditions(QWidget* parent);

    // The office code of the chosen office; empty when none is chosen.
    QString officeCode() const;
    // Chooses the office with this code (as a click would); false when it is not listed.
    bool chooseOffice(const QString& code);
    // The operator's buildings of the chosen office.
    const QList<qint64>& buildingRange() const { return m_range; }
    // Checks the month text while an office is chosen: a month that is no month is
    // told ("…是非法日期") and the focus goes back to the text. False then.
    bool Check();
    // The picker's month as "YYYYMM" into Text1 (every refresh begins with it).
    void takePickerMonth();
    // The codes of the ticked fee items, in tree order.
    QStringList tickedItems() const;
    // The layout above the month the screens fill with their format row.
    QVBoxLayout* formatRow() const { return m_formatRow; }
    // The cut-off month as typed in Text1, "YYYYMM".
    QString month() const;
    // The fee item node shown as the chosen one of TreeView3.
    void highlightItem(QTreeWidgetItem* n);
    // The focus to the fee item tree.
    void focusItems();
    // Told after an office was chosen and its buildings read (empty: nothing more).
    std::function<void()> officeChosen;
    // Told when a fee item node is clicked, when a node's tick changes, and on "刷新合同列表".
    std::function<void(QTreeWidgetItem*)> itemClicked;
    std::function<void(QTreeWidgetItem*)> itemChanged;
    std::function<void()> refreshClicked;

private:
    QLabel* officeCaption = nullptr;     // Label1 "选择商场"
    QComboBox* officeChoice = nullptr;   // Combo1: the office choice (the code as item data)
    QGroupBox* itemFrame = nullptr;      // Frame2 "选择收费项目"
    QTreeWidget* itemTree = nullptr;     // TreeView3: the fee item tree (categories and items)
    QCheckBox* allItems = nullptr;       // Check2 "全选": ticks or unticks every fee item
    QWidget* monthPanel = nullptr;       // Picture1: the screen's format row, the cut-off month and the refresh
    QLabel* monthCaption = nullptr;      // Label2 "费用应收截止年月"
    DateBox* monthPicker = nullptr;      // DTPicker1: the cut-off month picker
    QLineEdit* monthBox = nullptr;       // Text1: the cut-off month as typed, "YYYYMM"
    QPushButton* refreshButton = nullptr; // Command2 "刷新合同列表"

    void loadOffices();
    void loadFeeItems();
    void comboOfficeChosen();

    QList<qint64> m_range;
    QVBoxLayout* m_formatRow = nullptr;
};
