/*
 * Shows one attribute list as a tree beside an entry form, and writes additions, changes and
 * deletions through parties::attributes to the table given at construction. Each tree node carries
 * its record's id, number, name and colour as item data, so a click fills the form without a
 * query. m_adding decides whether a save inserts or updates, and m_colour holds the value to
 * store, while the sample label only displays it. Loading and deleting both end by opening a new
 * entry through newOrCancelClicked().
 */
#include "parties/attributescreen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "parties/attributes.h"

using namespace parties;

namespace {
// A node's attribute number and name, as loaded or saved.
constexpr int kNumberRole = Qt::UserRole + 2;
// Qt::UserRole itself holds the id text and Qt::UserRole + 1 the colour value, so the named roles
// start at + 2.
constexpr int kNameRole = Qt::UserRole + 3;

// QColor::name() gives "#rrggbb", a form style sheets accept; pure red becomes #ff0000.
QString swatchStyle(const QColor& c)
{
    return QStringLiteral("background-color: %1; border: 1px solid #606060;").arg(c.name());
}
} // namespace

// m_table goes into each list, insert, update and remove call, so a subclass chooses its data by
// this argument alone.
AttributeListScreen::AttributeListScreen(const QString& table, const QString& caption, QWidget* parent)
    : QWidget(parent), m_table(table), m_colour(attributes::kNoColour)
{
    setWindowTitle(caption);
    centreWhenFirstShown(this);
    auto* root = new QHBoxLayout(this);

    m_attributes = new QTreeWidget(this);
    m_attributes->setObjectName(QStringLiteral("TreeView1"));
    m_attributes->setHeaderHidden(true);
    m_attributes->setRootIsDecorated(false);
    m_attributes->setMinimumWidth(220);
    root->addWidget(m_attributes, 1);

    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("编号"), this), 0, 0);
    m_fields[0] = namedLineEdit(this, QStringLiteral("Text1_0"));
    m_fields[0]->setReadOnly(true);
    form->addWidget(m_fields[0], 0, 1);
    form->addWidget(new QLabel(QStringLiteral("自动编号"), this), 0, 2);
    form->addWidget(new QLabel(QStringLiteral("属性"), this), 1, 0);
    m_fields[1] = namedLineEdit(this, QStringLiteral("Text1_1"));
    form->addWidget(m_fields[1], 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("对应颜色"), this), 2, 0);
    m_colourSample = new QLabel(this);
    m_colourSample->setObjectName(QStringLiteral("Label2"));
    m_colourSample->setAlignment(Qt::AlignCenter);
    m_colourSample->setMinimumHeight(28);
    form->addWidget(m_colourSample, 2, 1, 1, 2);
    right->addLayout(form);

    auto* box = new QGroupBox(QStringLiteral("可选颜色"), this);
    auto* grid = new QGridLayout(box);
    // The count must match m_swatches and must not exceed the palette, because at(i) needs a valid
    // index. Swatch 7 lands in row 7 / 6 = 1, column 7 % 6 = 1.
    for (int i = 0; i < 18; ++i) {
        m_swatches[i] = new QToolButton(box);
        m_swatches[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        m_swatches[i]->setFixedSize(36, 24);
        m_swatches[i]->setStyleSheet(swatchStyle(attributes::palette().at(i)));
        grid->addWidget(m_swatches[i], i / 6, i % 6);
        connect(m_swatches[i], &QToolButton::clicked, this, [this, i] { chooseColour(i); });
    }
    right->addWidget(box);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_newOrCancel = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    m_saveButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command2"));
    m_delete = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command4"));
    m_close = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command3"));
    for (QPushButton* b : {m_newOrCancel, m_saveButton, m_delete, m_close}) buttons->addWidget(b);
    right->addLayout(buttons);
    root->addLayout(right, 1);
    m_saveButton->setEnabled(false);
    m_delete->setEnabled(false);

    connect(m_newOrCancel, &QPushButton::clicked, this, &AttributeListScreen::newOrCancelClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &AttributeListScreen::saveClicked);
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_delete, &QPushButton::clicked, this, &AttributeListScreen::deleteClicked);
    connect(m_attributes, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) { attributeClicked(it); });
    // The sample shows the name on its colour as the user types. Text set by code also emits
    // textChanged, so a clicked node's name arrives there by the same way.
    connect(m_fields[1], &QLineEdit::textChanged, m_colourSample, &QLabel::setText);

    resize(640, 400);
    setSample(attributes::kNoColour);
    // Loading comes last because it fills the tree and then changes the fields and buttons created
    // above.
    load();
}

QTreeWidgetItem* AttributeListScreen::addNode(qint64 id, const QString& number, const QString& name, qint64 colour)
{
    auto* node = new QTreeWidgetItem(m_attributes, {number + QLatin1Char(' ') + name});
    // The id is kept as text such as "ID=42"; saving and deleting cut three characters with mid(3)
    // to get 42 back, so the prefix length must stay the same in all three places.
    node->setData(0, Qt::UserRole, QStringLiteral("ID=%1").arg(id));
    node->setData(0, Qt::UserRole + 1, colour);
    node->setData(0, kNumberRole, number);
    node->setData(0, kNameRole, name);
    node->setBackground(0, attributes::fromColourValue(colour));
    return node;
}

