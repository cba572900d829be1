/*
 * Lets the user keep the meter kinds, each with one picture, in a modal dialog backed by the
 * shared database. Picking a row copies its name and stored picture into the edit area; the
 * buttons then work on that area and on the list's current row, whose item carries the database
 * id. One flag tells whether Save inserts a new kind or updates the current one, and picking a row
 * clears it. The picture is held as raw bytes beside the label that shows it, and reaches the
 * database through Save.
 */
#include "energy/frm表具类型设置.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/meterkinds.h"
#include "energy/screenkit.h"

frm表具类型设置::frm表具类型设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm表具类型设置"));
    setWindowTitle(S("表具类型设置"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(S("表具类型列表"), this));
    m_kindList = new QListWidget(this);
    m_kindList->setObjectName(S("List1"));
    m_kindList->setMinimumWidth(180);
    left->addWidget(m_kindList, 1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    m_exitButton = noDefaultButton(this, S("退出"), S("cmdExit"));
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(m_exitButton);
    right->addLayout(exitRow);
    right->addWidget(new QLabel(S("表具具类型"), this));
    m_kindName = namedLineEdit(this, S("Text1"));
    right->addWidget(m_kindName);
    right->addWidget(new QLabel(S("表具具图片"), this));
    auto* pictureRow = new QHBoxLayout;
    m_kindPicture = new QLabel(this);
    m_kindPicture->setObjectName(S("Image1"));
    m_kindPicture->setFixedSize(160, 160);
    m_kindPicture->setFrameShape(QFrame::Box);
    m_kindPicture->setAlignment(Qt::AlignCenter);
    pictureRow->addWidget(m_kindPicture);
    auto* pictureButtons = new QVBoxLayout;
    m_loadPictureButton = noDefaultButton(this, S("加载图片"), S("Command4"));
    m_clearPictureButton = noDefaultButton(this, S("清除图片"), S("Command5"));
    pictureButtons->addWidget(m_loadPictureButton);
    pictureButtons->addWidget(m_clearPictureButton);
    pictureButtons->addStretch(1);
    pictureRow->addLayout(pictureButtons);
    right->addLayout(pictureRow);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    m_addButton = noDefaultButton(this, S("新增"), S("Command1"));
    m_saveButton = noDefaultButton(this, S("保存"), S("Command2"));
    m_deleteButton = noDefaultButton(this, S("删除"), S("Command3"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, m_saveButton, m_deleteButton}) buttons->addWidget(b);
    right->addLayout(buttons);
    top->addLayout(right, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    outer->addWidget(m_statusBar);
    setFixedSize(460, 340);

    connect(m_kindList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) kindClicked(row);
    });
    // A click on the row that is already current changes no row, so the signal above stays silent.
    // This one brings the kind back after Add has emptied the boxes or a save has switched Save
    // and Delete off.
    connect(m_kindList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { kindClicked(m_kindList->row(it)); });
    connect(m_addButton, &QPushButton::clicked, this, &frm表具类型设置::addClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &frm表具类型设置::saveClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &frm表具类型设置::deleteClicked);
    connect(m_clearPictureButton, &QPushButton::clicked, this, &frm表具类型设置::clearPictureClicked);
    // Exit asks nothing: a name or picture not yet saved is dropped.
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_loadPictureButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, S("加载图片"), QString(), S("图片文件 (*.jpg *.jpeg *.Jpg *.Jpeg *.JPG *.JPEG)"));
        // A cancelled choice is reported as the file dialog's cancel error; nothing changes.
        if (path.isEmpty())
            Messages::tell(S("错误号:32755, 错误描述:选定了“取消”"));
        else
            loadPicture(path);
    });
    // editingFinished comes on Enter or when the box loses focus, so a blank name switches the
    // buttons off then and not during typing.
    connect(m_kindName, &QLineEdit::editingFinished, this, [this] {
        if (m_kindName->text().trimmed().isEmpty()) {
            m_saveButton->setEnabled(false);
            m_deleteButton->setEnabled(false);
        }
    });
    // Must follow the connections: selecting the first row in load() reaches kindClicked through
    // them.
    load();
}

void frm表具类型设置::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消") : S("新增"));
}

bool frm表具类型设置::adding() const
{
    return m_adding;
}

// Save and Delete start off and come on through kindClicked once the first row is selected. A
// failed read, or a register without kinds, leaves the list empty and both buttons off.
void frm表具类型设置::load()
{
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_kindList->clear();
    runGuarded(
        [&] {
            for (const energy::MeterKind& k : energy::meterKindList(Db::shared(), false)) {
                auto* item = new QListWidgetItem(k.name, m_kindList);
                // Showing, saving and deleting find the database row by this id, not by name or
                // position.
                item->setData(Qt::UserRole, k.id);
            }
        },
        energy::reportFailure);
    if (m_kindList->count() > 0) m_kindList->setCurrentRow(0);
}

