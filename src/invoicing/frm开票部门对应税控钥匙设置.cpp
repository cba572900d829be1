/*
 * Shows the departments as a tree beside the tax key record of the chosen one, which can be saved,
 * added or deleted. Choosing a node drives the rest: it clears the form, looks up the department's
 * office and key, and keeps the key's row id and the office for save() to pass on. After a
 * completed save or delete the current node is chosen again, so the form shows what is stored. In
 * m_text, boxes 0 and 1 belong to the department and 2 to 8 to the key.
 */
#include "invoicing/frm开票部门对应税控钥匙设置.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "invoicing/taxdevicedata.h"
#include "reference/hierarchy.h"
#include "common/text.h"

namespace departments = reference::departments;

namespace {

void reportError(const DbError& e)
{
    Messages::tell(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
}

const QColor kGrey(224, 224, 224);

} // namespace

frm开票部门对应税控钥匙设置::frm开票部门对应税控钥匙设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm开票部门对应税控钥匙设置"));
    setWindowTitle(S("开票部门对应税控钥匙设置"));
    auto* h = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(S("请选择开票部门"), this));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    left->addWidget(m_tree);
    h->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    m_frame = new QGroupBox(S("输入部门对应税控钥匙信息"), this);
    auto* g = new QGridLayout(m_frame);
    for (int i = 0; i < 9; ++i) m_text << namedLineEdit(m_frame, QStringLiteral("Text1_%1").arg(i));
    m_text[3]->setEchoMode(QLineEdit::Password);
    m_office = namedLineEdit(m_frame, QStringLiteral("Text3"));
    m_state = namedLineEdit(m_frame, QStringLiteral("Text2"));
    m_state->setReadOnly(true);
    m_state->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
    m_retired = new QCheckBox(S("已删除"), m_frame);
    m_retired->setObjectName(QStringLiteral("Check1"));
    // These three are filled from the chosen node and the office lookup, never typed, so they are
    // read-only and grey.
    for (QLineEdit* e : {m_text[0], m_text[1], m_office}) {
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, kGrey);
        e->setPalette(p);
    }
    int row = 0;
    // The counter is captured by reference and moves on with each call. Widgets placed directly
    // between the calls must advance it too, as the row++ there does, or the next row would land
    // on top of them.
    auto addRow = [&](const char* label, QWidget* box, const char* note = nullptr) {
        g->addWidget(new QLabel(S(label), m_frame), row, 0);
        g->addWidget(box, row, 1);
        if (note) g->addWidget(new QLabel(S(note), m_frame), row, 2);
        ++row;
    };
    addRow("开票部门代号", m_text[0]);
    addRow("开票部门名称", m_text[1]);
    addRow("部门对应管理处", m_office);
    g->addWidget(m_retired, row++, 1);
    auto* heading = new QLabel(S("输入以下税控钥匙信息"), m_frame);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    g->addWidget(heading, row++, 0, 1, 3);
    addRow("税控钥匙标识", m_text[2], "开票终端代码");
    addRow("税控钥匙密码", m_text[3]);
    addRow("开票机器硬盘ID", m_text[4], "非必填");
    addRow("开票机器地点", m_text[5], "非必填");
    addRow("营业地址及电话", m_text[6]);
    addRow("开户银行及账号", m_text[7]);
    addRow("税控钥匙SN", m_text[8]);
    addRow("税控钥匙状态", m_state);
    right->addWidget(m_frame);
    auto* buttons = new QHBoxLayout;
    m_save = namedButton(this, S("保存"), QStringLiteral("Command1"));
    m_add = namedButton(this, S("新增"), QStringLiteral("Command4"));
    m_delete = namedButton(this, S("删除"), QStringLiteral("Command3"));
    QPushButton* close = namedButton(this, S("关闭"), QStringLiteral("Command2"));
    buttons->addStretch();
    for (QPushButton* b : {m_save, m_add, m_delete, close}) {
        // Keeps Enter in a text box from pressing one of these buttons, since push buttons in a
        // QDialog are auto-default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    right->addStretch();
    h->addLayout(right, 3);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { chooseDepartment(node); });
    // The tick decides which key is looked up, so changing it loads the current department again
    // and discards unsaved text.
    connect(m_retired, &QCheckBox::clicked, this, [this] { chooseDepartment(m_current); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_add, &QPushButton::clicked, this, [this] { toggleAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });

    // Nothing can be entered until chooseDepartment() has a node and turns the frame and the
    // buttons on.
    m_frame->setEnabled(false);
    for (QPushButton* b : {m_save, m_delete, m_add}) b->setEnabled(false);
    resize(860, 560);
}