void AttributeListScreen::setAdding(bool on)
{
    m_adding = on;
    m_newOrCancel->setText(on ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void AttributeListScreen::load()
{
    m_attributes->clear();
    try {
        // When list() throws, no node has been added yet: the tree stays empty, the error is
        // shown, and the form still opens for a new entry.
        for (const attributes::Attribute& a : attributes::list(Db::shared(), m_table)) addNode(a.id, a.number, a.name, a.colour);
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    // newOrCancelClicked() toggles, so m_adding has to be false first; otherwise the call would
    // cancel an entry instead of starting one.
    setAdding(false);
    newOrCancelClicked();
}

// Sets the value to be saved and the painted sample together, so that what the user sees is what
// gets stored.
void AttributeListScreen::setSample(qint64 colour)
{
    m_colour = colour;
    m_colourSample->setStyleSheet(swatchStyle(attributes::fromColourValue(colour)));
}

void AttributeListScreen::chooseColour(int swatch)
{
    setSample(attributes::toColourValue(attributes::palette().at(swatch)));
}

void AttributeListScreen::newOrCancelClicked()
{
    if (!m_adding) {
        setAdding(true);
        m_fields[0]->setText(QStringLiteral("<自动生成>"));
        m_fields[1]->clear();
        m_colourSample->clear();
        setSample(attributes::kNoColour);
        m_saveButton->setEnabled(true);
        m_delete->setEnabled(false);
        m_attributes->clearSelection();
        // Saving and deleting act on currentItem(), not on the highlighted selection, so the
        // current node is dropped as well.
        m_attributes->setCurrentItem(nullptr);
    } else {
        // Cancelling leaves the typed text in the form but disables saving until a node is clicked
        // or a new entry is started.
        setAdding(false);
        m_saveButton->setEnabled(false);
        m_delete->setEnabled(false);
    }
}

void AttributeListScreen::attributeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    m_fields[0]->setText(node->data(0, kNumberRole).toString());
    m_fields[1]->setText(node->data(0, kNameRole).toString());
    setSample(node->data(0, Qt::UserRole + 1).toLongLong());
    m_saveButton->setEnabled(true);
    m_delete->setEnabled(true);
    // A click during a new entry abandons it: from here on a save updates the clicked node.
    setAdding(false);
}

// The two checks are plain boxes with an OK button under the program's title.
void AttributeListScreen::saveClicked()
{
    const QString name = m_fields[1]->text();
    // Only zero-length text stops here; a name made of spaces goes on to insert() or update().
    if (name.isEmpty()) {
        Messages::info(QStringLiteral("请输入属性"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The no-colour value marks "nothing chosen yet", so it must not reach the table.
    if (m_colour == attributes::kNoColour) {
        Messages::info(QStringLiteral("请选择颜色"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    runGuarded(
        [&] {
            if (m_adding) {
                const attributes::Attribute a = attributes::insert(Db::shared(), m_table, name, m_colour);
                // The number is assigned during the insert, so the form and the new node take
                // their values from the returned row.
                m_fields[0]->setText(a.number);
                QTreeWidgetItem* node = addNode(a.id, a.number, a.name, a.colour);
                // Making the node current lets a second save update this record instead of
                // inserting it again. It emits no itemClicked, so the form is not refilled.
                m_attributes->setCurrentItem(node);
                m_delete->setEnabled(true);
            } else {
                QTreeWidgetItem* node = m_attributes->currentItem();
                // Without a current node there is no id to update; this leaves only the lambda,
                // before anything is written.
                if (!node) return;
                const qint64 id = node->data(0, Qt::UserRole).toString().mid(3).toLongLong();
                attributes::update(Db::shared(), m_table, id, name, m_colour);
                const QString number = node->data(0, kNumberRole).toString();
                // The node changes only after update() has returned, so an exception leaves the
                // tree showing the old values.
                node->setText(0, number + QLatin1Char(' ') + name);
                node->setData(0, kNameRole, name);
                node->setData(0, Qt::UserRole + 1, m_colour);
                node->setBackground(0, attributes::fromColourValue(m_colour));
            }
            setAdding(false);
        },
        [&](const DbError& e) { Messages::error(e.text()); });
}

void AttributeListScreen::deleteClicked()
{
    QTreeWidgetItem* node = m_attributes->currentItem();
    // While a new entry is open there is no stored record to delete.
    if (m_adding || !node) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除属性【%1】吗？").arg(node->text(0)))) return;
    const qint64 id = node->data(0, Qt::UserRole).toString().mid(3).toLongLong();
    QString refusal;
    if (!runGuarded([&] { refusal = attributes::remove(Db::shared(), m_table, id); }, [&](const DbError& e) { Messages::error(e.text()); }))
        return;
    // A refusal is an ordinary answer, not an exception; the node stays because its record still
    // exists.
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    // The destructor of a QTreeWidgetItem takes it out of its tree, so no separate removal is
    // needed.
    delete node;
    // The screen is ready for a new entry, as when it opened.
    setAdding(false);
    newOrCancelClicked();
}

// The base constructor has already loaded the list when the object name is set.
frm客户属性设置::frm客户属性设置(QWidget* parent) : AttributeListScreen(attributes::kCustomerTable, QStringLiteral("客户属性设置"), parent)
{
    setObjectName(QStringLiteral("frm客户属性设置"));
}

frm业主属性设置::frm业主属性设置(QWidget* parent) : AttributeListScreen(attributes::kOwnerTable, QStringLiteral("业主属性设置"), parent)
{
    setObjectName(QStringLiteral("frm业主属性设置"));
}
