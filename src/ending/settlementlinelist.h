#pragma once
// The settlement list of the early settlement screen ("结账清单", MSFlexGrid2): one row a
// settlement line of the screen's worksheet, with an editor over the amount due of a
// row that may still be corrected (Text3). An amount taken goes into the worksheet,
// after which the screen shows the whole sheet again (`edited`).
#include <QList>
#include <functional>

#include "common/grid.h"
#include "ending/settlementdata.h"

class QLineEdit;

class SettlementLineList : public Grid {
    Q_OBJECT
public:
    // The list shows and edits `sheet`, a correction rebuilding the receipt with `accounts`.
    SettlementLineList(QWidget* screen, ending::settlement::Worksheet& sheet, const QList<ending::settlement::FeeItemAccount>& accounts);

    // The worksheet's rows.
    void showRows();
    void lineClicked(int row, int col); // MSFlexGrid2
    void lineEntered();                 // Text3_Enter
    void hideEditor();

    std::function<void()> edited; // after an amount due is taken

private:
    QLineEdit* editor = nullptr; // Text3: the editor over the list (a row's due text)

    void placeEditor(int row);

    ending::settlement::Worksheet& m_sheet;
    const QList<ending::settlement::FeeItemAccount>& m_accounts;
    int m_editRow = -1;
};
