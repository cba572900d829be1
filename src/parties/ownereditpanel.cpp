/*
 * Shows one owner in a set of boxes and reads the boxes back through a binder; storing the owner
 * is left to the code behind onSave. startNew and startEditing set m_editing, which decides
 * whether followAutoNumber may change the number box. loadAttributes has to run before either of
 * them, because both select an entry of the attribute combo. A change of that entry repaints the
 * colour sample through paintAttribute.
 */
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

using namespace parties;

using namespace parties::owners;

OwnerEditPanel::OwnerEditPanel(QWidget* area) : OverlayPanel(area, QStringLiteral("Picture4"), QStringLiteral("业主信息"))
{
    QVBoxLayout* body = bodyLayout();
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setStyleSheet(QStringLiteral("color: #204080; font-weight: bold;"));
    body->addWidget(m_title);
    auto* g = new QGridLayout;
    const char* captions[] = {"商户编号", "商户名称", "联系电话", "联系人", "合同编号", "面积", "商户业态"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        m_boxes[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        g->addWidget(m_boxes[i], i, 1);
    }
    m_boxes[5]->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("(面积不必填写)"), this), 5, 2);
    m_autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), this);
    m_autoNumber->setObjectName(QStringLiteral("Check1"));
    // setChecked does not emit clicked, so the number box is first brought into line with the tick
    // when startNew calls followAutoNumber.
    m_autoNumber->setChecked(true);
    g->addWidget(m_autoNumber, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("商户属性"), this), 7, 0);
    m_attributeChoice = new CodedCombo(this, QStringLiteral("Combo2"));

    // The owner's boxes; the area box (5) only shows what the list holds.
    using B = RecordBinder<Owner>;
    // Each pair ties a box to a member of Owner, and the index also picks the caption. Index 5 is
    // absent, so the area stays out of the binder and showOwner sets it separately.
    const QList<QPair<int, QString Owner::*>> texts{{0, &Owner::number},  {1, &Owner::name},        {2, &Owner::phone},
                                                    {3, &Owner::contact}, {4, &Owner::certificate}, {6, &Owner::businessType}};
    for (const auto& [box, member] : texts)
        m_binder.text(m_boxes[box], member, QString::fromUtf8(captions[box]), B::Optional, false);
    m_binder.code(m_attributeChoice, &Owner::attribute, QStringLiteral("业主属性"));
    g->addWidget(m_attributeChoice, 7, 1);
    m_attributeSample = new QLabel(this);
    m_attributeSample->setObjectName(QStringLiteral("attributeSample"));
    m_attributeSample->setFixedSize(40, 22);
    m_attributeSample->setFrameShape(QFrame::Box);
    m_attributeSample->setAutoFillBackground(true);
    g->addWidget(m_attributeSample, 7, 2, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    m_save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command8"));
    m_closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command9"));
    b->addWidget(m_save);
    b->addWidget(m_closeButton);
    body->addLayout(b);
    this->resize(520, 360);
    // The signal also comes when code changes the index, so showing an owner with another
    // attribute repaints the sample without a call of its own.
    connect(m_attributeChoice, &QComboBox::currentIndexChanged, this, [this](int) { paintAttribute(); });
    connect(m_autoNumber, &QCheckBox::clicked, this, [this] { followAutoNumber(); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (onSave) onSave();
    });
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        if (onCloseButton) onCloseButton();
    });
}

// 无 takes index 0, which startNew selects and paintAttribute treats as having no colour. The
// colour travels as text in the entry's extra value, where paintAttribute picks it up.
void OwnerEditPanel::loadAttributes()
{
    m_attributeChoice->addNone(QStringLiteral("无"));
    for (const attributes::Attribute& a : attributes::list(Db::shared(), attributes::kOwnerTable))
        m_attributeChoice->addCoded(a.number, a.name, QString::number(a.colour));
}

void OwnerEditPanel::showOwner(const Owner& o, const QString& area)
{
    m_binder.show(o);
    m_boxes[5]->setText(area);
}

// The area is not read back. For a new owner with automatic numbering, the number read here is the
// placeholder text, so the caller has to check autoNumbered before using it.
void OwnerEditPanel::readOwner(Owner& o) const
{
    m_binder.read(o);
}

void OwnerEditPanel::startNew()
{
    m_title->setText(QStringLiteral("新增业主信息"));
    // The loop starts at 1 because followAutoNumber below decides what the number box holds.
    for (int i = 1; i <= 6; ++i) m_boxes[i]->clear();
    m_autoNumber->setEnabled(true);
    // This must come before followAutoNumber, which returns at once while m_editing is set and
    // would leave the previous owner's number in the box.
    m_editing = false;
    followAutoNumber();
    m_attributeChoice->setCurrentIndex(0);
}

void OwnerEditPanel::startEditing(const Owner& o, const QString& area)
{
    m_title->setText(QStringLiteral("修改业主信息"));
    showOwner(o, area);
    // The owner is the row's; its number cannot be edited into another owner's.
    m_boxes[0]->setReadOnly(true);
    // The tick is disabled but keeps its value, so autoNumbered can still return true during an
    // edit and says nothing about the edited owner.
    m_autoNumber->setEnabled(false);
    m_editing = true;
}

void OwnerEditPanel::followAutoNumber()
{
    if (m_editing) return;
    if (m_autoNumber->isChecked()) {
        m_boxes[0]->setText(owners::kAutoPlaceholder);
        m_boxes[0]->setReadOnly(true);
    } else {
        m_boxes[0]->clear();
        m_boxes[0]->setReadOnly(false);
        m_boxes[0]->setFocus();
    }
}

// For a new owner with automatic numbering, the placeholder already fills the number box, so the
// name is what can be missing. The number is tested first, and only one message appears per call.
bool OwnerEditPanel::requiredFilled() const
{
    if (m_boxes[0]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入业主编号！"));
        return false;
    }
    if (m_boxes[1]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入业主名称！"));
        return false;
    }
    return true;
}

void OwnerEditPanel::paintAttribute()
{
    // Index 0 is 无 and -1 is no choice at all; both show the colour for none.
    const QString colour = m_attributeChoice->currentIndex() <= 0 ? attributes::kNoColourText : m_attributeChoice->extra().toString();
    QPalette p = m_attributeSample->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(attributes::parseColourText(colour)));
    m_attributeSample->setPalette(p);
}

bool OwnerEditPanel::autoNumbered() const
{
    return m_autoNumber->isChecked();
}

void OwnerEditPanel::showNumber(const QString& number)
{
    m_boxes[0]->setText(number);
}
