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
    List1 = new QListWidget(this);
    List1->setObjectName(S("List1"));
    List1->setMinimumWidth(180);
    left->addWidget(List1, 1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    cmdExit = namedButton(this, S("退出"), S("cmdExit"));
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(cmdExit);
    right->addLayout(exitRow);
    right->addWidget(new QLabel(S("表具具类型"), this));
    Text1 = namedLineEdit(this, S("Text1"));
    right->addWidget(Text1);
    right->addWidget(new QLabel(S("表具具图片"), this));
    auto* pictureRow = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(S("Image1"));
    Image1->setFixedSize(160, 160);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);
    pictureRow->addWidget(Image1);
    auto* pictureButtons = new QVBoxLayout;
    Command4 = namedButton(this, S("加载图片"), S("Command4"));
    Command5 = namedButton(this, S("清除图片"), S("Command5"));
    pictureButtons->addWidget(Command4);
    pictureButtons->addWidget(Command5);
    pictureButtons->addStretch(1);
    pictureRow->addLayout(pictureButtons);
    right->addLayout(pictureRow);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(this, S("新增"), S("Command1"));
    Command2 = namedButton(this, S("保存"), S("Command2"));
    Command3 = namedButton(this, S("删除"), S("Command3"));
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3}) buttons->addWidget(b);
    right->addLayout(buttons);
    top->addLayout(right, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);
    setFixedSize(460, 340);

    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) List1_Click(row);
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { List1_Click(List1->row(it)); });
    connect(Command1, &QPushButton::clicked, this, &frm表具类型设置::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm表具类型设置::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frm表具类型设置::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &frm表具类型设置::Command5_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command4, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, S("加载图片"), QString(), S("图片文件 (*.jpg *.jpeg *.Jpg *.Jpeg *.JPG *.JPEG)"));
        // A cancelled choice is reported as the file dialog's cancel error; nothing changes.
        if (path.isEmpty())
            Messages::tell(S("错误号:32755, 错误描述:选定了“取消”"));
        else
            loadPicture(path);
    });
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        if (Text1->text().trimmed().isEmpty()) {
            Command2->setEnabled(false);
            Command3->setEnabled(false);
        }
    });
    load();
}

void frm表具类型设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消") : S("新增"));
}

bool frm表具类型设置::adding() const
{
    return m_adding;
}

void frm表具类型设置::load()
{
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    List1->clear();
    runGuarded(
        [&] {
            for (const energy::MeterKind& k : energy::meterKindList(Db::shared(), false)) {
                auto* item = new QListWidgetItem(k.name, List1);
                item->setData(Qt::UserRole, k.id);
            }
        },
        energy::reportFailure);
    if (List1->count() > 0) List1->setCurrentRow(0);
}

void frm表具类型设置::List1_Click(int row)
{
    QListWidgetItem* item = List1->item(row);
    if (!item) return;
    Text1->setText(item->text());
    runGuarded([&] { m_picture = energy::kindPicture(Db::shared(), item->data(Qt::UserRole).toLongLong()); }, energy::reportFailure);
    energy::showPicture(Image1, m_picture);
    setAdding(false);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void frm表具类型设置::Command1_Click()
{
    Text1->clear();
    Image1->clear();
    m_picture.clear();
    if (!adding()) {
        setAdding(true);
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        Text1->setFocus();
    } else {
        setAdding(false);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    }
}

void frm表具类型设置::Command2_Click()
{
    const QString name = Text1->text().trimmed();
    if (name.isEmpty()) return;
    if (adding()) {
        for (int i = 0; i < List1->count(); ++i) {
            if (List1->item(i)->text() == name) {
                Messages::tell(S("计量器具类型【") + name + S("】已存在"));
                List1->setCurrentRow(i);
                List1_Click(i);
                return;
            }
        }
        qint64 id = 0;
        if (!runGuarded([&] { id = energy::addMeterKind(Db::shared(), name, m_picture); }, energy::reportFailure)) return;
        auto* item = new QListWidgetItem(name, List1);
        item->setData(Qt::UserRole, id);
        List1->setCurrentItem(item);
        List1_Click(List1->row(item));
    } else {
        QListWidgetItem* item = List1->currentItem();
        if (!item) return;
        if (!runGuarded([&] { energy::updateMeterKind(Db::shared(), item->data(Qt::UserRole).toLongLong(), name, m_picture); },
                        energy::reportFailure))
            return;
        item->setText(name);
    }
    setAdding(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

void frm表具类型设置::Command3_Click()
{
    if (Text1->text().trimmed().isEmpty()) return;
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    if (!Messages::ask(S("计量器具类型【") + item->text() + S("】的将被删除，您确定吗？"), MsgIcon::Warning)) return;
    if (!runGuarded([&] { energy::deleteMeterKind(Db::shared(), item->data(Qt::UserRole).toLongLong()); },
                    [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); }))
        return;
    const int row = List1->row(item);
    {
        const QSignalBlocker block(List1);
        delete List1->takeItem(row);
    }
    if (List1->count() == 0) {
        Text1->clear();
        Image1->clear();
        m_picture.clear();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        return;
    }
    const int next = std::min(row, List1->count() - 1);
    List1->setCurrentRow(next);
    List1_Click(next);
}

bool frm表具类型设置::loadPicture(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    QPixmap probe;
    if (bytes.isEmpty() || !probe.loadFromData(bytes)) {
        Messages::tell(S("错误号:") + S("481") + S(", 错误描述:") + S("图片无效：") + path);
        return false;
    }
    m_picture = bytes;
    energy::showPicture(Image1, m_picture);
    return true;
}

void frm表具类型设置::Command5_Click()
{
    Image1->clear();
    m_picture.clear();
}
