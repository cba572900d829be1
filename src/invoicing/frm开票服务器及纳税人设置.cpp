/*
 * Edits one settings record through six text boxes whose order in m_text is fixed: host, port,
 * taxpayer number, name, address with phone, bank with account. Layout, loading and saving go by
 * that index, and a refused save names its box by it as well. The record is read when the dialog
 * is first shown and written only by the save button; closing writes nothing.
 */
#include "invoicing/frm开票服务器及纳税人设置.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "invoicing/taxdevicedata.h"
#include "common/text.h"

namespace {

void reportError(const DbError& e)
{
    Messages::tell(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
}

} // namespace

frm开票服务器及纳税人设置::frm开票服务器及纳税人设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm开票服务器及纳税人设置"));
    setWindowTitle(S("开票服务器及纳税人设置"));
    for (int i = 0; i < 6; ++i) m_text << namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
    // The two leading zeros only keep the indexes aligned with m_text. The loop starts at 2, so
    // host and port keep the line edit's default limit.
    const int limits[] = {0, 0, 20, 80, 100, 100};
    for (int i = 2; i < 6; ++i) m_text[i]->setMaxLength(limits[i]);

    auto* v = new QVBoxLayout(this);
    auto* server = new QGroupBox(S("开票服务器信息"), this);
    auto* sg = new QGridLayout(server);
    sg->addWidget(new QLabel(S("税控开票服务器域名(IP)"), server), 0, 0);
    sg->addWidget(m_text[0], 0, 1);
    sg->addWidget(new QLabel(S("税控开票服务器端口号"), server), 1, 0);
    sg->addWidget(m_text[1], 1, 1);
    v->addWidget(server);

    auto* payer = new QGroupBox(S("纳税人开票信息"), this);
    auto* pg = new QGridLayout(payer);
    const char* labels[] = {"纳税单位识别号", "纳税单位名称", "纳税单位地址及电话", "纳税单位银行及账号"};
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        // The first two fields have a note above them and so use two grid rows each: notes in rows
        // 0 and 2, boxes in 1 and 3, then the remaining boxes in 4 and 5.
        if (i < 2) {
            auto* note = new QLabel(S("(必须与税控服务器保持一致)"), payer);
            note->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
            pg->addWidget(note, row++, 1);
        }
        pg->addWidget(new QLabel(S(labels[i]), payer), row, 0);
        pg->addWidget(m_text[i + 2], row++, 1);
    }
    v->addWidget(payer);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = namedButton(this, S("保存"), QStringLiteral("Command1"));
    QPushButton* close = namedButton(this, S("关闭"), QStringLiteral("Command2"));
    // Push buttons in a QDialog are auto-default, so Enter in a text box would otherwise press one
    // of them.
    save->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    v->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 380);
}

void frm开票服务器及纳税人设置::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event comes again whenever the dialog is reopened. The flag keeps that from reading
    // the row again over typed text.
    if (m_loaded) return;
    m_loaded = true;
    fitAndCentreWindow(this);
    loadRow();
}

void frm开票服务器及纳税人设置::loadRow()
{
    // Cleared first, so a missing row or a failed read leaves empty boxes and not old values.
    for (QLineEdit* e : m_text) e->clear();
    runGuarded(
        [&] {
            const std::optional<invoicing::TaxpayerSettings> t = invoicing::loadTaxpayer(Db::shared());
            if (!t) return;
            const QString values[] = {t->host, t->port, t->taxId, t->name, t->addressPhone, t->bankAccount};
            for (int i = 0; i < 6; ++i) m_text[i]->setText(values[i]);
        },
        [&](const DbError& e) { reportError(e); });
}

void frm开票服务器及纳税人设置::save()
{
    const invoicing::TaxpayerSettings s{m_text[0]->text(), m_text[1]->text(), m_text[2]->text(),
                                        m_text[3]->text(), m_text[4]->text(), m_text[5]->text()};
    const invoicing::BoxRefusal refusal = invoicing::taxpayerRefusal(s);
    // The box number is an index into m_text; a negative one means the values were accepted.
    if (refusal.box >= 0) {
        Messages::tell(refusal.message);
        m_text[refusal.box]->setFocus();
        return;
    }
    // A database error is reported and ends the save here, with the typed text still in the boxes.
    if (!runGuarded([&] { invoicing::saveTaxpayer(Db::shared(), s); }, [&](const DbError& e) { reportError(e); })) return;
    Messages::tell(S("开票服务器及纳税人信息已保存！"));
}
