#pragma once
// The number editor of the print file screen's batch (Picture11): laid over the sheet
// picture of the block clicked once the sheets are given, it shows that receipt's
// sheet, offers another of the chosen book's free sheets (List6, a sheet another
// receipt holds refused) and takes the number actually printed. It keeps the free
// sheets it listed, which receipt it edits and the sheet chosen, and hands the sheet
// over on save.
#include <QFrame>
#include <QList>
#include <array>
#include <functional>

#include "collection/deskchoices.h"
#include "invoicing/batchreceiptpanel.h"

class QLineEdit;
class QListWidget;
class QToolButton;

class BatchNumberEditor : public QFrame {
    Q_OBJECT

public:
    // `batchArea`: the list drops above the box where it would leave the batch area.
    BatchNumberEditor(QWidget* screen, QWidget* batchArea);

    // The free sheet list over the screen, made once the screen's other controls are
    // (so that the tab order keeps it last).
    void buildDropList();
    // The book's free sheets listed to choose from.
    void listSheets(const QString& book);
    const QList<collection::BlankSheet>& sheets() const { return m_sheets; }

    // Opens over the block at `at` (in the screen, kept inside it) with the receipt's sheet.
    void open(int receipt, const invoicing::printfile::BatchReceipt& r, QPoint at);
    // The editor and its list hidden.
    void dismiss();

    void List6_Click();      // a free sheet chosen
    void saveNumberEditor(); // Picture9(5) "保存"

    // Asked whether a receipt other than this one holds the sheet (its ID as text).
    std::function<bool(int receipt, const QString& sheetId)> sheetTaken;
    // Told the receipt and its sheet as edited, on save.
    std::function<void(int receipt, const BatchSheet& sheet)> saved;

    // Hides the free sheet list (List6).
    void hideSheetList();

private:
    // Text17: 0 "票据编号：" (from List6 only), 1 "实际票据编号："
    std::array<QLineEdit*, 2> boxes{};
    QToolButton* sheetDrop;           // Picture9(4): drops List6 under Text17(0)
    QToolButton* saveMark;            // Picture9(5) "保存"
    QToolButton* cancelMark;          // Picture9(6) "取消"
    QListWidget* sheetList = nullptr; // List6: the chosen book's free sheets, IDs as row data

    void toggleSheetList();

    QWidget* m_screen;
    QWidget* m_batchArea;
    QList<collection::BlankSheet> m_sheets; // one per row of List6
    int m_receipt = -1;                     // the receipt open in the editor
    QString m_sheetId;                      // the sheet ID chosen in the editor
};