// Flag and caption change together here, so the button shows what its next click does.
void frm开票部门对应税控钥匙设置::setAdding(bool on)
{
    m_adding = on;
    m_add->setText(on ? S("取消新增") : S("新增"));
}

void frm开票部门对应税控钥匙设置::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show builds the tree; showing the dialog again keeps the tree and the chosen
    // node.
    if (m_loaded) return;
    m_loaded = true;
    fitAndCentreWindow(this);
    buildTree();
}

void frm开票部门对应税控钥匙设置::buildTree()
{
    m_tree->clear();
    // clear() deletes the items, so the pointer to the chosen one must not outlive it.
    m_current = nullptr;
    const Session& s = Session::current();
    runGuarded(
        [&] {
            // The answer is stored in the application's context, where the statistics window reads
            // it for its office list. It has to be set before the test below, which decides how
            // much of the tree is shown.
            AppContext::current().HasSpecialReview = invoicing::hasSpecialReview(Db::shared(), s.CurrentDeptNo, s.CurrentPostCode);
            QList<HierarchyRecord> records = reference::departments::load(Db::shared());
            // Shorter codes first, then by code: roots and siblings come in that order.
            std::stable_sort(records.begin(), records.end(),
                             [](const HierarchyRecord& a, const HierarchyRecord& b) { return codeLengthLess(a.code, b.code); });
            if (!AppContext::current().HasSpecialReview) {
                QList<HierarchyRecord> own;
                for (HierarchyRecord r : records)
                    if (r.code == s.CurrentDeptNo) {
                        // The parent is not in the reduced list, so its code is cleared and the
                        // user's own department stands as a root. If no record matches, the tree
                        // stays empty.
                        r.parent.clear();
                        own << r;
                    }
                records = own;
            }
            // Done before the hierarchy is built, because the nodes take their names from these
            // records and the names also appear in messages.
            for (HierarchyRecord& r : records) r.name.remove(QStringLiteral("\r\n"));
            // Top departments show the first picture, the others the second.
            const QIcon topIcon = style()->standardIcon(QStyle::SP_DirIcon);
            const QIcon lowerIcon = style()->standardIcon(QStyle::SP_FileIcon);
            QList<QTreeWidgetItem*> items;
            // parentNode is an index into the items made so far, and a negative one means a top
            // department. Each node adds exactly one item, which keeps the indexes in step: a node
            // with parentNode 0 hangs under items.at(0). Parents must therefore come before their
            // children.
            for (const HierarchyNode& n : buildHierarchy(records)) {
                QTreeWidgetItem* item = n.parentNode < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(items.at(n.parentNode));
                item->setText(0, n.text());
                item->setIcon(0, n.parentNode < 0 ? topIcon : lowerIcon);
                // Code and name are stored apart from the shown text, so chooseDepartment() need
                // not take that text to pieces.
                item->setData(0, Qt::UserRole, n.code);
                item->setData(0, Qt::UserRole + 1, n.name);
                items << item;
            }
            // A single node has nothing to unfold, and the size test also keeps first() off an
            // empty list.
            if (items.size() >= 2) items.first()->setExpanded(true);
        },
        [&](const DbError& e) { reportError(e); });
}

void frm开票部门对应税控钥匙设置::setEditable(bool on)
{
    // Starts at 2: the department's code and name stay read-only in either state.
    for (int i = 2; i < 9; ++i) m_text[i]->setReadOnly(!on);
}

// Finds the first node with this code at any depth. Setting the current item does not emit
// itemClicked, so the form is filled by a direct call. An unknown code leaves selection and form
// as they were.
void frm开票部门对应税控钥匙设置::chooseDepartment(const QString& code)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == code) {
            m_tree->setCurrentItem(*it);
            chooseDepartment(*it);
            return;
        }
}

