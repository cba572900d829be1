/*
 * Maintains the commission modes: a list on one side, a form for the chosen or new mode on the
 * other. The screen is idle, showing a listed mode or adding one; m_adding marks the last, and the
 * enabled buttons and the read-only code box follow the state. Saving and deleting reread the list
 * afterwards, then either return to idle or, after an addition, select a row. A listed mode is
 * read and deleted by the id stored in its item, but updated and opened for its bands by the code
 * in the form.
 */
#include "commission/frm提成模式设置.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "commission/frm提成模式详细设置.h"
#include "commission/modes.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"

namespace {

// Stands in the code box while automatic numbering is ticked. bandsClicked compares against it to
// recognise a code that does not exist yet, so both places must use this one text.
const QString& autoCodeText()
{
    static const QString s = S("<保存时自动生成编号>");
    return s;
}

} // namespace

frm提成模式设置::frm提成模式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm提成模式设置"));
    setWindowTitle(S("提成模式设置"));

    auto* title = new QLabel(S("提成模式设置"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));

    m_modes = new QListWidget(this);
    m_modes->setObjectName(QStringLiteral("List1"));
    m_modes->setMinimumWidth(220);
    m_code = namedLineEdit(this, QStringLiteral("Text1"));
    m_name = namedLineEdit(this, QStringLiteral("Text2"));
    m_note = namedLineEdit(this, QStringLiteral("Text3"));
    m_cap = namedLineEdit(this, QStringLiteral("Text4"));
    m_autoNumber = new QCheckBox(S("采用自动编号"), this);
    m_autoNumber->setObjectName(QStringLiteral("Check1"));
    m_takeHigher = new QCheckBox(S("取高收费"), this);
    m_takeHigher->setObjectName(QStringLiteral("chkUp"));
    m_takeHigher->setChecked(true);
    m_addButton = namedButton(this, S("新增"), QStringLiteral("Command1"));
    m_saveButton = namedButton(this, S("保存"), QStringLiteral("Command2"));
    m_deleteButton = namedButton(this, S("删除"), QStringLiteral("Command3"));
    m_bandsButton = namedButton(this, S("提成模式详细设置"), QStringLiteral("Command5"));
    m_closeButton = namedButton(this, S("退出"), QStringLiteral("Command4"));

    auto* listBox = new QVBoxLayout;
    listBox->addWidget(new QLabel(S("提成模式列表"), this));
    listBox->addWidget(m_modes, 1);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(S("提成模式编号"), this), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(m_autoNumber, 0, 2);
    form->addWidget(new QLabel(S("提成模式名称"), this), 1, 0);
    form->addWidget(m_name, 1, 1, 1, 2);
    form->addWidget(new QLabel(S("说明"), this), 2, 0);
    form->addWidget(m_note, 2, 1, 1, 2);
    form->addWidget(new QLabel(S("提成上限金额"), this), 3, 0);
    form->addWidget(m_cap, 3, 1);
    form->addWidget(m_takeHigher, 4, 0);
    auto* upNote = new QLabel(S("在计算应收金额时，提成金额与对应项目应收金额相比较，取高的值"), this);
    upNote->setWordWrap(true);
    form->addWidget(upNote, 4, 1, 1, 2);
    auto* hint = new QLabel(S("注意：新增提成模式，点《新增》按钮，输入完成后，点《保存》按钮保存，取消新增，点《取消新增》按钮，"
                              "修改提成模式，先选中要修改的提成模式，然后修改，点《保存》按钮保存"),
                            this);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
    form->addWidget(hint, 5, 0, 1, 3);
    form->setRowStretch(6, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(listBox, 2);
    middle->addLayout(form, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, m_saveButton, m_deleteButton, m_bandsButton, m_closeButton}) buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addLayout(middle, 1);
    v->addLayout(buttons);
    v->addWidget(makeOperatorStatusBar(this));
    resize(720, 460);

    // itemClicked comes from the mouse and not from setCurrentRow, so the code can move or clear
    // the current row without loading a mode. Where loading is wanted, listClicked is called
    // directly.
    connect(m_modes, &QListWidget::itemClicked, this, [this] { listClicked(); });
    // Connected to clicked and not toggled: iniText unticks the box by code, and with toggled that
    // would run autoNumberClicked in the middle of resetting the form.
    connect(m_autoNumber, &QCheckBox::clicked, this, [this] { autoNumberClicked(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_bandsButton, &QPushButton::clicked, this, [this] { bandsClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    centreWhenFirstShown(this);
    whenActivated(this, [this] { m_code->setFocus(); });
    iniText();
    提成模式列表();
    m_modes->setCurrentRow(-1);
    m_code->setReadOnly(true);
    idleButtons();
}

// Changes the flag and the button caption together. Going through here keeps the caption true to
// what the next press of the button does.
void frm提成模式设置::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消新增") : S("新增"));
}

// Empties the entries but leaves the code box's read-only state alone, because callers need it
// open for a new mode and locked otherwise.
void frm提成模式设置::iniText()
{
    m_code->clear();
    m_name->clear();
    m_note->clear();
    m_cap->clear();
    m_autoNumber->setChecked(false);
}

bool frm提成模式设置::adding() const
{
    return m_adding;
}

// The state with nothing chosen: leaves add mode as well as disabling the three buttons that need
// a mode. The caller still has to empty the form and lock the code box.
void frm提成模式设置::idleButtons()
{
    setAdding(false);
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_bandsButton->setEnabled(false);
}

void frm提成模式设置::提成模式列表()
{
    QList<commission::ModeEntry> modes;
    if (!runGuarded([&] { modes = commission::listModes(Db::shared()); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); }))
        return;
    // Emptied only after a successful read, so a database error keeps the old list on screen.
    m_modes->clear();
    for (const commission::ModeEntry& m : modes) {
        auto* item = new QListWidgetItem(m.text(), m_modes);
        item->setData(Qt::UserRole, m.id);
    }
}

void frm提成模式设置::showMode(qint64 id)
{
    commission::Mode m;
    if (!runGuarded([&] { m = commission::readMode(Db::shared(), id); })) return;
    m_code->setText(m.code);
    // updateMode is given the text of this box to say which mode to change, so the code of an
    // existing mode must not be edited.
    m_code->setReadOnly(true);
    m_name->setText(m.name);
    m_note->setText(m.note);
    m_cap->setText(m.cap);
    m_takeHigher->setChecked(m.takeHigher);
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
    m_bandsButton->setEnabled(true);
}

// Also the way out of add mode: a click on a listed mode wipes the unfinished entry and puts the
// caption back to 新增 before the mode is loaded.
void frm提成模式设置::listClicked()
{
    QListWidgetItem* item = m_modes->currentItem();
    if (!item || m_modes->currentRow() < 0) return;
    iniText();
    setAdding(false);
    showMode(item->data(Qt::UserRole).toLongLong());
}

void frm提成模式设置::autoNumberClicked()
{
    // Outside add mode the box is only a tick: the next "新增" unticks it.
    if (!adding()) return;
    if (m_autoNumber->isChecked()) {
        // The placeholder is then also what saveClicked puts into in.code; in.autoNumber is the
        // field that tells the two cases apart.
        m_code->setText(autoCodeText());
        m_code->setReadOnly(true);
        m_name->setFocus();
    } else {
        m_code->clear();
        m_code->setReadOnly(false);
        m_code->setFocus();
    }
}

// One button with two roles. The first press opens an empty form, the second drops the entry and
// returns to idle without touching the database.
void frm提成模式设置::addClicked()
{
    if (!adding()) {
        setAdding(true);
        m_code->setReadOnly(false);
        iniText();
        // No listed mode may stay marked while a new one is typed, or the form would seem to
        // belong to it.
        m_modes->setCurrentRow(-1);
        m_modes->clearSelection();
        m_saveButton->setEnabled(true);
        // Deleting and setting bands need a stored mode, and a new one has none until it is saved.
        m_deleteButton->setEnabled(false);
        m_bandsButton->setEnabled(false);
        m_code->setFocus();
    } else {
        iniText();
        m_code->setReadOnly(true);
        idleButtons();
    }
}

// Gathers the form once, checks it, then updates or adds according to adding(). When the check or
// the database call refuses, the form and the mode it is in stay as they are for another try.
void frm提成模式设置::saveClicked()
{
    commission::ModeInput in;
    in.code = m_code->text();
    in.autoNumber = m_autoNumber->isChecked();
    in.name = m_name->text();
    in.note = m_note->text();
    in.cap = m_cap->text();
    in.takeHigher = m_takeHigher->isChecked();
    // Shared by the input check, the update and the addition: shows the message and puts the
    // cursor in the box the outcome names. An outcome naming none of the three leaves the focus
    // alone.
    const auto refused = [this](const commission::ModeOutcome& o) {
        Messages::tell(o.message);
        if (o.box == commission::ModeBox::Code) m_code->setFocus();
        if (o.box == commission::ModeBox::Name) m_name->setFocus();
        if (o.box == commission::ModeBox::Cap) m_cap->setFocus();
    };
    if (const commission::ModeOutcome c = commission::checkModeInput(in, adding()); !c.ok) {
        refused(c);
        return;
    }
    if (!adding()) {
        if (m_modes->currentRow() >= 0 && m_modes->currentItem() && m_modes->currentItem()->isSelected()) {
            commission::ModeOutcome o;
            if (!runGuarded([&] { o = commission::updateMode(Db::shared(), m_code->text(), in); })) return;
            if (!o.ok) {
                refused(o);
                return;
            }
            Messages::tell(S("保存成功！"));
            提成模式列表();
            m_modes->setCurrentRow(-1);
        }
        iniText();
        m_code->setReadOnly(true);
        idleButtons();
        return;
    }
    commission::ModeOutcome o;
    if (!runGuarded([&] { o = commission::addMode(Db::shared(), in, Session::current().CurrentUserNo); })) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    // Under automatic numbering the box still holds the placeholder, so the code handed back by
    // addMode replaces it before the success message appears.
    m_code->setText(o.code);
    Messages::tell(S("保存成功！"));
    提成模式列表();
    setAdding(false);
    if (m_modes->count() > 0) {
        // Takes the last row to be the mode just added, which relies on the order in which
        // listModes returns the entries. listClicked then reloads the form from the database,
        // locks the code and enables the delete and bands buttons.
        m_modes->setCurrentRow(m_modes->count() - 1);
        listClicked();
    }
}

void frm提成模式设置::deleteClicked()
{
    // Needs a code in the form as well as a current row, because the row supplies the id to delete
    // while the form supplies the name in the question.
    if (m_modes->count() == 0 || m_code->text().trimmed().isEmpty() || !m_modes->currentItem()) return;
    if (!Messages::ask(S("确认要删除名称为【") + m_name->text() + S("】的提成模式吗？"))) return;
    QString refusal;
    const qint64 id = m_modes->currentItem()->data(Qt::UserRole).toLongLong();
    if (!runGuarded([&] { refusal = commission::deleteMode(Db::shared(), id); })) return;
    // An empty text means the mode was deleted. Otherwise it holds the reason for the refusal, and
    // list and form stay unchanged.
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    Messages::tell(S("删除成功！"));
    iniText();
    提成模式列表();
    m_modes->setCurrentRow(-1);
    m_code->setReadOnly(true);
    idleButtons();
}

// Opens the detailed settings for the code in the form. An empty box or the automatic-number
// placeholder is ignored without a message, as neither is the code of a stored mode.
void frm提成模式设置::bandsClicked()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty() || code == autoCodeText()) return;
    frm提成模式详细设置::openFor(code);
}
