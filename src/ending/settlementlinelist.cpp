/*
 * Shows the rows of a worksheet held by reference and lets an amount due be corrected through one
 * line edit laid over its cell. A click on the due cell of an editable row opens the editor. Enter
 * checks the text, puts the amount into the worksheet, calls `edited` and moves the editor on to
 * the next editable row. Grid row n stands for worksheet row n - 1, since row 0 holds the
 * headings. The worksheet and the accounts must outlive the list.
 */
#include "ending/settlementlinelist.h"

#include <QLineEdit>

#include "common/messages.h"
#include "common/text.h"
#include "ending/frm合同中止结账处理_columns.h"

SettlementLineList::SettlementLineList(QWidget* screen, ending::settlement::Worksheet& sheet, const QList<ending::settlement::FeeItemAccount>& accounts)
    : Grid(screen), m_sheet(sheet), m_accounts(accounts)
{
    setObjectName(S("MSFlexGrid2"));
    // The editor is a child of the viewport because visualRect gives cell positions in viewport
    // coordinates.
    editor = new QLineEdit(viewport());
    editor->setObjectName(S("Text3"));
    editor->hide();
    ending::settlementview::setupGrid(this, {S("序"), S("收费项目"), S("结账时段"), S("应收金额"), S("生成应收"), S("实收金额"), S("差额"), S("处理"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
               Grid::AlignLeft},
              1);
    connect(this, &Grid::cellClickedAt, this, [this](int r, int c) { lineClicked(r, c); });
    connect(editor, &QLineEdit::returnPressed, this, [this] { lineEntered(); });
}

void SettlementLineList::showRows()
{
    setRedraw(false);
    clearBody();
    for (int i = 0; i < m_sheet.rows.size(); ++i) {
        const ending::settlement::SheetRow& r = m_sheet.rows.at(i);
        const int row = AddItem({QString::number(i + 1), r.itemText(), r.periodText, r.dueText, r.billed.toString(2), r.collected.toString(2),
                                 r.difference.toString(2), r.actionText(), QString::number(r.key)});
        ending::settlementview::fitColumns(this, row, 1);
    }
    setRedraw(true);
}

void SettlementLineList::hideEditor()
{
    editor->hide();
}

void SettlementLineList::placeEditor(int row)
{
    m_editRow = row;
    setRow(row);
    setCol(ending::settlementview::kSettleDue);
    const QRect cell = visualRect(model()->index(row, ending::settlementview::kSettleDue));
    editor->setGeometry(cell);
    editor->setText(row >= 1 && row <= m_sheet.rows.size() ? m_sheet.rows.at(row - 1).dueText : QString());
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

void SettlementLineList::lineClicked(int row, int col)
{
    if (Rows() <= 1 || row < 1) return;
    if (col != ending::settlementview::kSettleDue || !m_sheet.editable(row - 1)) {
        editor->hide();
        return;
    }
    placeEditor(row);
}

void SettlementLineList::lineEntered()
{
    // Before any placement m_editRow is -1, so the index is -2 and Enter does nothing. The upper
    // bound covers a sheet that has become shorter since the editor was placed.
    const int index = m_editRow - 1;
    if (index < 0 || index >= m_sheet.rows.size()) return;
    const QString text = editor->text().trimmed();
    if (text.isEmpty()) {
        Messages::tell(S("请输入金额！"));
        editor->setFocus();
        return;
    }
    const std::optional<Decimal> due = Decimal::parse(text);
    if (!due) {
        Messages::tell(S("请输入数字！"));
        editor->setFocus();
        return;
    }
    const QString refusal = numberColumnRefusal(S("应收金额"), *due, NumberColumn::Money);
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        editor->setFocus();
        return;
    }
    // The worksheet takes the amount before `edited` runs, so the handler already finds the new
    // figures. The next row is looked up after it, on the sheet as it then stands.
    m_sheet.editDue(index, *due, m_accounts);
    if (edited) edited();
    const int next = m_sheet.nextEditableRow(index);
    if (next >= 0 && m_sheet.editable(next))
        placeEditor(next + 1);
    else
        editor->hide();
}
