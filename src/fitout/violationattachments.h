#pragma once
// The pictures and documents of the picked violation on the violation screen, as a
// strip of tiles: pictures first, then documents, in one flow, one row in view and
// scrolled row by row; one tile chosen at a time, added from a file, removed, opened
// with a double click. Its controls stand in the screen's column.
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "fitout/violationrules.h"
#include "fitout/violations.h"

class AttachmentTile;
class QFrame;
class QPushButton;
class QScrollBar;
class QVBoxLayout;
class QWidget;

class ViolationAttachmentStrip : public QObject {
    Q_OBJECT
public:
    ViolationAttachmentStrip(QWidget* screen, QVBoxLayout* column);

    // The violation the files belong to (the screen's current one, 0 for none) and
    // whether a new one is being recorded; handed in once.
    std::function<qint64()> violation;
    std::function<bool()> recordingNew;

    // The file chooser (caption, filter); tests replace it.
    static std::function<QString(QWidget*, const QString&, const QString&)>& chooseFile();

    void setButtonsEnabled(bool on);
    // No tiles, nothing chosen.
    void clear();
    // The tiles of a violation's stored files, each from a copy written for it.
    void listFiles(qint64 violationId);

    void addPicture();               // Command1
    void addDocument();              // Command2
    void removeChosen();             // Command3
    void pictureClicked(int index);  // Image1(index)
    void documentClicked(int index); // Label2(index)
    void tileDoubleClicked(bool picture, int index);
    void scrolled(); // VScroll1

    const QList<fitout::StoredFile>& pictureFiles() const { return m_pictureFiles; }
    const QList<fitout::StoredFile>& documentFiles() const { return m_documentFiles; }
    qint64 selectedFile() const { return m_selectedId; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPushButton* m_addPictureButton = nullptr;  // Command1 "添加图片资料"
    QPushButton* m_addDocumentButton = nullptr; // Command2 "添加文字资料"
    QPushButton* m_removeButton = nullptr;      // Command3 "删除资料": removes the chosen one
    QFrame* m_frame = nullptr;                  // Picture2: the strip's frame round the tiles
    QWidget* m_canvas = nullptr;                // Picture1: the canvas the tiles sit on
    QScrollBar* m_scroll = nullptr;             // VScroll1: scrolls the tiles

    void addFile(bool picture);
    AttachmentTile* makeTile(bool picture, int index);
    void placeTile(AttachmentTile* tile);
    void layTiles();
    void sizeCanvas();
    void unmarkTiles();

    QWidget* m_screen;
    QList<fitout::StoredFile> m_pictureFiles, m_documentFiles;
    QList<AttachmentTile*> m_pictureTiles, m_documentTiles;
    QStringList m_picturePaths, m_documentPaths; // each tile's tag: the path it was shown from
    fitout::TileFlow m_flow;
    QString m_selectedKind;
    qint64 m_selectedId = 0;
    int m_selectedIndex = -1;
};
