/*
 * Shows a contract's attachments as a grid of tiles on a canvas that moves behind a fixed window,
 * and adds, opens and deletes them through the database. list() drives the panel: it empties it,
 * takes a working copy of each attachment out of the database, builds the tiles and has
 * placeTiles() lay them out. Ids, paths, thumbnail flags and tiles sit in parallel lists, and one
 * index addresses all four, so they must grow and empty together. After a successful add or
 * delete, list() runs again instead of patching the lists. Both commands read the contract afresh
 * first, because the enabled state of the buttons may be out of date.
 */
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
#include "common/db.h"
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
    // The function lives in a static and is handed out by reference, so assigning to chooseFile()
    // replaces the dialog for all panels at once.
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("添加附件"), QString(), QStringLiteral("文件 (*)"));
    };
    return f;
}

std::function<void(const QString&)>& ContractAttachments::openFile()
{
    return attachmentOpener();
}

// For 8415 twips, (8415 - 60 - 765) / 814 is 9, plus the first cell makes 10; for 9105 it is 10 +
// 1 = 11. A panel narrower than one cell still yields 1, which keeps the division by this value in
// placeTiles() valid.
int ContractAttachments::tilesPerRow(int panelTwips)
{
    // Cell c lies at 60 + 814c and is 765 wide; a row holds the cells that fit whole.
    return std::max(1, (panelTwips - 60 - 765) / 814 + 1);
}

