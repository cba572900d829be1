#pragma once
// "相关收费清单": the fees of the loaded fit-out registration, one grid row each, the
// last an empty row to enter a new fee in (fee item, quantity, price, amount, receipt
// type, whether to print, book and sheet) through the cell editor and the lists of
// what a row chooses from (FitoutFeeChoices); the rows to be saved checked, then
// printed and saved by its print run (FitoutFeePrintRun); a saved fee refunded. The
// panel keeps the rows it lists.
#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

#include "fitout/fitoutdata.h"
#include "fitout/fitoutfeeprintrun.h"

class FitoutFeeChoices;
class Grid;
class QLabel;
class QLineEdit;
class QPushButton;

class FitoutFeePanel : public QWidget {
    Q_OBJECT
public:
    explicit FitoutFeePanel(QWidget* screen);

    // What the fees are saved and printed with, read from the screen when they are.
    using Context = FitoutFeePrintRun::Context;
    std::function<Context()> context;
    // Told on "退款处理" for a saved row, with its account's name and where the voucher opens.
    std::function<void(const fitout::FeeRow& fee, const QString& accountName, const QPoint& at)> onRefund;

    // The cell editor, its lists and arrows and the row marker, made once the screen's own controls are.
    void buildEditors();
    // What the new rows choose from in the lists under their cells: the fee items and
    // the receipt types.
    void setChoices(const QList<fitout::FeeItem>& items, const QList<fitout::ReceiptType>& types);
    // No rows, the grid and the fee buttons off.
    void clear();
    // A registration loaded: its saved fees, a new row after them (current and marked)
    // while its works go on; fees refunded, and printed and saved only while they go on.
    void showRegistration(qint64 id, bool running);
    // A registration just saved: one empty new row, current and marked, printed and saved.
    void startNew();
    // The registration's works have ended: its fees read only, none printed or saved.
    void worksEnded(qint64 id);
    bool listsFee(qint64 fee) const;
    // A refunded fee's row shows it ended.
    void markRefunded(qint64 fee);
    const QList<fitout::FeeRow>& rows() const { return m_rows; }
    // Opens the fee cell (row in grid numbers) as a click does.
    void clickFeeCell(int row, int col);

    void feeGridClicked();            // MSFlexGrid1
    void cellEntered();               // Text2, Enter
    void feeItemChosen(int index);    // List1
    void receiptTypeChosen(int index); // List2
    void bookChosen(int index);       // List3
    void sheetChosen(int index);      // List4
    void addRowClicked();             // Command20
    void deleteRowClicked();          // Command8
    void printSaveClicked();          // Command9
    void refundClicked();             // Command10

private:
    Grid* m_feeGrid = nullptr;             // MSFlexGrid1
    QPushButton* m_addRow = nullptr;       // Command20: 新增一行
    QPushButton* m_deleteRow = nullptr;    // Command8: 删除一行
    QPushButton* m_printSave = nullptr;    // Command9: 票据打印/保存相关收费数据
    QPushButton* m_refund = nullptr;       // Command10: 退款处理
    QLineEdit* m_cellEditor = nullptr;     // Text2
    QLabel* m_rowMarker = nullptr;         // Picture1
    // One empty new row, shown; with `current` it is made current and marked.
    void startEmpty(bool current);
    // The registration's saved fees, a new row after them while its works go on.
    void loadFees(qint64 id, bool running);
    // The loaded registration shown: column 0 current, the new row of one in progress marked.
    void showLoaded(bool running);
    void hideCellEditors();
    // The row marker over a fee row's first cell.
    void markFeeRow(int row);
    void appendNewRow();
    void showFeeRow(int index);
    // The row's text a column's cell editor edits (item, quantity, price, amount), or none.
    static QString* typedField(fitout::FeeRow& f, int col);
    void placeOverCell(QWidget* w, int row, int col, bool rightEdge);
    // The department's books of the row's receipt type listed.
    void fillBooks(int index);
    int lastIndex() const { return int(m_rows.size()) - 1; }

    QWidget* m_screen;
    QList<fitout::FeeRow> m_rows; // one per fee grid row
    FitoutFeeChoices* m_choices = nullptr;
    FitoutFeePrintRun m_printRun;
};
