/*
 * Builds the group box that signs a contract, puts it in force or terminates it. The date and text
 * boxes belong to the page and are only moved in here; on a click their contents come from the
 * snapshot m_page returns, so setPage has to run before the first click. The screen drives the
 * caption, state and enabled buttons through clear, showState and applyCommands. Each handler
 * makes its database call, loads the contract again by ID and reports its number by signal; the
 * frame does not refresh itself.
 */
#include "contracts/contractstatusframe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "contracts/contractdata.h"

namespace contracts {

// The hash must hold the keys 11, 14 and 12: value() yields null for a missing key and the pointer
// is used at once. Both line edits must exist for the same reason.
ContractStatusFrame::ContractStatusFrame(QWidget* page, const QHash<int, DateBox*>& dates, QLineEdit* reason, QLineEdit* archiveNo)
    : QGroupBox(QStringLiteral("合同状态信息"), page), m_archiveNo(archiveNo)
{
    setObjectName(QStringLiteral("Frame1"));
    for (int i : {11, 14, 12}) dates.value(i)->setParent(this);
    for (QLineEdit* box : {reason, archiveNo}) box->setParent(this);
    m_signedIsEffective = new QCheckBox(QStringLiteral("签定即生效"), this);
    m_signedIsEffective->setObjectName(QStringLiteral("Check2"));
    m_signedIsEffective->setChecked(true);
    m_sign = namedButton(this, QStringLiteral("合同签订"), QStringLiteral("Command18"));
    m_terminate = namedButton(this, QStringLiteral("合同中止"), QStringLiteral("Command19"));
    m_stateLabel = namedLabel(this, QString());
    m_stateLabel->setObjectName(QStringLiteral("Label1_18"));
    QFont bold = m_stateLabel->font();
    bold.setBold(true);
    m_stateLabel->setFont(bold);

    auto* f1 = new QGridLayout(this);
    f1->setContentsMargins(6, 2, 6, 4);
    f1->setVerticalSpacing(4);
    f1->addWidget(namedLabel(this, QStringLiteral("签订日期")), 0, 0);
    f1->addWidget(dates.value(11), 0, 1);
    f1->addWidget(namedLabel(this, QStringLiteral("生效日期")), 0, 2);
    f1->addWidget(dates.value(14), 0, 3);
    f1->addWidget(namedLabel(this, QStringLiteral("中止日期")), 0, 4);
    f1->addWidget(dates.value(12), 0, 5);
    f1->addWidget(namedLabel(this, QStringLiteral("正式合同编号")), 1, 0);
    f1->addWidget(archiveNo, 1, 1);
    f1->addWidget(namedLabel(this, QStringLiteral("中止原因")), 1, 2);
    f1->addWidget(reason, 1, 3, 1, 3);
    f1->addWidget(m_signedIsEffective, 2, 0, 1, 2);
    f1->addWidget(m_sign, 2, 2);
    f1->addWidget(m_terminate, 2, 3);
    auto* st = new QHBoxLayout;
    st->addWidget(namedLabel(this, QStringLiteral("合同状态：")));
    st->addWidget(m_stateLabel, 1);
    f1->addLayout(st, 2, 4, 1, 2);

    connect(m_sign, &QPushButton::clicked, this, [this] { signClicked(); });
    connect(m_terminate, &QPushButton::clicked, this, [this] { terminateClicked(); });
}

void ContractStatusFrame::clear()
{
    m_stateLabel->clear();
    m_sign->setEnabled(false);
    m_terminate->setEnabled(false);
    m_sign->setText(QStringLiteral("合同签订"));
    // Reset together with the caption above, so that the button's text and its action agree.
    m_signs = true;
}

void ContractStatusFrame::showState(const QString& caption)
{
    m_stateLabel->setText(caption);
}

void ContractStatusFrame::applyCommands(const Commands& k)
{
    m_sign->setText(k.signCaption);
    // Caption and m_signs come from the same Commands; setting one without the other would let
    // signClicked do something the button does not say.
    m_signs = k.signs;
    m_sign->setEnabled(k.sign);
    m_terminate->setEnabled(k.terminate);
}

void ContractStatusFrame::signClicked()
{
    const Page p = m_page();
    const qint64 id = p.contractId;
    if (id == 0) return;
    // One flag picks both the call and the date: signing passes signedOn and the check box, entry
    // into force passes effectiveOn and leaves the check box out.
    const bool signing = m_signs;
    contracts::Outcome o;
    if (!runGuarded([&] {
            const ContractForm& f = p.form;
            o = signing ? sign(Db::shared(), id, f.signedOn, f.archiveNo, m_signedIsEffective->isChecked())
                        : putInForce(Db::shared(), id, f.effectiveOn, f.archiveNo);
        }))
        return;
    // The focus name in a refusal selects the kind of message box; only Text1_16, the archive
    // number, also gets the keyboard focus.
    if (!o.ok) {
        if (o.focus == QStringLiteral("Text1_11"))
            Messages::show(o.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else if (o.focus == QStringLiteral("Text1_16"))
            Messages::info(o.message, Messages::programName());
        else
            Messages::tell(o.message);
        if (o.focus == QStringLiteral("Text1_16")) m_archiveNo->setFocus();
        return;
    }
    // The page gave an ID but the signal carries the contract number, hence the load. Without a
    // contract no signal goes out.
    std::optional<ContractHeader> c;
    if (runGuarded([&] { c = loadById(Db::shared(), id); }) && c) emit contractChanged(c->number);
}

void ContractStatusFrame::terminateClicked()
{
    const qint64 id = m_page().contractId;
    if (id == 0) return;
    if (Messages::show(QStringLiteral("确定要中止本合同履行吗？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::No)
        return;
    contracts::Outcome o;
    // The boxes are read after the question is answered, the ID before it.
    const ContractForm f = m_page().form;
    if (!runGuarded([&] { o = terminate(Db::shared(), id, f.terminatedOn, f.reason); })) return;
    if (!o.ok) {
        Messages::info(o.message, QStringLiteral("提醒！"));
        return;
    }
    std::optional<ContractHeader> c;
    if (!runGuarded([&] { c = loadById(Db::shared(), id); }) || !c) return;
    const QString number = c->number;
    // Listeners to terminated run before contractChanged makes the screen show the contract anew.
    emit terminated(number);
    emit contractChanged(number);
}

} // namespace contracts