ContractAttachments::ContractAttachments(QWidget* parent, int panelTwips)
    : QGroupBox(QStringLiteral("合同资料"), parent), m_panelTwips(panelTwips)
{
    setObjectName(QStringLiteral("Frame3"));
    // A viewport over a canvas of tiles, scrolled by rows.
    tileWindow = new QFrame(this);
    tileWindow->setObjectName(QStringLiteral("Picture4"));
    tileWindow->setFrameShape(QFrame::Box);
    // 825 / 15 gives 55 pixels, and 2 more make room for the box border.
    tileWindow->setFixedHeight(825 / kAttachTwips + 2);
    tileWindow->setBackgroundRole(QPalette::Base);
    tileWindow->setAutoFillBackground(true);
    // The scroll bar and the canvas are placed by hand, not by a layout, so each resize of the
    // window has to reach layoutViewport() through eventFilter().
    tileWindow->installEventFilter(this);
    tileSheet = new QFrame(tileWindow);
    tileSheet->setObjectName(QStringLiteral("Picture7"));
    tileSheet->setStyleSheet(QStringLiteral("#Picture7 { background: rgb(197, 201, 250); }"));
    tileSheet->setAttribute(Qt::WA_StyledBackground);
    // The canvas takes its width from the panel constant, 8415 / 15 = 561 pixels, and starts one
    // row high (47 pixels); placeTiles() makes it taller.
    tileSheet->setGeometry(0, 0, m_panelTwips / kAttachTwips, 705 / kAttachTwips);
    rowScroll = new QScrollBar(Qt::Vertical, tileWindow);
    rowScroll->setObjectName(QStringLiteral("VScroll1"));
    // The panel follows the bar when its value is set, not while the thumb is dragged.
    rowScroll->setTracking(false);
    // Never narrower than a row of tiles, the scroll bar and the border, so that every
    // tile stays in view.
    const int rowTwips = 60 + 814 * (tilesPerRow(m_panelTwips) - 1) + 765;
    // Adding kAttachTwips - 1 rounds up: ten tiles need 8151 twips, which is 543.4 pixels and
    // becomes 544.
    tileWindow->setMinimumWidth((rowTwips + kAttachTwips - 1) / kAttachTwips + rowScroll->sizeHint().width() + 2);
    m_addButton = namedButton(this, QStringLiteral("添加"), QStringLiteral("Command11"));
    m_deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command8"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);
    row->addWidget(tileWindow, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    row->addLayout(buttons);

    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(rowScroll, &QScrollBar::valueChanged, this, [this](int) { rowScrolled(); });
}

bool ContractAttachments::eventFilter(QObject* watched, QEvent* e)
{
    // The event is only observed. It goes on to the base class, so the window still handles its
    // own resize.
    if (watched == tileWindow && e->type() == QEvent::Resize) layoutViewport();
    return QGroupBox::eventFilter(watched, e);
}

// This changes the buttons only. addClicked() and deleteClicked() check the contract themselves,
// so a stale enabled button cannot change a submitted contract.
void ContractAttachments::setEditable(bool on)
{
    m_addButton->setEnabled(on);
    m_deleteButton->setEnabled(on);
}

// Empties the panel but leaves m_contract alone, which list() sets next and clear() resets. The
// tiles are deleted at once, so this must not run from inside a tile's own click callback.
void ContractAttachments::removeTiles()
{
    for (QLabel* l : m_tiles) delete l;
    m_tiles.clear();
    m_thumbnails.clear();
    rowScroll->setEnabled(false);
    rowScroll->setRange(0, 0);
    layoutViewport();
    tileSheet->move(0, 0);
    // layoutViewport() keeps the canvas height it finds, so the height of the previous list is
    // reset here to a single row.
    tileSheet->resize(tileSheet->width(), 705 / kAttachTwips);
    m_ids.clear();
    m_paths.clear();
    // Id and index describe one selection and are reset together; an index kept past this point
    // would refer to a tile of the old list.
    m_selected = 0;
    m_selectedIndex = -1;
}

void ContractAttachments::clear()
{
    removeTiles();
    // With the contract at 0, addClicked() returns without asking for a file.
    m_contract = 0;
}

void ContractAttachments::layoutViewport()
{
    const int bar = rowScroll->sizeHint().width();
    // The bar sits one pixel inside the border on the right, and is at least 10 pixels high even
    // while the window has no useful size yet.
    rowScroll->setGeometry(tileWindow->width() - bar - 1, 1, bar, std::max(10, tileWindow->height() - 2));
    tileSheet->resize(m_panelTwips / kAttachTwips, tileSheet->height());
}

// Rebuilds the whole panel for one contract and drops the selection. An attachment that cannot be
// taken out does not stop the rest: it gets a named box with an empty path, and its error joins
// one message shown at the end.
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
            // The partition is stable, so within pictures and within files the order from
            // attachments() is kept.
            for (const Attachment& a : all) {
                QString error;
                const QString path = extractAttachment(Db::shared(), contractId, a.id, &error);
                if (path.isEmpty()) failures << a.name + QStringLiteral("：") + error;
                // This is the position the tile takes when it is appended below. The callbacks
                // capture it by value, so it stays right as long as the lists are only appended
                // to.
                const int index = int(m_tiles.size());
                QPixmap pic;
                // A picture that cannot be shown is listed as a named box, and acts as one.
                const bool thumbnail = a.kind == QStringLiteral("图片") && !path.isEmpty() && pic.load(path);
                AttachmentTile* tile = nullptr;
                if (thumbnail) {
                    // A thumbnail only shows its picture and its tooltip.
                    tile = new AttachmentTile(tileSheet, {}, {});
                    // Numbered by the thumbnails made so far, with a separate count for boxes: two
                    // pictures and a file become Image1_0, Image1_1 and Label3_0.
                    tile->setObjectName(QStringLiteral("Image1_%1").arg(std::count(m_thumbnails.cbegin(), m_thumbnails.cend(), true)));
                    tile->setFrameShape(QFrame::NoFrame);
                    tile->showPicture(pic);
                } else {
                    tile = new AttachmentTile(
                        tileSheet, [this, index] { tileClicked(index); }, [this, index] { tileDoubleClicked(index); });
                    tile->setObjectName(QStringLiteral("Label3_%1").arg(std::count(m_thumbnails.cbegin(), m_thumbnails.cend(), false)));
                    // A flat single border, "宋体" 9 pt, the whole name centred.
                    tile->setFrameShape(QFrame::Box);
                    QFont face(QStringLiteral("宋体"), 9);
                    tile->setFont(face);
                    tile->setWordWrap(true);
                    tile->setText(a.name);
                }
                tile->setToolTip(a.name);
                m_tiles << tile;
                m_thumbnails << thumbnail;
                m_ids << a.id;
                m_paths << path;
            }
        },
        [](const DbError& e) {
            // The wait cursor is removed before the message box opens, and here because the normal
            // restore below is skipped after a failure.
            QApplication::restoreOverrideCursor();
            Messages::error(e.text());
        });
    if (!listed) return;
    placeTiles();
    QApplication::restoreOverrideCursor();
    if (!failures.isEmpty()) Messages::tell(QStringLiteral("以下附件未能取出：\r\n") + failures.join(QStringLiteral("\r\n")));
}