// Resets the whole form before it reads anything, so what is left of the previous department
// cannot mix with the new one. Unsaved text is lost, and adding mode ends.
void frm开票部门对应税控钥匙设置::chooseDepartment(QTreeWidgetItem* node)
{
    if (!node) return;
    m_current = node;
    m_frame->setEnabled(true);
    for (QPushButton* b : {m_save, m_delete, m_add}) b->setEnabled(true);
    for (QLineEdit* e : m_text) e->clear();
    m_office->clear();
    m_state->clear();
    setEditable(true);
    m_save->setText(S("保存"));
    setAdding(false);
    // Id and office are reset ahead of the lookups. If a lookup fails or finds no key, save() then
    // passes 0 and not the id of the department shown before.
    m_rowId = 0;
    m_shownOffice = {};
    const QString code = node->data(0, Qt::UserRole).toString();
    const QString name = node->data(0, Qt::UserRole + 1).toString();
    m_text[0]->setText(code);
    m_text[1]->setText(name);
    runGuarded(
        [&] {
            const std::optional<invoicing::Office> office = invoicing::officeOfDepartment(Db::shared(), code);
            if (!office) {
                Messages::tell(S("开票部门【") + name + S("】没有设置对应的管理处！"));
                // Without an office no key is looked up, and the three buttons enabled above go
                // off again until another choice.
                for (QPushButton* b : {m_save, m_delete, m_add}) b->setEnabled(false);
            } else {
                m_office->setText(office->text());
                m_shownOffice = *office;
                if (const auto key = invoicing::shownKey(Db::shared(), code, m_retired->isChecked())) {
                    m_rowId = key->id;
                    const QString values[] = {key->keyId,        key->password,    key->diskId, key->place,
                                              key->addressPhone, key->bankAccount, key->serial};
                    // The seven values fill boxes 2 to 8 in order: values[0], the key's id, goes
                    // to box 2 and values[6], the serial, to box 8.
                    for (int i = 0; i < 7; ++i) m_text[i + 2]->setText(values[i]);
                }
            }
        },
        [&](const DbError& e) { reportError(e); });
    // The old mark is removed by resetting every node, then the chosen one is coloured. This
    // stands outside the guarded block, so the node is marked even if the lookup failed.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) (*it)->setBackground(0, palette().base());
    node->setBackground(0, QColor(0, 192, 192));
}

void frm开票部门对应税控钥匙设置::toggleAdd()
{
    if (!m_adding) {
        setAdding(true);
        // Only the key's own boxes are emptied; the department's code, name and office stay, as
        // the node is still the chosen one.
        for (int i = 2; i < 9; ++i) m_text[i]->clear();
        setEditable(true);
        m_state->clear();
    } else {
        setAdding(false);
    }
}

// Collects the form and leaves the checks to saveKey(). Its answer has three outcomes: a refused
// box, nothing written because nothing changed, or a stored record.
void frm开票部门对应税控钥匙设置::save()
{
    invoicing::KeySave s;
    s.shownId = m_rowId;
    s.department = m_text[0]->text();
    s.departmentName = m_text[1]->text();
    s.office = m_shownOffice;
    s.keyId = m_text[2]->text();
    s.password = m_text[3]->text();
    s.diskId = m_text[4]->text();
    s.place = m_text[5]->text();
    s.addressPhone = m_text[6]->text();
    s.bankAccount = m_text[7]->text();
    s.serial = m_text[8]->text();
    s.operatorNo = Session::current().CurrentUserNo;
    invoicing::KeySaveResult refusal;
    if (!runGuarded([&] { refusal = invoicing::saveKey(Db::shared(), s); }, [&](const DbError& e) { reportError(e); })) return;
    // The box number indexes m_text, so the cursor goes straight to the refused field. The typed
    // text stays, as the form is not loaded again.
    if (refusal.box >= 0) {
        Messages::tell(refusal.message);
        m_text[refusal.box]->setFocus();
        return;
    }
    if (!refusal.written) {
        Messages::tell(S("部门【") + s.departmentName + S("】的税控钥匙信息没有修改，不需要保存！"));
        return;
    }
    Messages::tell(S("部门【") + s.departmentName + S("】的税控钥匙信息已保存！"));
    // Loading again brings the stored row's id into m_rowId, so the next save refers to that row,
    // and it takes the form out of adding mode.
    chooseDepartment(m_current);
}

void frm开票部门对应税控钥匙设置::remove()
{
    // Both texts are copied first, so the question, the deletion and the closing message speak of
    // the same key.
    const QString name = m_text[1]->text();
    const QString keyId = m_text[2]->text();
    if (!Messages::askYesNo(S("您确定要删除部门") + S("【") + name + S("】\r\n对应的税控钥匙【") + keyId + S("】的信息？"))) return;
    int deleted = 0;
    // The key is found by department code and key id, not by m_rowId. The id is converted to
    // half-width and trimmed, so a typed "Ａ１ " looks for "A1", while the messages repeat it as
    // typed.
    if (!runGuarded([&] { deleted = invoicing::deleteKey(Db::shared(), m_text[0]->text(), invoicing::toHalfWidth(keyId).trimmed()); },
                    [&](const DbError& e) { reportError(e); }))
        return;
    // A count of 0 is no database error: no record matched that id. The form is loaded again in
    // both cases.
    if (deleted > 0)
        Messages::info(S("部门【") + name + S("】\r\n对应的税控钥匙【") + keyId + S("】信息已被删除！"), Messages::appTitle(),
                       MsgIcon::None);
    else
        Messages::tell(S("部门【") + name + S("】没有税控钥匙标识为【") + keyId + S("】的信息，没有删除任何信息！"));
    chooseDepartment(m_current);
}
