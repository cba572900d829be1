/*
 * Offers three ways to settle a difference between payment and list, the second with two
 * corrections of its own, and reports the choice as a BulkMode. The radio buttons themselves hold
 * the state: mode reads them afresh, and clearChoice and Option1_Click reset them. The panel books
 * nothing itself but passes confirming and cancelling on through callbacks.
 */
#include "collection/bulkmismatchpanel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/text.h"

namespace collection {

BulkMismatchPanel::BulkMismatchPanel(QWidget* screen)
    : OverlayPanel(screen, S("Picture5"), S("票据金额与清单金额不符处理选项"), S("Image5"))
{
    titleLabel()->setObjectName(S("Label7(0)"));
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    m_ways = new QButtonGroup(w);
    const char* options[] = {"票据金额按清单金额", "所勾选应收按票据金额进行修正", "自动进行应收与票据金额进行匹配（局部调整）"};
    for (int i = 0; i < 3; ++i) {
        m_way[i] = new QRadioButton(S(options[i]), w);
        m_way[i]->setObjectName(S("Option1(%1)").arg(i));
        // The id is the index that Option1_Click receives.
        m_ways->addButton(m_way[i], i);
        v->addWidget(m_way[i]);
        if (i == 1) {
            m_correctionFrame = new QFrame(w);
            m_correctionFrame->setObjectName(S("Picture6"));
            auto* sub = new QHBoxLayout(m_correctionFrame);
            sub->setContentsMargins(24, 0, 0, 0);
            // A group of its own, so that choosing a correction does not untick the way above it.
            m_corrections = new QButtonGroup(m_correctionFrame);
            const char* subs[] = {"平均处理", "局部调整"};
            for (int k = 0; k < 2; ++k) {
                m_correction[k] = new QRadioButton(S(subs[k]), m_correctionFrame);
                m_correction[k]->setObjectName(S("Option2(%1)").arg(k));
                m_correction[k]->setEnabled(false);
                m_corrections->addButton(m_correction[k], k);
                sub->addWidget(m_correction[k]);
            }
            sub->addStretch(1);
            v->addWidget(m_correctionFrame);
        }
    }
    auto* buttons = new QHBoxLayout;
    m_confirm = namedButton(w, S("确定"), S("Command7"));
    m_cancel = namedButton(w, S("取消"), S("Command8"));
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    v->addLayout(buttons);
    bodyLayout()->addWidget(w);
    // Closing the overlay is reported as a cancel, through the same callback as the cancel button.
    onClose = [this] {
        if (cancelled) cancelled();
    };
    // idClicked follows a click but not setChecked, so ticking by program leaves the corrections
    // as they are.
    connect(m_ways, &QButtonGroup::idClicked, this, [this](int id) { Option1_Click(id); });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (confirmed) confirmed();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (cancelled) cancelled();
    });
}

BulkMode BulkMismatchPanel::mode() const
{
    if (m_way[0]->isChecked()) return BulkMode::AsListed;
    // OneRow stands for anything but a ticked first correction, so it is also the answer while
    // neither is ticked.
    if (m_way[1]->isChecked()) return m_correction[0]->isChecked() ? BulkMode::Proportional : BulkMode::OneRow;
    if (m_way[2]->isChecked()) return BulkMode::Automatic;
    return BulkMode::None;
}

// Choosing the second way, even again, blanks its corrections, so an earlier choice does not carry
// over. For the other ways they are just disabled, and mode does not read them then.
void BulkMismatchPanel::Option1_Click(int index)
{
    m_correction[0]->setEnabled(false);
    m_correction[1]->setEnabled(false);
    if (index != 1) return;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the reset and restored after it.
    m_corrections->setExclusive(false);
    m_correction[0]->setChecked(false);
    m_correction[1]->setChecked(false);
    m_corrections->setExclusive(true);
    m_correction[0]->setEnabled(true);
    m_correction[1]->setEnabled(true);
}

void BulkMismatchPanel::clearChoice()
{
    m_correction[0]->setEnabled(false);
    m_correction[1]->setEnabled(false);
    for (QButtonGroup* g : {m_ways, m_corrections}) {
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(false);
        g->setExclusive(true);
    }
}

// The index must be 0 to 2; it is not checked. For index 1 the corrections stay disabled if they
// were, since Option1_Click is what enables them.
void BulkMismatchPanel::checkWay(int index)
{
    m_way[index]->setChecked(true);
}

} // namespace collection