// Makes the row the one being edited: the name comes from the list, the picture is fetched from
// the database at each call, and add mode ends. Anything typed but not saved is overwritten.
void frm表具类型设置::kindClicked(int row)
{
    // item() gives null for a row outside the list, such as -1, and then nothing changes.
    QListWidgetItem* item = m_kindList->item(row);
    if (!item) return;
    m_kindName->setText(item->text());
    runGuarded([&] { m_picture = energy::kindPicture(Db::shared(), item->data(Qt::UserRole).toLongLong()); }, energy::reportFailure);
    energy::showPicture(m_kindPicture, m_picture);
    setAdding(false);
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
}

// Works as a toggle. Both ways empty the name and the picture first; entering turns on Save alone,
// cancelling turns Save and Delete off.
void frm表具类型设置::addClicked()
{
    m_kindName->clear();
    m_kindPicture->clear();
    m_picture.clear();
    if (!adding()) {
        setAdding(true);
        m_saveButton->setEnabled(true);
        m_deleteButton->setEnabled(false);
        m_kindName->setFocus();
    } else {
        setAdding(false);
        m_saveButton->setEnabled(false);
        m_deleteButton->setEnabled(false);
    }
}

// A database failure returns before the list or the mode is touched, so what was typed stays for
// another try. At the end Save and Delete go off, even where kindClicked has just turned them on.
void frm表具类型设置::saveClicked()
{
    const QString name = m_kindName->text().trimmed();
    if (name.isEmpty()) return;
    if (adding()) {
        // The trimmed name is compared exactly, case included, with the names in the list. On a
        // match the existing kind is shown and kindClicked ends add mode, so the new entry is
        // given up.
        for (int i = 0; i < m_kindList->count(); ++i) {
            if (m_kindList->item(i)->text() == name) {
                Messages::tell(S("计量器具类型【") + name + S("】已存在"));
                m_kindList->setCurrentRow(i);
                kindClicked(i);
                return;
            }
        }
        qint64 id = 0;
        if (!runGuarded([&] { id = energy::addMeterKind(Db::shared(), name, m_picture); }, energy::reportFailure)) return;
        auto* item = new QListWidgetItem(name, m_kindList);
        // The id must be on the item before it becomes current: the row change runs kindClicked,
        // which would otherwise ask for the picture of id 0.
        item->setData(Qt::UserRole, id);
        m_kindList->setCurrentItem(item);
        kindClicked(m_kindList->row(item));
    } else {
        QListWidgetItem* item = m_kindList->currentItem();
        if (!item) return;
        if (!runGuarded([&] { energy::updateMeterKind(Db::shared(), item->data(Qt::UserRole).toLongLong(), name, m_picture); },
                        energy::reportFailure))
            return;
        item->setText(name);
    }
    setAdding(false);
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

void frm表具类型设置::deleteClicked()
{
    if (m_kindName->text().trimmed().isEmpty()) return;
    QListWidgetItem* item = m_kindList->currentItem();
    if (!item) return;
    if (!Messages::ask(S("计量器具类型【") + item->text() + S("】的将被删除，您确定吗？"), MsgIcon::Warning)) return;
    if (!runGuarded([&] { energy::deleteMeterKind(Db::shared(), item->data(Qt::UserRole).toLongLong()); },
                    [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); }))
        return;
    const int row = m_kindList->row(item);
    {
        // Taking the item moves the current row, which would run kindClicked in the middle of the
        // removal. The taken item belongs to the caller, hence the delete.
        const QSignalBlocker block(m_kindList);
        delete m_kindList->takeItem(row);
    }
    if (m_kindList->count() == 0) {
        m_kindName->clear();
        m_kindPicture->clear();
        m_picture.clear();
        m_saveButton->setEnabled(false);
        m_deleteButton->setEnabled(false);
        return;
    }
    // The row that moved up into the gap comes next, or else the new last one: of three kinds,
    // deleting row 0 gives min(0, 1) = 0 and deleting row 2 gives min(2, 1) = 1.
    const int next = std::min(row, m_kindList->count() - 1);
    m_kindList->setCurrentRow(next);
    // Called directly, since the list may have made this row current while its signals were
    // blocked, and setCurrentRow then announces nothing.
    kindClicked(next);
}

bool frm表具类型设置::loadPicture(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // Decoded just as a test; the bytes kept are the file's own. A file that cannot be opened
    // leaves them empty and gets the same message.
    QPixmap probe;
    if (bytes.isEmpty() || !probe.loadFromData(bytes)) {
        Messages::tell(S("错误号:") + S("481") + S(", 错误描述:") + S("图片无效：") + path);
        return false;
    }
    m_picture = bytes;
    energy::showPicture(m_kindPicture, m_picture);
    return true;
}

// Empties the dialog's copy; the database is not touched until Save passes the empty bytes on.
void frm表具类型设置::clearPictureClicked()
{
    m_kindPicture->clear();
    m_picture.clear();
}
