#pragma once
// The detail list of the payment notice screen (PicMX, "付费通知书费用清单"): the fee
// lines of the chosen notice, filtered by the chosen fee items, with the type's footer
// text, printed, exported, and the footer saved. It keeps its filter and its grid's
// layout itself; what it needs of the screen (the notice chosen, the type, the payer)
// it asks through the questions handed in once.
#include <QWidget>
#include <functional>

#include "notices/noticedata.h"

class Grid;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class NoticeDetailList : public QWidget {
    Q_OBJECT
public:
    // What the list asks of its screen.
    struct Screen {
        std::function<qint64()> noticeId;  // the notice in the grid's current row; 0: none
        std::function<QString()> typeName; // the chosen notice type; empty: none
        std::function<bool()> byName;      // the chosen type names its items by display name
        std::function<bool()> lease;       // lease contracts (not parking holders) are listed
        std::function<QString()> payer;    // the payer of the chosen notice, as its grid row shows it
        std::function<QRect()> area;       // where the list lies, in its parent's coordinates
    };
    NoticeDetailList(QWidget* screen, Screen asks);

    // The fee items offered for the filter (the chosen type's), each entry keeping its
    // key and name as item data.
    void setItems(const QList<notices::TypeItem>& items);
    // The payer line above the grid.
    void setPayerLine(const QString& text);
    // Placed over the area the screen gives, the item list opening upwards from the
    // action bar.
    void place();

    // Loads the footer text and, with a notice chosen, fills the grid afresh.
    void 明细列表();
    void List3_Click();     // the filter items chosen
    void Command19_Click(); // 筛选
    void Command18_Click(); // the detail item list, shown or hidden
    void Command13_Click(); // 打印明细
    void Command14_Click(); // 保存格式 (the footer)
    void Command15_Click(); // 输出明细

    // The chosen items as a quoted list ("'003','007'"), as the filter shows them.
    QString itemFilter() const;

private:
    // Controls by role, the control name beside each.
    QLabel* titleLabel;            // Label5: the list's title "付费通知书费用清单"
    QLabel* payerLabel;            // Label6: the payer line above the grid
    QLabel* filterCaption;         // Label7: the filter's caption "收费项目"
    Grid* lineGrid;                // MSFlexGrid3: the fee lines of the chosen notice
    QPlainTextEdit* footerBox;     // Text1: the type's footer text below the grid
    QWidget* actionBar;            // PicmxAction: filter, print, export, save, close
    QLineEdit* filterBox;          // Text2: the chosen filter items, read only
    QPushButton* printButton;      // Command13 "打印明细"
    QPushButton* saveFooterButton; // Command14 "保存格式"
    QPushButton* exportButton;     // Command15 "输出明细"
    QPushButton* closeButton;      // Command17 "关闭"
    QPushButton* itemListButton;   // Command18 "…": shows or hides the item list
    QPushButton* filterButton;     // Command19 "筛选": filters by the chosen items
    QListWidget* itemList;         // List3: the fee items offered for the filter, keys and names as item data

    void setupGrid(bool lease);
    void fillGrid();

    Screen m_screen;
    QStringList m_keys;   // the chosen items as filter values
    bool m_lease = true;  // the layout of the grid
    QString m_payerLine = QStringLiteral("尊敬的租户，贵司本期具体情况如下："); // the payer line shown above the grid and printed
};
