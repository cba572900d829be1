/*
 * Drives the receipt and deposit screens by calling their click handlers directly and hands back
 * what they show as plain data. The deposit road goes from office to contract node to grid rows
 * and then to the collection strip, an order to keep because each step works on what the earlier
 * ones chose.
 */
#include "demoroads.h"

#include <QComboBox>
#include <QCheckBox>
#include <QTreeWidgetItem>

#include "collection/depositcollectionstrip.h"
#include "collection/depositcontracttree.h"
#include "collection/frm押金处理.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "receipts/frm自定义票据打印.h"
#include "support/depositcontrols.h"

namespace demoroads {

receipts::ReceiptHandBack RecordingReceiptPrinter::print(const receipts::ReceiptData& data, QWidget* parent)
{
    // Declared before the dialog that is given its address, so it is destroyed after it.
    RecordingSurface paper;
    frm自定义票据打印 dlg(data, parent, &paper);
    dlg.打印();
    return dlg.handBack();
}

DepositsTaken collectDemoDepositsWithoutPrinting(const QString& method)
{
    MessageRecorder rec;
    frm押金处理 w;
    w.show();
    deposit::in<QComboBox>(deposit::contracts(w), "Combo3")
        ->setCurrentIndex(deposit::in<QComboBox>(deposit::contracts(w), "Combo3")->findData(QStringLiteral("32")));
    deposit::contracts(w)->Combo3_Click();
    for (QTreeWidgetItem* n : deposit::contracts(w)->nodes())
        if (n->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("HHT32-0103L"))) w.TreeView4_NodeClick(n);
    w.MSFlexGrid1_Click(1);
    w.MSFlexGrid1_Click(2);
    w.Command17_Click();
    // findText gives -1 for a method the strip does not list, which leaves Combo1 with nothing
    // selected.
    if (!method.isEmpty())
        deposit::in<QComboBox>(deposit::strip(w), "Combo1")
            ->setCurrentIndex(deposit::in<QComboBox>(deposit::strip(w), "Combo1")->findText(method));
    deposit::in<QComboBox>(deposit::strip(w), "Combo2")->setCurrentIndex(2); // 收据
    deposit::in<QCheckBox>(deposit::strip(w), "Check6")->setChecked(true);
    deposit::strip(w)->Check6_Click();
    deposit::in<QComboBox>(deposit::strip(w), "Combo5")
        ->setCurrentIndex(deposit::in<QComboBox>(deposit::strip(w), "Combo5")->findText(QStringLiteral("RK0001 收据")));
    deposit::strip(w)->Combo5_Click();
    DepositsTaken t;
    // Read before Command1_Click, so it is the sheet offered for this collection and not what the
    // strip shows afterwards.
    t.sheet = deposit::in<QComboBox>(deposit::strip(w), "Combo8")->currentText();
    w.Command1_Click();
    t.messages = rec.texts();
    return t;
}

} // namespace demoroads
