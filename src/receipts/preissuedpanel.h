#pragma once
// "预开票据清单" (Picture2): the department's pre-issued receipts not yet collected,
// exported as a workbook, or one of them (its whole row chosen by a click) taken to
// its collection.
#include <QSize>
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class Grid;
class QPushButton;

class PreIssuedPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit PreIssuedPanel(QWidget* screen);

    // Lists the pre-issued receipts, each column as wide as its widest text, and opens
    // at the screen's top left in `size`; false (and nothing opened) when the read failed.
    bool listAndOpen(const QSize& size);
    void exportClicked();  // Command11
    void collectClicked(); // Command12: the chosen receipt's number goes to `onCollect`, the panel closes

    std::function<void(const QString& number)> onCollect;

private:
    Grid* m_grid = nullptr;                 // MSFlexGrid2: the pre-issued receipts not yet collected
    QPushButton* m_closeButton = nullptr;   // Command10 "关闭"
    QPushButton* m_exportButton = nullptr;  // Command11 "输出EXCEL"
    QPushButton* m_collectButton = nullptr; // Command12: collect the clicked one: "去收款"
};
