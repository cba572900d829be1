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

namespace demoroads {

ReceiptHandBack RecordingReceiptPrinter::print(const ReceiptData& data, QWidget* parent)
{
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
    w.contracts->officeChoice->setCurrentIndex(w.contracts->officeChoice->findData(QStringLiteral("32")));
    w.contracts->Combo3_Click();
    for (QTreeWidgetItem* n : w.contracts->nodes())
        if (n->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("HHT32-0103L"))) w.TreeView4_NodeClick(n);
    w.MSFlexGrid1_Click(1);
    w.MSFlexGrid1_Click(2);
    w.Command17_Click();
    if (!method.isEmpty()) w.collectionStrip->methodChoice->setCurrentIndex(w.collectionStrip->methodChoice->findText(method));
    w.collectionStrip->kindChoice->setCurrentIndex(2); // 收据
    w.collectionStrip->noPrintTick->setChecked(true);
    w.collectionStrip->Check6_Click();
    w.collectionStrip->bookChoice->setCurrentIndex(w.collectionStrip->bookChoice->findText(QStringLiteral("RK0001 收据")));
    w.collectionStrip->Combo5_Click();
    DepositsTaken t;
    t.sheet = w.collectionStrip->sheetChoice->currentText();
    w.Command1_Click();
    t.messages = rec.texts();
    return t;
}

} // namespace demoroads
