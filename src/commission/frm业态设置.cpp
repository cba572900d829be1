#include "commission/frm业态设置.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "commission/businesstypes.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/text.h"
#include "common/windowhost.h"

namespace {

const QString& typeAutoCode()
{
    static const QString s = S("<保存时自动生成>");
    return s;
}

constexpr int kTypeIdRole = Qt::UserRole;
constexpr int kTypeNoteRole = Qt::UserRole + 1;
constexpr int kTypeColourRole = Qt::UserRole + 2;
constexpr int kTypeCodeRole = Qt::UserRole + 3;
constexpr int kTypeNameRole = Qt::UserRole + 4;

void paintTypeNode(QTreeWidgetItem* node, const commission::BusinessType& t)
{
    node->setText(0, t.text());
    node->setData(0, kTypeIdRole, t.id);
    node->setData(0, kTypeNoteRole, t.note);
    node->setData(0, kTypeColourRole, t.colour);
    node->setData(0, kTypeCodeRole, t.code);
    node->setData(0, kTypeNameRole, t.name);
    if (t.colour >= 0) node->setBackground(0, commission::storedColour(t.colour));
}

} // namespace

frm业态设置::frm业态设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm业态设置"));
    setWindowTitle(S("业态设置"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setMinimumWidth(220);
    for (int i = 0; i < 3; ++i) Text1 << namedLineEdit(this, QStringLiteral("Text1(%1)").arg(i));
    Text1[0]->setReadOnly(true);
    Text1[0]->setText(typeAutoCode());

    auto* palette = new QGridLayout;
    palette->setSpacing(4);
    const QList<int>& colours = commission::businessTypePalette();
    for (int i = 0; i < colours.size(); ++i) {
        auto* swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        swatch->setFixedSize(36, 22);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, commission::storedColour(colours[i]));
        swatch->setPalette(p);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
        palette->addWidget(swatch, i / 6, i % 6);
        Label3 << swatch;
    }
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAutoFillBackground(true);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumHeight(36);

    Command1 = namedButton(this, S("新增"), QStringLiteral("Command1"));
    Command2 = namedButton(this, S("保存"), QStringLiteral("Command2"));
    Command4 = namedButton(this, S("删除"), QStringLiteral("Command4"));
    Command3 = namedButton(this, S("退出"), QStringLiteral("Command3"));
    Command2->setEnabled(false);
    Command4->setEnabled(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(S("业态编号"), this), 0, 0);
    form->addWidget(Text1[0], 0, 1);
    auto* autoNote = new QLabel(S("自动编号"), this);
    autoNote->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
    form->addWidget(autoNote, 0, 2);
    form->addWidget(new QLabel(S("业态名称"), this), 1, 0);
    form->addWidget(Text1[1], 1, 1, 1, 2);
    form->addWidget(new QLabel(S("备注"), this), 2, 0);
    form->addWidget(Text1[2], 2, 1, 1, 2);
    form->addWidget(new QLabel(S("可选颜色"), this), 3, 0, Qt::AlignTop);
    form->addLayout(palette, 3, 1, 1, 2);
    form->addWidget(new QLabel(S("业态对应颜色"), this), 4, 0);
    form->addWidget(Label2, 4, 1, 1, 2);
    form->setRowStretch(5, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(TreeView1, 1);
    middle->addLayout(form, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command4, Command3}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addLayout(middle, 1);
    v->addLayout(buttons);
    resize(640, 400);
    setPreviewColour(-1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { nodeClicked(); });
    connect(Text1[1], &QLineEdit::textChanged, this, [this](const QString& t) { Label2->setText(t); });
    connect(Command1, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });

    fillTree();
    if (TreeView1->topLevelItemCount() == 0) addClicked();
    fitAndCentreWindow(this);
}

void frm业态设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消") : S("新增"));
}

bool frm业态设置::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < Label3.size(); ++i)
            if (watched == Label3[i]) swatchClicked(i);
    return QDialog::eventFilter(watched, e);
}

void frm业态设置::fillTree()
{
    QList<commission::BusinessType> types;
    if (!runGuarded([&] { types = commission::listBusinessTypes(Db::shared()); })) return;
    TreeView1->clear();
    for (const commission::BusinessType& t : types) paintTypeNode(new QTreeWidgetItem(TreeView1), t);
}

void frm业态设置::setPreviewColour(int colour)
{
    m_colour = colour;
    QPalette p = Label2->palette();
    p.setColor(QPalette::Window, colour >= 0 ? commission::storedColour(colour) : palette().color(QPalette::Base));
    Label2->setPalette(p);
}

bool frm业态设置::adding() const
{
    return m_adding;
}

void frm业态设置::nodeClicked()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    Text1[0]->setText(node->data(0, kTypeCodeRole).toString());
    Text1[1]->setText(node->data(0, kTypeNameRole).toString());
    Text1[2]->setText(node->data(0, kTypeNoteRole).toString());
    setPreviewColour(node->data(0, kTypeColourRole).toInt());
    Command2->setEnabled(true);
    Command4->setEnabled(true);
    setAdding(false);
}

void frm业态设置::swatchClicked(int index)
{
    if (index >= 0 && index < commission::businessTypePalette().size()) setPreviewColour(commission::businessTypePalette()[index]);
}

void frm业态设置::addClicked()
{
    if (!adding()) {
        setAdding(true);
        Text1[0]->setText(typeAutoCode());
        Text1[1]->clear();
        Label2->clear();
        setPreviewColour(-1);
        Command2->setEnabled(true);
        Command4->setEnabled(false);
    } else {
        setAdding(false);
        Command2->setEnabled(false);
        Command4->setEnabled(false);
    }
}

void frm业态设置::saveClicked()
{
    commission::BusinessType t;
    t.name = Text1[1]->text();
    t.colour = m_colour;
    t.note = Text1[2]->text();
    QTreeWidgetItem* node = adding() ? nullptr : TreeView1->currentItem();
    if (!adding() && !node) return;
    if (node) t.id = node->data(0, kTypeIdRole).toLongLong();
    if (const QString r = commission::businessTypeRefusal(t); !r.isEmpty()) {
        Messages::tell(r);
        if (t.name.isEmpty()) Text1[1]->setFocus();
        return;
    }
    commission::BusinessType saved;
    if (!runGuarded([&] { saved = commission::saveBusinessType(Db::shared(), t); },
                    [](const DbError& e) {
                        Messages::tell(e.isRefusal() ? e.text() : e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
                    }))
        return;
    Text1[0]->setText(saved.code);
    if (!node) {
        node = new QTreeWidgetItem(TreeView1);
        TreeView1->setCurrentItem(node);
        Command4->setEnabled(true);
    }
    paintTypeNode(node, saved);
    setAdding(false);
}
