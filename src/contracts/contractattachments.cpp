#include "contracts/contractattachments.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/attachmenttile.h"
#include "common/blob.h"
#include "common/controls.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "contracts/contractdata.h"
#include "contracts/satellites.h"

namespace contracts {

namespace {
const int kAttachTwips = 15; // twips to a pixel
} // namespace

std::function<QString(QWidget*)>& ContractAttachments::chooseFile()
{
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("添加附件"), QString(), QStringLiteral("文件 (*)"));
    };
    return f;
}

std::function<void(const QString&)>& ContractAttachments::openFile()
{
    return attachmentOpener();
}

ContractAttachments::ContractAttachments(QWidget* parent) : QGroupBox(QStringLiteral("合同资料"), parent)
{
    setObjectName(QStringLiteral("Frame3"));
    // A viewport over a canvas of tiles, scrolled by rows.
    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setFrameShape(QFrame::Box);
    Picture4->setFixedHeight(825 / kAttachTwips + 2);
    Picture4->setBackgroundRole(QPalette::Base);
    Picture4->setAutoFillBackground(true);
    Picture4->installEventFilter(this);
    Picture7 = new QFrame(Picture4);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->setStyleSheet(QStringLiteral("#Picture7 { background: rgb(197, 201, 250); }"));
    Picture7->setAttribute(Qt::WA_StyledBackground);
    Picture7->setGeometry(0, 0, 8415 / kAttachTwips, 705 / kAttachTwips);
    VScroll1 = new QScrollBar(Qt::Vertical, Picture4);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    Command11 = namedButton(this, QStringLiteral("添加"), QStringLiteral("Command11"));
    Command8 = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command8"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);
    row->addWidget(Picture4, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command11);
    buttons->addWidget(Command8);
    row->addLayout(buttons);

    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) { VScroll1_Change(); });
}

bool ContractAttachments::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Picture4 && e->type() == QEvent::Resize) layoutViewport();
    return QGroupBox::eventFilter(watched, e);
}

void ContractAttachments::setEditable(bool on)
{
    Command11->setEnabled(on);
    Command8->setEnabled(on);
}

void ContractAttachments::removeTiles()
{
    for (QLabel* l : Label3) delete l;
    Label3.clear();
    VScroll1->setEnabled(false);
    VScroll1->setRange(0, 0);
    layoutViewport();
    Picture7->move(0, 0);
    Picture7->resize(Picture7->width(), 705 / kAttachTwips);
    m_ids.clear();
    m_paths.clear();
    m_selected = 0;
    m_selectedIndex = -1;
}

void ContractAttachments::clear()
{
    removeTiles();
    m_contract = 0;
}

void ContractAttachments::layoutViewport()
{
    const int bar = VScroll1->sizeHint().width();
    VScroll1->setGeometry(Picture4->width() - bar - 1, 1, bar, std::max(10, Picture4->height() - 2));
    Picture7->resize(std::max(60, Picture4->width() - bar - 2), Picture7->height());
}

void ContractAttachments::list(qint64 contractId)
{
    removeTiles();
    m_contract = contractId;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList failures;
    const bool listed = runGuarded(
        [&] {
            QList<Attachment> all = attachments(Db::shared(), contractId);
            // Pictures first, then files.
            std::stable_partition(all.begin(), all.end(), [](const Attachment& a) { return a.kind == QStringLiteral("图片"); });
            for (const Attachment& a : all) {
                QString error;
                const QString path = extractAttachment(Db::shared(), contractId, a.id, &error);
                if (path.isEmpty()) failures << a.name + QStringLiteral("：") + error;
                const int index = int(Label3.size());
                auto* tile = new AttachmentTile(
                    Picture7, [this, index] { Label3_Click(index); }, [this, index] { Label3_DblClick(index); });
                tile->setObjectName(QStringLiteral("Label3_%1").arg(index));
                tile->setToolTip(a.name);
                QPixmap pic;
                if (a.kind == QStringLiteral("图片") && !path.isEmpty() && pic.load(path))
                    tile->showPicture(pic);
                else
                    tile->showName(a.name);
                Label3 << tile;
                m_ids << a.id;
                m_paths << path;
            }
        },
        [](const DbError& e) {
            QApplication::restoreOverrideCursor();
            Messages::error(e.text());
        });
    if (!listed) return;
    placeTiles();
    QApplication::restoreOverrideCursor();
    if (!failures.isEmpty()) Messages::tell(QStringLiteral("以下附件未能取出：\r\n") + failures.join(QStringLiteral("\r\n")));
}

