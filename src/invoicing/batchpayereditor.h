#pragma once
// The payer editor of the print file screen's batch (Picture8): laid over the payer
// picture of the block clicked, it edits that receipt's payer kind (from List5),
// phone, name, ID type (from the screen's ID-type list) and number, until the sheets
// are given. It keeps which receipt it edits and hands the payer over on save.
#include <QFrame>
#include <array>
#include <functional>

#include "invoicing/batchreceiptpanel.h"

class QLineEdit;
class QListWidget;
class QToolButton;

class BatchPayerEditor : public QFrame {
    Q_OBJECT

public:
    explicit BatchPayerEditor(QWidget* screen);

    // The payer kind list over the screen, made once the screen's other controls are
    // (so that the tab order keeps it last).
    void buildDropList();

    // Opens over the block at `at` (in the screen, kept inside it) with the receipt's payer.
    void open(int receipt, const invoicing::printfile::BatchReceipt& r, QPoint at);
    // The editor and its list hidden.
    void dismiss();

    void savePayerEditor(); // Picture9(0) "保存"

    // Told the receipt and its payer as edited, on save.
    std::function<void(int receipt, const BatchPayer& payer)> saved;
    // Told to drop the screen's ID-type list under this editor's ID type box, or to
    // hide it when the payer kind list drops.
    std::function<void(QLineEdit* box)> dropIdTypes;
    std::function<void()> hideIdTypes;
    // Hides the payer kind list (List5).
    void hideKindList();

private:
    // Text15: 0 "付款方式" (from List5), 1 "手机", 2 "付款方", 3 "证件" type (from List3), 4 its number
    std::array<QLineEdit*, 5> boxes{};
    QToolButton* kindDrop;           // Picture9(2): drops List5 under Text15(0)
    QToolButton* idTypeDrop;         // Picture9(3): drops List3 under Text15(3)
    QToolButton* saveMark;           // Picture9(0) "保存"
    QToolButton* cancelMark;         // Picture9(1) "取消"
    QListWidget* kindList = nullptr; // List5: the payer kinds

    QWidget* m_screen;
    int m_receipt = -1; // the receipt open in the editor
};
