/*
 * Shows and edits the two print margins held in a department's key row. openForDepartment comes
 * first: it fills the boxes and decides whether saving is allowed. saveClicked then checks both
 * margins, writes them with the printer name shown, and passes the numbers to onSaved. Both take
 * the department from the session at the moment they run; the panel keeps no copy.
 */
#include "invoicing/printmarginspanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "invoicing/taxdevicedata.h"
#include "invoicing/simulator.h"

namespace {

void tellMarginFailure(const DbError& e)
{
    Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
}

} // namespace

PrintMarginsPanel::PrintMarginsPanel(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture3"), S("打印页边距设置"), QStringLiteral("Image1"))
{
    auto* mg = new QGridLayout;
    const char* captions[] = {"开票部门", "开票终端地点", "当前打印机", "打印页上边距", "打印页左边距"};
    keyInfo[0] = namedLineEdit(body(), QStringLiteral("Text4_0"));
    keyInfo[1] = namedLineEdit(body(), QStringLiteral("Text4_1"));
    printer = namedLineEdit(body(), QStringLiteral("Text2"));
    printer->setReadOnly(true);
    margins[0] = namedLineEdit(body(), QStringLiteral("Text3_0"));
    margins[1] = namedLineEdit(body(), QStringLiteral("Text3_1"));
    // The order must match `captions`, since one index picks both; rows 3 and 4 are the margins
    // and get the note that a whole number of either sign is expected.
    QLineEdit* boxes[] = {keyInfo[0], keyInfo[1], printer, margins[0], margins[1]};
    for (int i = 0; i < 5; ++i) {
        mg->addWidget(new QLabel(S(captions[i]), body()), i, 0);
        mg->addWidget(boxes[i], i, 1);
        if (i >= 3) mg->addWidget(new QLabel(S("（整数，可正负）"), body()), i, 2);
    }
    bodyLayout()->addLayout(mg);
    auto* mb = new QHBoxLayout;
    saveButton = namedButton(body(), S("保存"), QStringLiteral("Command6"));
    closeButton = namedButton(body(), S("关闭"), QStringLiteral("Command7"));
    mb->addStretch();
    mb->addWidget(saveButton);
    mb->addWidget(closeButton);
    bodyLayout()->addLayout(mb);
    hide();
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    // Closing is only announced by a signal; this connection does not hide the panel.
    connect(closeButton, &QPushButton::clicked, this, &PrintMarginsPanel::closeClicked);
}

void PrintMarginsPanel::openForDepartment()
{
    // Emptied before the read, so that a missing key row or a failed read cannot leave an earlier
    // department's values on show.
    for (QLineEdit* e : {printer, margins[0], margins[1], keyInfo[0], keyInfo[1]}) e->clear();
    openCentred();
    raise();
    printer->setText(invoicing::taxdevice::invoicePrinterName());
    std::optional<invoicing::KeyRow> key;
    runGuarded([&] { key = invoicing::currentKey(Db::shared(), Session::current().CurrentDeptNo); }, tellMarginFailure);
    // `key` is empty both when there is no row and when the read failed, so saving stays off in
    // either case.
    saveButton->setEnabled(key.has_value());
    if (!key) return;
    keyInfo[0]->setText(key->departmentName);
    keyInfo[1]->setText(key->place);
    margins[0]->setText(key->top);
    margins[1]->setText(key->left);
}

void PrintMarginsPanel::saveClicked()
{
    // The top margin is checked before the left one and the first refusal ends the save, so
    // nothing is written unless both pass.
    for (QLineEdit* box : margins)
        if (const QString refusal = invoicing::marginRefusal(box->text()); !refusal.isEmpty()) {
            Messages::tell(refusal);
            box->setFocus();
            return;
        }
    if (!runGuarded([&] { invoicing::saveMargins(Db::shared(), Session::current().CurrentDeptNo, printer->text(), margins[0]->text(), margins[1]->text()); },
                    tellMarginFailure))
        return;
    // Reached only after a successful write; the callback is optional and gets the margins as
    // numbers, not as the text typed.
    if (onSaved) onSaved(invoicing::marginValue(margins[0]->text()), invoicing::marginValue(margins[1]->text()));
    Messages::tell(S("打印页边距设置已保存！"));
}
