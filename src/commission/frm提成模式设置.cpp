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

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(220);
    Text1 = namedLineEdit(this, QStringLiteral("Text1"));
    Text2 = namedLineEdit(this, QStringLiteral("Text2"));
    Text3 = namedLineEdit(this, QStringLiteral("Text3"));
    Text4 = namedLineEdit(this, QStringLiteral("Text4"));
    Check1 = new QCheckBox(S("采用自动编号"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    chkUp = new QCheckBox(S("取高收费"), this);
    chkUp->setObjectName(QStringLiteral("chkUp"));
    chkUp->setChecked(true);
    Command1 = namedButton(this, S("新增"), QStringLiteral("Command1"));
    Command2 = namedButton(this, S("保存"), QStringLiteral("Command2"));
    Command3 = namedButton(this, S("删除"), QStringLiteral("Command3"));
    Command5 = namedButton(this, S("提成模式详细设置"), QStringLiteral("Command5"));
    Command4 = namedButton(this, S("退出"), QStringLiteral("Command4"));

    auto* listBox = new QVBoxLayout;
    listBox->addWidget(new QLabel(S("提成模式列表"), this));
    listBox->addWidget(List1, 1);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(S("提成模式编号"), this), 0, 0);
    form->addWidget(Text1, 0, 1);
    form->addWidget(Check1, 0, 2);
    form->addWidget(new QLabel(S("提成模式名称"), this), 1, 0);
    form->addWidget(Text2, 1, 1, 1, 2);
    form->addWidget(new QLabel(S("说明"), this), 2, 0);
    form->addWidget(Text3, 2, 1, 1, 2);
    form->addWidget(new QLabel(S("提成上限金额"), this), 3, 0);
    form->addWidget(Text4, 3, 1);
    form->addWidget(chkUp, 4, 0);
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
    for (QPushButton* b : {Command1, Command2, Command3, Command5, Command4}) buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addLayout(middle, 1);
    v->addLayout(buttons);
    v->addWidget(makeOperatorStatusBar(this));
    resize(720, 460);

    connect(List1, &QListWidget::itemClicked, this, [this] { listClicked(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { autoNumberClicked(); });
    connect(Command1, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(Command5, &QPushButton::clicked, this, [this] { bandsClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreen(this); });

    centreWhenFirstShown(this);
    whenActivated(this, [this] { Text1->setFocus(); });
    iniText();
    提成模式列表();
    List1->setCurrentRow(-1);
    Text1->setReadOnly(true);
    idleButtons();
}

void frm提成模式设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消新增") : S("新增"));
}

void frm提成模式设置::iniText()
{
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    Check1->setChecked(false);
}

bool frm提成模式设置::adding() const
{
    return m_adding;
}

void frm提成模式设置::idleButtons()
{
    setAdding(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command5->setEnabled(false);
}

void frm提成模式设置::提成模式列表()
{
    QList<commission::ModeEntry> modes;
    if (!runGuarded([&] { modes = commission::listModes(Db::shared()); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); }))
        return;
    List1->clear();
    for (const commission::ModeEntry& m : modes) {
        auto* item = new QListWidgetItem(m.text(), List1);
        item->setData(Qt::UserRole, m.id);
    }
}

void frm提成模式设置::showMode(qint64 id)
{
    commission::Mode m;
    if (!runGuarded([&] { m = commission::readMode(Db::shared(), id); })) return;
    Text1->setText(m.code);
    Text1->setReadOnly(true);
    Text2->setText(m.name);
    Text3->setText(m.note);
    Text4->setText(m.cap);
    chkUp->setChecked(m.takeHigher);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command5->setEnabled(true);
}

void frm提成模式设置::listClicked()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || List1->currentRow() < 0) return;
    iniText();
    setAdding(false);
    showMode(item->data(Qt::UserRole).toLongLong());
}

void frm提成模式设置::autoNumberClicked()
{
    if (!adding()) {
        Check1->setChecked(false);
        return;
    }
    if (Check1->isChecked()) {
        Text1->setText(autoCodeText());
        Text1->setReadOnly(true);
        Text2->setFocus();
    } else {
        Text1->clear();
        Text1->setReadOnly(false);
        Text1->setFocus();
    }
}

void frm提成模式设置::addClicked()
{
    if (!adding()) {
        setAdding(true);
        Text1->setReadOnly(false);
        iniText();
        List1->setCurrentRow(-1);
        List1->clearSelection();
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        Command5->setEnabled(false);
        Text1->setFocus();
    } else {
        iniText();
        Text1->setReadOnly(true);
        idleButtons();
    }
}

void frm提成模式设置::saveClicked()
{
    commission::ModeInput in;
    in.code = Text1->text();
    in.autoNumber = Check1->isChecked();
    in.name = Text2->text();
    in.note = Text3->text();
    in.cap = Text4->text();
    in.takeHigher = chkUp->isChecked();
    const auto refused = [this](const commission::ModeOutcome& o) {
        Messages::tell(o.message);
        if (o.box == commission::ModeBox::Code) Text1->setFocus();
        if (o.box == commission::ModeBox::Name) Text2->setFocus();
        if (o.box == commission::ModeBox::Cap) Text4->setFocus();
    };
    if (const commission::ModeOutcome c = commission::checkModeInput(in, adding()); !c.ok) {
        refused(c);
        return;
    }
    if (!adding()) {
        if (List1->currentRow() >= 0 && List1->currentItem() && List1->currentItem()->isSelected()) {
            commission::ModeOutcome o;
            if (!runGuarded([&] { o = commission::updateMode(Db::shared(), Text1->text(), in); })) return;
            if (!o.ok) {
                refused(o);
                return;
            }
            Messages::tell(S("保存成功！"));
            提成模式列表();
            List1->setCurrentRow(-1);
        }
        iniText();
        Text1->setReadOnly(true);
        idleButtons();
        return;
    }
    commission::ModeOutcome o;
    if (!runGuarded([&] { o = commission::addMode(Db::shared(), in, Session::current().CurrentUserNo); })) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    Text1->setText(o.code);
    Messages::tell(S("保存成功！"));
    提成模式列表();
    setAdding(false);
    if (List1->count() > 0) {
        List1->setCurrentRow(List1->count() - 1);
        listClicked();
    }
}

void frm提成模式设置::deleteClicked()
{
    if (List1->count() == 0 || Text1->text().trimmed().isEmpty() || !List1->currentItem()) return;
    if (!Messages::ask(S("确认要删除名称为【") + Text2->text() + S("】的提成模式吗？"))) return;
    QString refusal;
    const qint64 id = List1->currentItem()->data(Qt::UserRole).toLongLong();
    if (!runGuarded([&] { refusal = commission::deleteMode(Db::shared(), id); })) return;
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    Messages::tell(S("删除成功！"));
    iniText();
    提成模式列表();
    List1->setCurrentRow(-1);
    Text1->setReadOnly(true);
    idleButtons();
}

void frm提成模式设置::bandsClicked()
{
    const QString code = Text1->text().trimmed();
    if (code.isEmpty() || code == autoCodeText()) return;
    frm提成模式详细设置::openFor(code);
}
