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
        way[i] = new QRadioButton(S(options[i]), w);
        way[i]->setObjectName(S("Option1(%1)").arg(i));
        m_ways->addButton(way[i], i);
        v->addWidget(way[i]);
        if (i == 1) {
            correctionFrame = new QFrame(w);
            correctionFrame->setObjectName(S("Picture6"));
            auto* sub = new QHBoxLayout(correctionFrame);
            sub->setContentsMargins(24, 0, 0, 0);
            m_corrections = new QButtonGroup(correctionFrame);
            const char* subs[] = {"平均处理", "局部调整"};
            for (int k = 0; k < 2; ++k) {
                correction[k] = new QRadioButton(S(subs[k]), correctionFrame);
                correction[k]->setObjectName(S("Option2(%1)").arg(k));
                correction[k]->setEnabled(false);
                m_corrections->addButton(correction[k], k);
                sub->addWidget(correction[k]);
            }
            sub->addStretch(1);
            v->addWidget(correctionFrame);
        }
    }
    auto* buttons = new QHBoxLayout;
    confirm = namedButton(w, S("确定"), S("Command7"));
    cancel = namedButton(w, S("取消"), S("Command8"));
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    bodyLayout()->addWidget(w);
    onClose = [this] {
        if (cancelled) cancelled();
    };
    connect(m_ways, &QButtonGroup::idClicked, this, [this](int id) { Option1_Click(id); });
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (confirmed) confirmed();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (cancelled) cancelled();
    });
}

BulkMode BulkMismatchPanel::mode() const
{
    if (way[0]->isChecked()) return BulkMode::AsListed;
    if (way[1]->isChecked()) return correction[0]->isChecked() ? BulkMode::Proportional : BulkMode::OneRow;
    if (way[2]->isChecked()) return BulkMode::Automatic;
    return BulkMode::None;
}

void BulkMismatchPanel::Option1_Click(int index)
{
    correction[0]->setEnabled(false);
    correction[1]->setEnabled(false);
    if (index != 1) return;
    m_corrections->setExclusive(false);
    correction[0]->setChecked(false);
    correction[1]->setChecked(false);
    m_corrections->setExclusive(true);
    correction[0]->setEnabled(true);
    correction[1]->setEnabled(true);
}

void BulkMismatchPanel::clearChoice()
{
    correction[0]->setEnabled(false);
    correction[1]->setEnabled(false);
    for (QButtonGroup* g : {m_ways, m_corrections}) {
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(false);
        g->setExclusive(true);
    }
}

} // namespace collection
