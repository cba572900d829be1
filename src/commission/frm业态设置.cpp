/*
 * Edits business types in a dialog, with a tree of the stored types beside the boxes and the
 * colour palette. Each node carries its type's fields in data roles, so a click fills the boxes
 * without a database read, and a save paints the returned record back onto the node. m_adding
 * decides whether a save makes a new type or changes the current node's. m_colour is the colour
 * that gets saved; the preview label only shows it.
 */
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

// Stands in the code box until a save returns the real code. saveClicked() doesn't read that box,
// so this text can't end up in a record.
const QString& typeAutoCode()
{
    static const QString s = S("<保存时自动生成>");
    return s;
}

// Code and name have roles of their own because the node shows only t.text(); nodeClicked() can
// fill the boxes without taking that text apart.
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
    // 0 counts as a colour; only a negative value means none, and the node's background is then
    // left alone.
    if (t.colour >= 0) node->setBackground(0, commission::storedColour(t.colour));
}

} // namespace

frm业态设置::frm业态设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm业态设置"));
    setWindowTitle(S("业态设置"));

    m_types = new QTreeWidget(this);
    m_types->setObjectName(QStringLiteral("TreeView1"));
    m_types->setHeaderHidden(true);
    m_types->setRootIsDecorated(false);
    m_types->setMinimumWidth(220);
    for (int i = 0; i < 3; ++i) m_boxes << namedLineEdit(this, QStringLiteral("Text1(%1)").arg(i));
    m_boxes[0]->setReadOnly(true);
    m_boxes[0]->setText(typeAutoCode());

    auto* palette = new QGridLayout;
    palette->setSpacing(4);
    const QList<int>& colours = commission::businessTypePalette();
    for (int i = 0; i < colours.size(); ++i) {
        auto* swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        swatch->setFixedSize(36, 22);
        swatch->setFrameShape(QFrame::Box);
        // Without this a child label doesn't paint its Window colour, and the swatch would show no
        // colour.
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, commission::storedColour(colours[i]));
        swatch->setPalette(p);
        swatch->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the dialog watches the swatches' mouse events in
        // eventFilter().
        swatch->installEventFilter(this);
        // Six swatches to a line: index 7 lands in row 1, column 1.
        palette->addWidget(swatch, i / 6, i % 6);
        // The place in m_swatches has to equal the palette index, since eventFilter() passes it on
        // to swatchClicked() as such.
        m_swatches << swatch;
    }
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Label2"));
    m_preview->setAutoFillBackground(true);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumHeight(36);

    m_addButton = namedButton(this, S("新增"), QStringLiteral("Command1"));
    m_saveButton = namedButton(this, S("保存"), QStringLiteral("Command2"));
    m_deleteButton = namedButton(this, S("删除"), QStringLiteral("Command4"));
    m_closeButton = namedButton(this, S("退出"), QStringLiteral("Command3"));
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(S("业态编号"), this), 0, 0);
    form->addWidget(m_boxes[0], 0, 1);
    auto* autoNote = new QLabel(S("自动编号"), this);
    autoNote->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
    form->addWidget(autoNote, 0, 2);
    form->addWidget(new QLabel(S("业态名称"), this), 1, 0);
    form->addWidget(m_boxes[1], 1, 1, 1, 2);
    form->addWidget(new QLabel(S("备注"), this), 2, 0);
    form->addWidget(m_boxes[2], 2, 1, 1, 2);
    form->addWidget(new QLabel(S("可选颜色"), this), 3, 0, Qt::AlignTop);
    form->addLayout(palette, 3, 1, 1, 2);
    form->addWidget(new QLabel(S("业态对应颜色"), this), 4, 0);
    form->addWidget(m_preview, 4, 1, 1, 2);
    form->setRowStretch(5, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_types, 1);
    middle->addLayout(form, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, m_saveButton, m_deleteButton, m_closeButton}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addLayout(middle, 1);
    v->addLayout(buttons);
    resize(640, 400);
    setPreviewColour(-1);

    connect(m_types, &QTreeWidget::itemClicked, this, [this] { nodeClicked(); });
    // textChanged also comes when code sets the text, so the preview follows a click on a node as
    // well as typing.
    connect(m_boxes[1], &QLineEdit::textChanged, this, [this](const QString& t) { m_preview->setText(t); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });

    fillTree();
    // The tree is also empty after a failed read, so the dialog opens on a new entry then too.
    if (m_types->topLevelItemCount() == 0) addClicked();
    fitAndCentreWindow(this);
}

