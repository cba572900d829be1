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

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QTreeWidget* TreeView3 = nullptr;
    QCheckBox* Check2 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* PicBOX = nullptr;
    NoticePreview* picPrint = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    // Bottom panel layouts the screens fill: Picture1 above the month, Picture2 alone.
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
