/*
 * Fills a combo with invoice types and reports the current one through the chosen callback, both
 * when the remembered entry is preselected and when the user picks one. The remembered entry is
 * compared as the full shown text, code and name together, while callers get the bare code from
 * the item data.
 */
#include "invoicing/invoicetypechoice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include "collection/receipttypefile.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "invoicing/invoicesheets.h"

InvoiceTypeChoice::InvoiceTypeChoice(QWidget* window) : QObject(window)
{
    caption = namedLabel(window, QStringLiteral("增票类型"), QStringLiteral("Label1_0"));
    combo = namedComboBox(window, QStringLiteral("Combo1"));
    combo->setMinimumWidth(220);
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this] { typeChosen(); });
}

QString InvoiceTypeChoice::typeCode() const
{
    return combo->currentData().toString(); // the code as item data
}

QString InvoiceTypeChoice::typeText() const
{
    return combo->currentText();
}

void InvoiceTypeChoice::票据类型列表()
{
    combo->clear();
    runGuarded([&] {
        for (const auto& [code, name] : invoicing::fileChannelTypes(Db::shared())) combo->addItem(code + QLatin1Char(' ') + name, code);
    });
    // Qt selects the first item added to an empty combo, so the selection is cleared; otherwise
    // hasType would be true before anyone chose.
    combo->setCurrentIndex(-1);
    m_remembered = collection::defaultReceiptTypeLine();
    if (m_remembered.isEmpty()) return;
    const int at = combo->findText(m_remembered, Qt::MatchExactly);
    if (at < 0) return;
    combo->setCurrentIndex(at);
    // The activated signal fires only on user action, not on setCurrentIndex, so the callback is
    // called here directly. It must be assigned before this runs, as calling an empty
    // std::function throws.
    chosen();
}

void InvoiceTypeChoice::placeIn(QBoxLayout* row)
{
    row->addWidget(caption);
    row->addWidget(combo);
}

void InvoiceTypeChoice::setCaption(const QString& text)
{
    caption->setText(text);
}

bool InvoiceTypeChoice::hasType() const
{
    return combo->currentIndex() >= 0;
}

void InvoiceTypeChoice::typeChosen()
{
    const QString entry = combo->currentText();
    if (entry.isEmpty()) return;
    if (entry != m_remembered) {
        const QString crLf = QStringLiteral("\r\n");
        const QString question = QStringLiteral("您选择了") + entry +
                                 QStringLiteral("这个票据类型，为增票的票据类型，是否要保存这个选择？") + crLf +
                                 QStringLiteral("(保存这个选择后，以后每次进入这个窗体时就不必选择了)") + crLf + crLf +
                                 QStringLiteral("[是] 保存     [否] 不保存");
        // Declining, or a failed write, leaves m_remembered as it was, so picking this entry again
        // asks again. The choice itself stands either way and is still reported below.
        if (Messages::askYesNo(question)) {
            const QString failed = collection::writeDefaultReceiptType(entry);
            if (failed.isEmpty())
                m_remembered = entry;
            else
                Messages::info(QStringLiteral("无法保存默认票据类型：") + failed);
        }
    }
    chosen();
}