void frm业态设置::setAdding(bool on)
{
    // Flag and caption change only here, so that the button's text agrees with what addClicked()
    // will do.
    m_adding = on;
    m_addButton->setText(on ? S("取消") : S("新增"));
}

bool frm业态设置::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < m_swatches.size(); ++i)
            if (watched == m_swatches[i]) swatchClicked(i);
    // The release is acted on but not swallowed; the label still gets it.
    return QDialog::eventFilter(watched, e);
}

void frm业态设置::fillTree()
{
    QList<commission::BusinessType> types;
    if (!runGuarded([&] { types = commission::listBusinessTypes(Db::shared()); })) return;
    // Cleared only once the read has succeeded, so a database failure keeps the nodes already
    // shown.
    m_types->clear();
    for (const commission::BusinessType& t : types) paintTypeNode(new QTreeWidgetItem(m_types), t);
}

void frm业态设置::setPreviewColour(int colour)
{
    m_colour = colour;
    QPalette p = m_preview->palette();
    // With no colour chosen the preview takes the dialog's Base colour, while m_colour stays -1
    // for the save.
    p.setColor(QPalette::Window, colour >= 0 ? commission::storedColour(colour) : palette().color(QPalette::Base));
    m_preview->setPalette(p);
}

bool frm业态设置::adding() const
{
    return m_adding;
}

void frm业态设置::nodeClicked()
{
    QTreeWidgetItem* node = m_types->currentItem();
    if (!node) return;
    m_boxes[0]->setText(node->data(0, kTypeCodeRole).toString());
    m_boxes[1]->setText(node->data(0, kTypeNameRole).toString());
    m_boxes[2]->setText(node->data(0, kTypeNoteRole).toString());
    setPreviewColour(node->data(0, kTypeColourRole).toInt());
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
    // Clicking a node also ends an entry in progress; its code, name and note have just been
    // replaced by the node's.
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
        m_boxes[0]->setText(typeAutoCode());
        m_boxes[1]->clear();
        m_preview->clear();
        setPreviewColour(-1);
        m_saveButton->setEnabled(true);
        m_deleteButton->setEnabled(false);
    } else {
        // Cancelling leaves the typed text in the boxes and closes both commands; a click on a
        // node opens them again.
        setAdding(false);
        m_saveButton->setEnabled(false);
        m_deleteButton->setEnabled(false);
    }
}

void frm业态设置::saveClicked()
{
    commission::BusinessType t;
    t.name = m_boxes[1]->text();
    t.colour = m_colour;
    t.note = m_boxes[2]->text();
    // nullptr stands for a new type from here on: no id is set, and the node is made only after
    // the save has succeeded.
    QTreeWidgetItem* node = adding() ? nullptr : m_types->currentItem();
    if (!adding() && !node) return;
    if (node) t.id = node->data(0, kTypeIdRole).toLongLong();
    if (const QString r = commission::businessTypeRefusal(t); !r.isEmpty()) {
        Messages::tell(r);
        if (t.name.isEmpty()) m_boxes[1]->setFocus();
        return;
    }
    commission::BusinessType saved;
    if (!runGuarded([&] { saved = commission::saveBusinessType(Db::shared(), t); },
                    [](const DbError& e) {
                        // A refusal carries a text meant for the user and is shown as it is; other
                        // database errors are told with their code and description.
                        Messages::tell(e.isRefusal() ? e.text() : e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
                    }))
        return;
    m_boxes[0]->setText(saved.code);
    if (!node) {
        node = new QTreeWidgetItem(m_types);
        // Makes the new node current, so a second save changes this type instead of adding
        // another. It sends no itemClicked, so the boxes aren't filled again.
        m_types->setCurrentItem(node);
        m_deleteButton->setEnabled(true);
    }
    // Painted from the returned record, because t has no code and, for a new type, no id set here.
    paintTypeNode(node, saved);
    setAdding(false);
}
