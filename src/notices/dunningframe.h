#pragma once
// The frame of the two dunning screens: the office choice, the fee item tree with
// "全选", the cut-off month (picker and text), the refresh button, the contract tree
// of the office's buildings and the preview box with its page and scroll bars. The
// screens add their own buttons to the two bottom panels and wire the commands.
// The arrears themselves are notices/dunningdata.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "notices/dunningdata.h"

class DateBox;
class NoticePreview;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QHBoxLayout;

class DunningFrame : public QWidget {
public:
    DunningFrame(const QString& formName, QWidget* parent);

    // Checks the month text while an office is chosen: a month that is no month is
    // told ("…是非法日期") and the focus goes back to the text. False then.
    bool Check();

    // The office code of the chosen office; empty when none is chosen.
    QString officeCode() const;
    // Chooses the office with this code (as a click would); false when it is not listed.
    bool chooseOffice(const QString& code);
    // The operator's buildings of the chosen office.
    const QList<qint64>& buildingRange() const { return m_range; }
    // The tree node of a key ("L…", "H…", "X…"); nullptr when there is none.
    static QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& key);
    static QString keyOf(const QTreeWidgetItem* node);
    // Every node of a tree, parents before their children, in tree order.
    static QList<QTreeWidgetItem*> nodesOf(QTreeWidget* tree);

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
    QGroupBox* contractFrame = nullptr;  // Frame1 "合同列表"
    QTreeWidget* contractTree = nullptr; // TreeView1: the contract tree: buildings, their contracts
    QWidget* commandPanel = nullptr;     // Picture2: the screen's commands below the contract tree
    QWidget* previewBox = nullptr;       // PicBOX: the viewport round the page
    NoticePreview* picPrint = nullptr;   // the page shown
    QScrollBar* previewHBar = nullptr;   // HScroll1
    QScrollBar* previewVBar = nullptr;   // VScroll1
    QStatusBar* operatorBar = nullptr;   // StatusBar1: the operator, and what a refresh found

protected:
    // Bottom panel layouts the screens fill: monthPanel above the month, commandPanel alone.
    QVBoxLayout* formatRow() const { return m_formatRow; }
    QVBoxLayout* commandRows() const { return m_commandRows; }

    // The picker's month as "YYYYMM" into Text1 (every refresh begins with it).
    void takePickerMonth();
    // Rebuilds the contract tree for the fee items and the month in Text1; the first
    // building is expanded and chosen. `checkable` gives the nodes tick boxes.
    bool fillContractTree(const QStringList& items, bool checkable);
    // Highlights the clicked node of a tree, every other node on the window colour.
    static void highlight(QTreeWidget* tree, QTreeWidgetItem* clicked);
    // The page picture's size in millimetres (0: no page) and its placement.
    void setPageSize(double widthMm, double heightMm);
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    void placePage();
    // Called when an office has been chosen.
    virtual void officeChosen() {}

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void loadOffices();
    void loadFeeItems();
    void comboOfficeChosen();

    QList<qint64> m_range;
    double m_pageWidth = 0, m_pageHeight = 0;
    QVBoxLayout* m_formatRow = nullptr;
    QVBoxLayout* m_commandRows = nullptr;
};
