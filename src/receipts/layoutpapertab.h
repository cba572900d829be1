#pragma once
// The page settings tab of the receipt layout designer: the paper's height and width
// with the receipt type code (confirmed on their own by "确定"), the guide grid shown on
// the page with its spacing, and the receipt settings kept with the layout (managed as
// a receipt, sheets per book). All sizes in millimetres.
#include <QWidget>
#include <functional>

#include "receipts/receiptlayout.h"

class LayoutPage;
class QCheckBox;
class QLineEdit;
class QPushButton;

class LayoutPaperTab : public QWidget {
public:
    explicit LayoutPaperTab(QWidget* parent = nullptr);

    // The layout's paper and code into the boxes; its receipt settings into theirs.
    void showPaper(const ReceiptLayout& layout);
    void showReceiptSettings(const ReceiptLayout& layout);
    // The boxes as typed into the layout (paper, code and receipt settings).
    void readInto(ReceiptLayout& layout) const;
    // The paper and the guide grid as typed, on the page (before they are confirmed).
    void applyTo(LayoutPage& page) const;

    // The guide grid shown or hidden, or its spacing typed.
    std::function<void()> gridChanged;
    // `clicked` runs on a click of "确定"; the button offered or not.
    void whenConfirmClicked(std::function<void()> clicked);
    void setConfirmEnabled(bool on);

private:
    QLineEdit* m_height = nullptr;    // Text3: the paper's height
    QLineEdit* m_width = nullptr;     // Text4: the paper's width
    QLineEdit* m_code = nullptr;      // Text9: the receipt type code, "票据类别编号"
    QPushButton* m_confirm = nullptr; // Command10: "确定", stores the paper of a loaded layout
    QCheckBox* m_showGrid = nullptr;  // Check1: "显示网格", checked to start with
    QLineEdit* m_gridRow = nullptr;   // Text6: the grid's row spacing, 5 to start with
    QLineEdit* m_gridCol = nullptr;   // Text5: the grid's column spacing, 10 to start with
    QCheckBox* m_managed = nullptr;   // Check2: "需使用票据管理"
    QLineEdit* m_copies = nullptr;    // Text10: sheets per book, "票据份数", 100 to start with
};
