#pragma once
// The caller's invoice as the invoice file window shows it: the title (Label1_9), the
// invoice's lines (MSFlexGrid1 "发票项目明细", the goods code in a hidden column), the
// buyer's details with the remark (MSFlexGrid2, "内容名称" and "内容" per row) and the
// totals (Label1_2). Its controls are made on the window in three steps, each where the
// window's layout puts it, so that the tab order and the stacking stay the window's.
#include <QObject>

#include "collection/invoicewindows.h"

class Grid;
class QBoxLayout;
class QLabel;
class QWidget;

class InvoiceFileView : public QObject {
public:
    // Makes the title on `window`.
    explicit InvoiceFileView(QWidget* window);
    // Lays the title out in `column`.
    void placeTitle(QBoxLayout* column);
    // Makes the lines' caption and grid, laid out in `linesColumn`, then the buyer's
    // grid, laid out in `buyerRow`.
    void addGrids(QBoxLayout* linesColumn, QBoxLayout* buyerRow);
    // Makes the totals, laid out in `row`.
    void addTotals(QBoxLayout* row);

    // Shows the caller's title (kept when it has none), lines, buyer and totals.
    void show(const collection::InvoiceFileRequest& request);

private:
    QLabel* title = nullptr;        // Label1_9: the caller's title
    QLabel* linesCaption = nullptr; // Label1_1 "发票项目明细"
    Grid* lines = nullptr;          // MSFlexGrid1: the invoice's lines
    Grid* buyer = nullptr;          // MSFlexGrid2: the buyer's details, "内容名称" and "内容" per row
    QLabel* totals = nullptr;       // Label1_2: "合计：", or the caller's totals

    QWidget* m_window;
};
