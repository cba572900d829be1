#include "parties/ownereditpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "parties/attributes.h"

using namespace owners;

OwnerEditPanel::OwnerEditPanel(QWidget* area) : OverlayPanel(area, QStringLiteral("Picture4"), QStringLiteral("业主信息"))
{
    QVBoxLayout* body = bodyLayout();
    title = new QLabel(this);
    title->setStyleSheet(QStringLiteral("color: #204080; font-weight: bold;"));
    body->addWidget(title);
    auto* g = new QGridLayout;
    const char* captions[] = {"商户编号", "商户名称", "联系电话", "联系人", "合同编号", "面积", "商户业态"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        boxes[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        g->addWidget(boxes[i], i, 1);
    }
    boxes[5]->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("(面积不必填写)"), this), 5, 2);
    autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), this);
    autoNumber->setObjectName(QStringLiteral("Check1"));
    autoNumber->setChecked(true);
    g->addWidget(autoNumber, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("商户属性"), this), 7, 0);
    attributeChoice = new CodedCombo(this, QStringLiteral("Combo2"));

    // The owner's boxes; the area box (5) only shows what the list holds.
    using B = RecordBinder<Owner>;
    const QList<QPair<int, QString Owner::*>> texts{{0, &Owner::number},  {1, &Owner::name},        {2, &Owner::phone},
                                                    {3, &Owner::contact}, {4, &Owner::certificate}, {6, &Owner::businessType}};
    for (const auto& [box, member] : texts)
        m_binder.text(boxes[box], member, QString::fromUtf8(captions[box]), B::Optional, false);
    m_binder.code(attributeChoice, &Owner::attribute, QStringLiteral("业主属性"));
    g->addWidget(attributeChoice, 7, 1);
    attributeSample = new QLabel(this);
    attributeSample->setFixedSize(40, 22);
    attributeSample->setFrameShape(QFrame::Box);
    attributeSample->setAutoFillBackground(true);
    g->addWidget(attributeSample, 7, 2, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command8"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command9"));
    b->addWidget(save);
    b->addWidget(closeButton);
    body->addLayout(b);
    this->resize(520, 360);
    connect(attributeChoice, &QComboBox::currentIndexChanged, this, [this](int) { paintAttribute(); });
    connect(autoNumber, &QCheckBox::clicked, this, [this] { followAutoNumber(); });
}

void OwnerEditPanel::loadAttributes()
{
    attributeChoice->addNone(QStringLiteral("无"));
    for (const attributes::Attribute& a : attributes::list(Db::shared(), attributes::kOwnerTable))
        attributeChoice->addCoded(a.number, a.name, QString::number(a.colour));
}

void OwnerEditPanel::showOwner(const Owner& o, const QString& area)
{
    m_binder.show(o);
    boxes[5]->setText(area);
}

void OwnerEditPanel::readOwner(Owner& o) const
{
    m_binder.read(o);
}

void OwnerEditPanel::startNew()
{
    title->setText(QStringLiteral("新增业主信息"));
    for (int i = 1; i <= 6; ++i) boxes[i]->clear();
    autoNumber->setEnabled(true);
    m_editing = false;
    followAutoNumber();
    attributeChoice->setCurrentIndex(0);
}

void OwnerEditPanel::startEditing(const Owner& o, const QString& area)
{
    title->setText(QStringLiteral("修改业主信息"));
    showOwner(o, area);
    // The owner is the row's; its number cannot be edited into another owner's.
    boxes[0]->setReadOnly(true);
    autoNumber->setEnabled(false);
    m_editing = true;
}

void OwnerEditPanel::followAutoNumber()
{
    if (m_editing) return;
    if (autoNumber->isChecked()) {
        boxes[0]->setText(owners::kAutoPlaceholder);
        boxes[0]->setReadOnly(true);
    } else {
        boxes[0]->clear();
        boxes[0]->setReadOnly(false);
        boxes[0]->setFocus();
    }
}

bool OwnerEditPanel::requiredFilled() const
{
    if (boxes[0]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入业主编号！"));
        return false;
    }
    if (boxes[1]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入业主名称！"));
        return false;
    }
    return true;
}

void OwnerEditPanel::paintAttribute()
{
    const QString colour = attributeChoice->currentIndex() <= 0 ? attributes::kNoColourText : attributeChoice->extra().toString();
    QPalette p = attributeSample->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(attributes::parseColourText(colour)));
    attributeSample->setPalette(p);
}
