#pragma once
// "装修违章处理": the violations of one fit-out registration (its ID handed over with
// setRegistrationId), opened modally from the registration screen. The list of
// violations, the fields of the one picked or being recorded, its state line, its
// pictures and documents as a strip of tiles, the panel of usual natures, and the
// printed violation sheet previewed over the window.
#include <QDialog>
#include <QList>
#include <functional>

#include "fitout/violationrules.h"
#include "fitout/violations.h"
#include "fitout/violationsheet.h"

class AttachmentTile;
class DateBox;
class Grid;
class OverlayPanel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolBar;
class QVBoxLayout;

namespace fitoutview {
class SheetView;
}

class frm装修违章处理 : public QDialog {
public:
    explicit frm装修违章处理(QWidget* parent = nullptr);
    ~frm装修违章处理() override;

    Grid* MSFlexGrid1 = nullptr;         // the violations of the registration
    DateBox* foundDate = nullptr;        // DTPicker1 "日期"
    QComboBox* Combo1 = nullptr;         // on-site handler: "现场处置人"
    QComboBox* Combo2 = nullptr;         // nature: "违章性质"
    QComboBox* Combo3 = nullptr;         // handled by: "处理人"
    QPlainTextEdit* Text1 = nullptr;     // what happened: "违章情况"
    QPlainTextEdit* Text2 = nullptr;     // done on site: "现场处置"
    QPlainTextEdit* Text3 = nullptr;     // opinion and result: "处理意见及处理结果"
    QPlainTextEdit* lawText = nullptr;   // Text4 "对应法律法规及有关规定依据"
    DateBox* closedDate = nullptr;       // DTPicker2 "处理结束日期"
    QLabel* Label3 = nullptr;            // state line: "注：…"
    QPushButton* Command4 = nullptr;     // new / cancel: "新违章记录" / "取消新增违章记录"
    QPushButton* Command5 = nullptr;     // save: "保存"
    QPushButton* printButton = nullptr;  // Command14 "打印违章处理单"
    QPushButton* Command7 = nullptr;     // end the handling: "违章处理结束"
    QPushButton* Command8 = nullptr;     // close: "关闭"
    QPushButton* editNaturesButton = nullptr; // Command9 "编辑常用违章性质"

    // The attachment strip.
    QFrame* Picture2 = nullptr;          // the strip's frame round the tiles
    QWidget* Picture1 = nullptr;         // the canvas the tiles sit on
    QScrollBar* stripScroll = nullptr;   // VScroll1: scrolls the tiles
    QPushButton* Command1 = nullptr;     // add a picture: "添加图片资料"
    QPushButton* addTextButton = nullptr; // Command2 "添加文字资料"
    QPushButton* Command3 = nullptr;     // remove the chosen one: "删除资料"

    // The natures panel.
    OverlayPanel* Picture3 = nullptr;    // the panel: "常用违章性质"
    Grid* MSFlexGrid2 = nullptr;         // the common natures, one a row
    QFrame* Picture8 = nullptr;          // highlight bar over the row under the pointer
    QLabel* highlightText = nullptr;     // Label6: the highlighted row's nature, on the bar
    QLineEdit* Text5 = nullptr;          // the nature being edited: "违章性质"
    QPushButton* Command10 = nullptr;    // new / cancel: "新增" / "取消"
    QPushButton* saveNatureButton = nullptr;   // Command11 "保存"
    QPushButton* Command12 = nullptr;    // delete: "删除"
    QPushButton* closeNaturesButton = nullptr; // Command13 "关闭"

    // The sheet preview.
    QFrame* Picture4 = nullptr;          // covers the window while the sheet is previewed
    QToolBar* previewToolbar = nullptr;  // Toolbar1: "打印", "退出"
    QScrollArea* previewArea = nullptr;
    fitoutview::SheetView* Picture5 = nullptr; // the violation sheet drawn

    // Loads the list on the first activation after opening.
    void Form_Activate();
    void MSFlexGrid1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command9_Click();
    void Command14_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void 显示装修违章性质();
    void natureRowUnderPointer(double yTwips);
    void Picture8_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void 清空附件();
    void 附件列表(qint64 violationId);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Image1_Click(int index);
    void Label2_Click(int index);
    void tileDoubleClicked(bool picture, int index);
    void VScroll1_Change();

    // The registration whose violations the window shows; set before it is shown.
    void setRegistrationId(qint64 id) { m_registrationId = id; }
    qint64 registrationId() const { return m_registrationId; }
    // A new violation being recorded ("新违章记录" pressed; the button then cancels it).
    bool addingNew() const { return m_adding; }
    const QList<fitout::StoredFile>& pictureFiles() const { return m_pictureFiles; }
    const QList<fitout::StoredFile>& documentFiles() const { return m_documentFiles; }
    const QList<AttachmentTile*>& pictureTiles() const { return m_pictureTiles; }
    const QList<AttachmentTile*>& documentTiles() const { return m_documentTiles; }
    qint64 selectedFile() const { return m_selectedId; }
    const fitout::ViolationSheet& sheet() const { return m_sheet; }
    const QList<fitout::Nature>& natureList() const { return m_natures; }

    // The file chooser (caption, filter); tests replace it.
    static std::function<QString(QWidget*, const QString&, const QString&)>& chooseFile();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setAdding(bool on); // the mode and Command4's caption together
    void setAddingNature(bool on); // a new nature typed in the natures panel, with Command10's caption
    void buildFields(QVBoxLayout* column);
    void buildStrip(QVBoxLayout* column);
    void buildNaturePanel();
    void buildPreview();
    void setAttachmentButtons(bool on);
    void showViolation(const fitout::Violation& v);
    void fillListRow(int row, const fitout::Violation& v);
    fitout::Violation typedViolation() const;
    qint64 currentViolation() const;
    void refillNatureChoice();
    void showHighlight(int row);
    void addFile(bool picture);
    AttachmentTile* makeTile(bool picture, int index);
    void placeTile(AttachmentTile* tile);
    void layTiles();
    void sizeCanvas();
    void unmarkTiles();

    bool m_loaded = false;
    bool m_picked = false; // a violation picked since the list was loaded
    bool m_adding = false;
    bool m_addingNature = true; // the panel opens on a new nature (Command10 "取消")
    QList<fitout::Nature> m_natures;
    QList<fitout::StoredFile> m_pictureFiles, m_documentFiles;
    QList<AttachmentTile*> m_pictureTiles, m_documentTiles;
    QStringList m_picturePaths, m_documentPaths; // each tile's tag: the path it was shown from
    fitout::TileFlow m_flow;
    QString m_selectedKind;
    qint64 m_registrationId = 0;
    qint64 m_selectedId = 0;
    int m_selectedIndex = -1;
    fitout::ViolationSheet m_sheet;
};
