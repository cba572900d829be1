/*
 * Builds the strip of attachment tiles and keeps it in step with the files stored for the current
 * violation. Pictures and documents have three parallel lists apiece (tile, stored file, path),
 * addressed together by a tile's index within its kind. Files enter through listFiles or addFile
 * and leave through clear or removeChosen. Tile positions come from a TileFlow in twips, from
 * which sizeCanvas sets the canvas height and the scroll range. The last click is held as kind, id
 * and index for removeChosen. The violation and recordingNew callbacks must be set before addFile
 * runs, since calling an empty std::function throws.
 */
#include "fitout/violationattachments.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/blob.h"
#include "common/attachmenttile.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/text.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/frm装修违章处理_columns.h"

using namespace fitout::fitoutview;
using fitout::fitoutscreen::reportFitOutFailure;

// Returns a reference to one function-local static, so assigning to the result replaces the
// chooser for every strip in the process. The default gives an empty string when the dialog is
// cancelled, which addFile takes as nothing to add.
std::function<QString(QWidget*, const QString&, const QString&)>& ViolationAttachmentStrip::chooseFile()
{
    static std::function<QString(QWidget*, const QString&, const QString&)> f = [](QWidget* parent, const QString& caption,
                                                                                   const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    };
    return f;
}

ViolationAttachmentStrip::ViolationAttachmentStrip(QWidget* screen, QVBoxLayout* column) : QObject(screen), m_screen(screen)
{
    setObjectName(S("attachments"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(S("违章图片资料或处理文档资料"), screen));
    head->addStretch(1);
    m_addPictureButton = namedButton(screen, S("添加图片资料"), S("Command1"));
    m_addDocumentButton = namedButton(screen, S("添加文字资料"), S("Command2"));
    m_removeButton = namedButton(screen, S("删除资料"), S("Command3"));
    for (QPushButton* b : {m_addPictureButton, m_addDocumentButton, m_removeButton}) head->addWidget(b);
    column->addLayout(head);
    m_frame = new QFrame(screen);
    m_frame->setObjectName(S("Picture2"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    // One row of tiles in view; the canvas holds them all and scrolls row by row.
    m_frame->setFixedHeight(705 / kPx + 4);
    // 11985 twips come to 799 pixels; the 705 above come to 47, plus 4.
    m_frame->setMinimumWidth(11985 / kPx);
    m_canvas = new QWidget(m_frame);
    m_canvas->setObjectName(S("Picture1"));
    m_scroll = new QScrollBar(Qt::Vertical, m_frame);
    m_scroll->setObjectName(S("VScroll1"));
    m_scroll->setEnabled(false);
    // Installed once the scroll bar exists, because a resize of the frame leads to sizeCanvas,
    // which uses it.
    m_frame->installEventFilter(this);
    column->addWidget(m_frame);
    connect(m_addPictureButton, &QPushButton::clicked, this, [this] { addPicture(); });
    connect(m_addDocumentButton, &QPushButton::clicked, this, [this] { addDocument(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removeChosen(); });
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    sizeCanvas();
}

// sizeCanvas moves only the frame's children, so it does not set off another resize of the frame.
// The event is passed on to the base class, not swallowed.
bool ViolationAttachmentStrip::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_frame && e->type() == QEvent::Resize) sizeCanvas();
    return QObject::eventFilter(watched, e);
}

void ViolationAttachmentStrip::setButtonsEnabled(bool on)
{
    for (QPushButton* b : {m_addPictureButton, m_addDocumentButton, m_removeButton}) b->setEnabled(on);
}

// qDeleteAll frees the tiles but leaves their pointers in the lists, so both lists are emptied
// right after it. The fresh flow must be in place before sizeCanvas reads the canvas height and
// scroll range from it.
void ViolationAttachmentStrip::clear()
{
    qDeleteAll(m_pictureTiles);
    qDeleteAll(m_documentTiles);
    m_pictureTiles.clear();
    m_documentTiles.clear();
    m_pictureFiles.clear();
    m_documentFiles.clear();
    m_picturePaths.clear();
    m_documentPaths.clear();
    m_flow = fitout::TileFlow();
    m_selectedKind.clear();
    m_selectedId = 0;
    m_selectedIndex = -1;
    sizeCanvas();
}

// The index is captured by value, so a tile reports the same index for its whole life. That is why
// removeChosen moves contents from tile to tile instead of taking a tile out of the middle.
AttachmentTile* ViolationAttachmentStrip::makeTile(bool picture, int index)
{
    auto* tile = new AttachmentTile(
        m_canvas, [this, picture, index] { picture ? pictureClicked(index) : documentClicked(index); },
        [this, picture, index] { tileDoubleClicked(picture, index); });
    tile->setObjectName((picture ? S("Image1_") : S("Label2_")) + QString::number(index));
    if (picture) tile->setFrameShape(QFrame::NoFrame); // a frame marks the selected picture
    tile->setBackgroundRole(QPalette::Base);
    return tile;
}

void ViolationAttachmentStrip::listFiles(qint64 violationId)
{
    clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<fitout::StoredFile> files;
    QStringList failures;
    runGuarded(
        [&] {
            files = fitout::violationFiles(Db::shared(), violationId);
            for (const fitout::StoredFile& f : files) {
                QString path;
                // A guard for each single file keeps one failed copy from ending the loop: the
                // reason is noted, and the path falls back to the place the copy would have.
                if (!runGuarded([&] { path = fitout::violationFileCopy(Db::shared(), f); },
                                [&](const DbError& e) { failures << e.text(); }))
                    path = fitout::violationCopyPath(f);
                const bool picture = f.isPicture();
                // Read before the append below, the list's size is the new tile's index: with
                // three pictures listed, the next picture gets 3.
                AttachmentTile* tile = makeTile(picture, int(picture ? m_pictureTiles.size() : m_documentTiles.size()));
                tile->setToolTip(f.name);
                QPixmap pic;
                if (picture && pic.load(path))
                    tile->showPicture(pic);
                else
                    tile->showName(f.name);
                (picture ? m_pictureTiles : m_documentTiles) << tile;
                (picture ? m_pictureFiles : m_documentFiles) << f;
                (picture ? m_picturePaths : m_documentPaths) << path;
            }
        },
        reportFitOutFailure);
    // Reached after a failed read as well, so the tiles made up to then are still laid out.
    layTiles();
    // Restored before the boxes below, which would otherwise wait for an answer under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // Each copy that could not be written is told by its own box.
    for (const QString& why : failures) Messages::show(why, S("下载文件出错!"), MsgIcon::Critical, MsgButtons::Ok);
}

// Takes the next position from the flow, so the order of calls is the order of the tiles. show is
// needed because a child created after its parent became visible stays hidden until shown.
void ViolationAttachmentStrip::placeTile(AttachmentTile* tile)
{
    const QPoint at = m_flow.place();
    tile->move(at.x() / kPx, at.y() / kPx);
    tile->show();
    tile->raise();
}

// Starts from a fresh flow, so every tile gets a new position, with documents following on from
// the last picture.
void ViolationAttachmentStrip::layTiles()
{
    m_flow = fitout::TileFlow();
    for (AttachmentTile* t : m_pictureTiles) placeTile(t);
    for (AttachmentTile* t : m_documentTiles) placeTile(t);
    sizeCanvas();
}

// Fits the scroll bar and canvas to the frame and the current flow, and brings the view back to
// the first row. Call it after the flow has changed.
void ViolationAttachmentStrip::sizeCanvas()
{
    const int bar = m_scroll->sizeHint().width();
    const QRect inside = m_frame->contentsRect();
    // QRect::right() is left + width - 1, hence the + 1: with a right edge of 797 and a bar of 17,
    // the bar starts at 781 and ends at 797.
    m_scroll->setGeometry(inside.right() - bar + 1, inside.top(), bar, inside.height());
    m_canvas->setGeometry(inside.left(), inside.top() + fitout::canvasTop(0) / kPx, std::max(60, inside.width() - bar),
                        m_flow.canvasHeight() / kPx);
    // Setting the range or value could emit valueChanged and run scrolled; the canvas already
    // stands at row 0, so the signals are held back.
    m_scroll->blockSignals(true);
    m_scroll->setRange(0, m_flow.scrollMaximum());
    m_scroll->setValue(0);
    m_scroll->blockSignals(false);
    m_scroll->setEnabled(m_flow.scrollMaximum() > 0);
}

// The bar's value goes to canvasTop, whose result in twips becomes a pixel offset from the frame's
// inner top. Only the canvas moves; the tiles keep their places on it.
void ViolationAttachmentStrip::scrolled()
{
    m_canvas->move(m_canvas->x(), m_frame->contentsRect().top() + fitout::canvasTop(m_scroll->value()) / kPx);
}

void ViolationAttachmentStrip::unmarkTiles()
{
    for (AttachmentTile* t : m_pictureTiles) t->setFrameShape(QFrame::NoFrame);
    for (AttachmentTile* t : m_documentTiles) {
        t->setBackgroundRole(QPalette::Base);
        t->setForegroundRole(QPalette::WindowText);
    }
}

// Kind, id and index are set together because removeChosen needs all three: the kind picks the
// lists, the index the tile, the id the stored file.
void ViolationAttachmentStrip::pictureClicked(int index)
{
    if (index < 0 || index >= m_pictureTiles.size()) return;
    for (AttachmentTile* t : m_pictureTiles) t->setFrameShape(QFrame::NoFrame);
    m_selectedKind = S("图片");
    m_selectedId = m_pictureFiles[index].id;
    m_selectedIndex = index;
    m_pictureTiles[index]->setFrameShape(QFrame::Box);
}

void ViolationAttachmentStrip::documentClicked(int index)
{
    if (index < 0 || index >= m_documentTiles.size()) return;
    for (AttachmentTile* t : m_documentTiles) {
        t->setBackgroundRole(QPalette::Base);
        t->setForegroundRole(QPalette::WindowText);
    }
    m_selectedKind = S("文件");
    m_selectedId = m_documentFiles[index].id;
    m_selectedIndex = index;
    m_documentTiles[index]->setBackgroundRole(QPalette::Highlight);
    m_documentTiles[index]->setForegroundRole(QPalette::Base);
}

// Works from the clicked tile's index and leaves the selection alone.
void ViolationAttachmentStrip::tileDoubleClicked(bool picture, int index)
{
    const QList<fitout::StoredFile>& files = picture ? m_pictureFiles : m_documentFiles;
    if (index < 0 || index >= files.size()) return;
    const fitout::StoredFile f = files[index];
    // Only a document or a picture is handed to the desktop, judged by the copy it opens.
    if (!isOpenableAttachment(fitout::violationCopyPath(f))) {
        Messages::info(S("该资料不是文档或图片文件，为安全起见不能直接打开！"));
        return;
    }
    // The copy is written again from the stored file: a tile opens its own file only.
    QString path;
    // A failed write ends here, so a copy left from earlier is not opened in its place.
    if (!runGuarded([&] { path = fitout::violationFileCopy(Db::shared(), f); }, reportFitOutFailure)) return;
    attachmentOpener()(path);
}

// Does nothing without a stored violation to attach to: none current, or a new one still being
// recorded. Tiles, files and paths are appended only after storing succeeded, which keeps the
// three lists the same length.
void ViolationAttachmentStrip::addFile(bool picture)
{
    const qint64 violationId = violation();
    if (violationId == 0 || recordingNew()) return;
    const QString path = picture ? chooseFile()(m_screen, S("添加图片资料"), S("所有图片 (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)"))
                                 : chooseFile()(m_screen, S("添加文字资料"), S("文件 (*.doc *.docx *.xls *.xlsx *.pdf *.DOC *.XLS *.PDF)"));
    if (path.isEmpty()) return;
    std::optional<fitout::StoredFile> stored;
    QString copy;
    BoxPrompter boxes;
    if (!runGuarded(
            [&] {
                stored = fitout::addViolationFile(Db::shared(), violationId, path, picture, boxes);
                // Only a document gets a copy here; a picture is shown from the chosen file, and
                // that path is kept for it.
                if (stored && !picture) copy = fitout::violationFileCopy(Db::shared(), *stored);
            },
            reportFitOutFailure) ||
        !stored)
        return;
    AttachmentTile* tile = makeTile(picture, int(picture ? m_pictureTiles.size() : m_documentTiles.size()));
    tile->setToolTip(stored->name);
    QPixmap pic;
    if (picture && pic.load(path))
        tile->showPicture(pic);
    else
        tile->showName(stored->name);
    (picture ? m_pictureTiles : m_documentTiles) << tile;
    (picture ? m_pictureFiles : m_documentFiles) << *stored;
    (picture ? m_picturePaths : m_documentPaths) << (picture ? path : copy);
    // The new tile goes to the end of the flow, and the canvas grows to show it.
    placeTile(tile);
    sizeCanvas();
}

void ViolationAttachmentStrip::addPicture()
{
    addFile(true);
}

void ViolationAttachmentStrip::addDocument()
{
    addFile(false);
}

// Deletes the chosen file from the database first and touches the tiles only if that succeeded.
// With five pictures and index 1 chosen, tiles 1 to 3 take over the contents of 2 to 4 and tile 4
// is deleted, while the file and path lists drop entry 1, so index and file still match.
void ViolationAttachmentStrip::removeChosen()
{
    if (m_selectedKind.isEmpty() || m_selectedIndex < 0) return;
    const bool picture = m_selectedKind == S("图片");
    QList<AttachmentTile*>& tiles = picture ? m_pictureTiles : m_documentTiles;
    QList<fitout::StoredFile>& files = picture ? m_pictureFiles : m_documentFiles;
    QStringList& paths = picture ? m_picturePaths : m_documentPaths;
    const int index = m_selectedIndex;
    if (index >= tiles.size()) return;
    if (!Messages::askYesNo(S("确认要删除") + paths[index] + (picture ? S("图片？") : S("文件？")))) return;
    if (!runGuarded([&] { fitout::deleteViolationFile(Db::shared(), violation(), m_selectedId); }, reportFitOutFailure)) return;
    // The tiles after it move down one place; the last one goes.
    for (int i = index; i + 1 < tiles.size(); ++i) {
        // A picture that could not be loaded has no pixmap and shows its name, so it is moved on
        // as text.
        const bool shownAsPicture = picture && !tiles[i + 1]->pixmap().isNull();
        if (shownAsPicture)
            tiles[i]->setPixmap(tiles[i + 1]->pixmap());
        else
            tiles[i]->setText(tiles[i + 1]->text());
        tiles[i]->setToolTip(tiles[i + 1]->toolTip());
    }
    delete tiles.takeLast();
    files.removeAt(index);
    paths.removeAt(index);
    // The frame or highlight belongs to the tile, not its contents, and would now mark the file
    // that moved into its place.
    unmarkTiles();
    m_selectedKind.clear();
    m_selectedId = 0;
    m_selectedIndex = -1;
    layTiles();
}