QStringList ContractAttachments::tileNames() const
{
    QStringList names;
    for (const QLabel* tile : m_tiles) names << tile->objectName();
    return names;
}

// Lays the tiles out row by row and returns to the top. With ten in a row, tile 12 falls in row 1,
// column 2, at x = (60 + 1628) / 15 = 112 pixels.
void ContractAttachments::placeTiles()
{
    const int perRow = tilesPerRow(m_panelTwips);
    int lastRow = 0;
    for (int n = 0; n < m_tiles.size(); ++n) {
        const int row = n / perRow, col = n % perRow;
        m_tiles[n]->move((60 + 814 * col) / kAttachTwips, (60 + 600 * row) / kAttachTwips);
        m_tiles[n]->setBackgroundRole(QPalette::Base);
        m_tiles[n]->show();
        m_tiles[n]->raise();
        lastRow = row;
    }
    layoutViewport();
    tileSheet->resize(tileSheet->width(), 705 * (lastRow + 1) / kAttachTwips);
    tileSheet->move(0, 0);
    // The canvas is already at the top, so the bar is reset silently; otherwise changing its value
    // would call rowScrolled() in the middle of the layout.
    rowScroll->blockSignals(true);
    rowScroll->setRange(0, lastRow);
    rowScroll->setValue(0);
    rowScroll->blockSignals(false);
    rowScroll->setEnabled(lastRow > 0);
}

void ContractAttachments::tileClicked(int index)
{
    // Thumbnails are refused here as well as being built without callbacks, so a direct call with
    // a picture's index leaves the selection as it is.
    if (index < 0 || index >= m_tiles.size() || m_thumbnails.value(index)) return;
    for (int i = 0; i < m_tiles.size(); ++i)
        if (!m_thumbnails[i]) m_tiles[i]->setBackgroundRole(QPalette::Base), m_tiles[i]->setForegroundRole(QPalette::WindowText);
    // Selected: the highlight colour, the text in the window colour.
    m_tiles[index]->setBackgroundRole(QPalette::Highlight);
    m_tiles[index]->setForegroundRole(QPalette::Base);
    m_selected = m_ids.value(index);
    m_selectedIndex = index;
}

void ContractAttachments::tileDoubleClicked(int index)
{
    if (index < 0 || index >= m_tiles.size() || m_thumbnails.value(index)) return;
    // Selecting first makes the opened file also the one "删除" would act on.
    tileClicked(index);
    const QString path = m_paths.value(index);
    // The working copy could not be taken out when the list was built, so there is nothing to
    // open.
    if (path.isEmpty()) return;
    if (isExecutableType(path)) {
        Messages::tell(QStringLiteral("该附件是可以运行的程序文件，为安全起见不能直接打开！"));
        return;
    }
    openFile()(path);
}

void ContractAttachments::rowScrolled()
{
    tileSheet->move(0, -690 * rowScroll->value() / kAttachTwips);
}

void ContractAttachments::addClicked()
{
    const qint64 id = m_contract;
    if (id == 0) return;
    runGuarded([&] {
        // Read again at the moment of the click: the contract may have been submitted, ended or
        // deleted elsewhere since the panel was filled.
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (!c || !isEditable(*c)) {
            Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能添加附件！"));
            return;
        }
        const QString path = chooseFile()(this);
        // An empty path means that the file dialog was cancelled.
        if (path.isEmpty()) return;
        BoxPrompter boxes;
        const AttachOutcome o = addAttachment(Db::shared(), id, path, boxes);
        if (!o.ok) {
            // A refusal without text ends quietly, without an empty message box.
            if (!o.message.isEmpty()) Messages::tell(o.message);
            return;
        }
        list(id);
    });
}

void ContractAttachments::deleteClicked()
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
        // Without a working copy the path is empty, so the question falls back on the tooltip,
        // which holds the attachment's stored name.
        if (name.isEmpty() && m_selectedIndex >= 0) name = m_tiles.value(m_selectedIndex)->toolTip();
        if (Messages::show(QStringLiteral("确认要删除%1文件？").arg(name), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
            return;
        deleteAttachment(Db::shared(), id, m_selected);
        // Rebuilding also clears m_selected, so a second click on "删除" does nothing until another
        // tile is selected.
        list(id);
    });
}

// The buttons are hidden, not destroyed, because setEditable() still reaches them through their
// pointers.
void ContractAttachments::removeEditButtons()
{
    m_addButton->hide();
    m_deleteButton->hide();
}

} // namespace contracts