void ContractAttachments::placeTiles()
{
    const int widthTwips = std::max(Picture4->width() - VScroll1->sizeHint().width(), 60) * kAttachTwips;
    const int perRow = std::max(1, (widthTwips - 60 - 765) / 814 + 1);
    int lastRow = 0;
    for (int n = 0; n < Label3.size(); ++n) {
        const int row = n / perRow, col = n % perRow;
        Label3[n]->move((60 + 814 * col) / kAttachTwips, (60 + 600 * row) / kAttachTwips);
        Label3[n]->setBackgroundRole(QPalette::Base);
        Label3[n]->show();
        Label3[n]->raise();
        lastRow = row;
    }
    layoutViewport();
    Picture7->resize(Picture7->width(), 705 * (lastRow + 1) / kAttachTwips);
    Picture7->move(0, 0);
    VScroll1->blockSignals(true);
    VScroll1->setRange(0, lastRow);
    VScroll1->setValue(0);
    VScroll1->blockSignals(false);
    VScroll1->setEnabled(lastRow > 0);
}

void ContractAttachments::Label3_Click(int index)
{
    if (index < 0 || index >= Label3.size()) return;
    for (QLabel* l : Label3) l->setBackgroundRole(QPalette::Base), l->setForegroundRole(QPalette::WindowText);
    Label3[index]->setBackgroundRole(QPalette::Highlight);
    Label3[index]->setForegroundRole(QPalette::HighlightedText);
    m_selected = m_ids.value(index);
    m_selectedIndex = index;
}

void ContractAttachments::Label3_DblClick(int index)
{
    Label3_Click(index);
    const QString path = m_paths.value(index);
    if (path.isEmpty()) return;
    if (isExecutableType(path)) {
        Messages::tell(QStringLiteral("该附件是可以运行的程序文件，为安全起见不能直接打开！"));
        return;
    }
    openFile()(path);
}

void ContractAttachments::VScroll1_Change()
{
    Picture7->move(0, -690 * VScroll1->value() / kAttachTwips);
}

void ContractAttachments::Command11_Click()
{
    const qint64 id = m_contract;
    if (id == 0) return;
    runGuarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (!c || !isEditable(*c)) {
            Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能添加附件！"));
            return;
        }
        const QString path = chooseFile()(this);
        if (path.isEmpty()) return;
        BoxPrompter boxes;
        const AttachOutcome o = addAttachment(Db::shared(), id, path, boxes);
        if (!o.ok) {
            if (!o.message.isEmpty()) Messages::tell(o.message);
            return;
        }
        list(id);
    });
}

void ContractAttachments::Command8_Click()
{
    if (m_selected == 0) return;
    const qint64 id = m_contract;
    runGuarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (!c || !isEditable(*c)) {
            Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能删除附件！"));
            return;
        }
        // The question names the file's working copy, the file the item opens.
        QString name = QDir::toNativeSeparators(m_paths.value(m_selectedIndex));
        if (name.isEmpty() && m_selectedIndex >= 0) name = Label3.value(m_selectedIndex)->toolTip();
        if (Messages::show(QStringLiteral("确认要删除%1文件？").arg(name), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
            return;
        deleteAttachment(Db::shared(), id, m_selected);
        list(id);
    });
}

} // namespace contracts
