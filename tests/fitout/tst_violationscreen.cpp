// The violation screen on the demo registration: the list and the picked violation's
// state line and tiles, a new violation recorded with two pictures and a document,
// previewed and printed (to a PDF too) and closed; the middle of three documents
// deleted; the natures panel; the registration's own documents; the screen opened
// modally from "违章处理".
#include <QtTest/QtTest>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include "common/attachmenttile.h"
#include "common/blob.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/overlaypanel.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "fitout/fitout_module.h"
#include "fitout/frm装修登记.h"
#include "fitout/frm装修违章处理.h"
#include "fitout/violationattachments.h"
#include "fitout/violationeditor.h"
#include "fitout/violationlist.h"
#include "fitout/violationnatures.h"
#include "fitout/violationpreview.h"
#include "fitout/violations.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
// Drives the screens by calling their handlers and reads the outcome from controls looked up by
// control name. The slots share one TestDb, the signed-in demo manager and the hooks set in
// initTestCase: file choosers take paths from m_chosen, and the opener notes paths in m_opened. A
// MessageRecorder collects the messages and supplies answers to questions. Slots run in declared
// order on the same data, so the one that counts the demo violations comes before those that
// record new ones. The grabbed images in the temp folder are for looking at; nothing compares
// them.
Db& db()
{
    return Db::shared();
}
// A control or panel by its control name under `owner`.
template <class T>
T* in(const QObject* owner, const char* name)
{
    // The names passed here are ASCII, which Latin-1 keeps unchanged; Chinese characters in a name
    // would be garbled.
    return ui::control<T>(owner, QString::fromLatin1(name));
}
// The attachment strip's tiles of one kind, in order: Image1(0), Image1(1) … for the
// pictures, Label2(0) … for the documents.
QList<QLabel*> tiles(const QWidget& w, const QString& kind)
{
    // Numbers are tried from 0 upwards until one is missing, so with Label2_0 and Label2_2 present
    // just one tile would be found. A right count after a delete therefore also shows that the
    // remaining tiles were numbered afresh.
    QList<QLabel*> found;
    while (!w.findChildren<QLabel*>(kind + QString::number(found.size())).isEmpty())
        found << ui::control<QLabel>(&w, kind + QString::number(found.size()));
    return found;
}
QList<QLabel*> pictureTiles(const QWidget& w)
{
    return tiles(w, QStringLiteral("Image1_"));
}
QList<QLabel*> documentTiles(const QWidget& w)
{
    return tiles(w, QStringLiteral("Label2_"));
}
// The violation screen's panels.
Grid* violationList(const QWidget& w)
{
    // Row 0 is the heading, so violations start at row 1. Column 3 holds the situation and column
    // 5 the state.
    return in<Grid>(&w, "MSFlexGrid1");
}
ViolationAttachmentStrip* attachments(const QWidget& w)
{
    // The strip keeps tiles and files in the same order; its selectedFile() gives the ID of a
    // file, or 0 when none is selected.
    return in<ViolationAttachmentStrip>(&w, "attachments");
}
ViolationNaturesPanel* naturesOf(const QWidget& w)
{
    return in<ViolationNaturesPanel>(&w, "Picture3");
}
ViolationSheetPreview* sheetPreview(const QWidget& w)
{
    return in<ViolationSheetPreview>(&w, "Picture4");
}
// The fit-out screen's panels.
FitoutTreePanel* treePanel(const QWidget& w)
{
    return in<FitoutTreePanel>(&w, "treePanel");
}
FitoutDocumentsPanel* documentsPanel(const QWidget& w)
{
    return in<FitoutDocumentsPanel>(&w, "Frame2");
}
} // namespace

class TestViolationScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_registration = 0;
    QTemporaryDir m_files;
    QStringList m_chosen; // what the file chooser hands out next
    // Paths the screens asked to have opened, in order. A slot clears it before the step whose
    // openings it counts.
    QStringList m_opened;

    // Writes a file for the chooser to hand out. It is closed on return, so the screen reads all
    // its bytes, and the name is used as given, including a blank at the end.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Saves a real JPEG, because a picture tile needs something that can be decoded. The format is
    // named outright and does not depend on the file name's ending.
    QString picture(const QString& name, const QColor& colour)
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = m_files.filePath(name);
        img.save(path, "JPG");
        return path;
    }
    // The registration is set before the window is shown, and the wait makes sure that positions
    // and visibility are read from a window already on display.
    void openScreen(frm装修违章处理& w)
    {
        w.setRegistrationId(m_registration);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    // Records a violation through the screen and picks it.
    void recordViolation(frm装修违章处理& w, const QString& situation)
    {
        // Starting a new record turns Command4 into its own cancel button and switches Command1
        // off; saving turns the text back, and Command1 is on again once the saved row is picked.
        w.newClicked();
        QCOMPARE(in<QPushButton>(&w, "Command4")->text(), S("取消新增违章记录"));
        QVERIFY(!in<QPushButton>(&w, "Command1")->isEnabled());
        in<QComboBox>(&w, "Combo2")->setEditText(S("违规动火作业"));
        in<QPlainTextEdit>(&w, "Text1")->setPlainText(situation);
        w.saveClicked();
        QCOMPARE(in<QPushButton>(&w, "Command4")->text(), S("新违章记录"));
        // Saving leaves the grid's current row on the new violation. violationPicked() is then
        // called in place of a click on that row.
        QCOMPARE(violationList(w)->TextMatrix(violationList(w)->Row(), 3), situation);
        w.violationPicked();
        QVERIFY(in<QPushButton>(&w, "Command1")->isEnabled() && in<QPushButton>(&w, "Command7")->isEnabled());
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        m_registration = db().scalar(S("SELECT MIN(ID) FROM 装修登记")).toLongLong();
        // Replaces the file dialog: each call takes the next path, and an empty string comes back
        // once the list is used up. A slot has to fill m_chosen in the order of its calls.
        ViolationAttachmentStrip::chooseFile() = [this](QWidget*, const QString&, const QString&) {
            return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
        };
        // Notes the path instead of starting a program. The attachment strip and the
        // registration's documents panel both open through this hook.
        attachmentOpener() = [this](const QString& path) { m_opened << path; };
    }
    void cleanupTestCase() { m_db.reset(); }

    void listStateLineAndTiles()
    {
        MessageRecorder rec;
        frm装修违章处理 w;
        openScreen(w);
        // The heading and the two demo violations.
        QCOMPARE(violationList(w)->Rows(), 3);
        QCOMPARE(in<QPushButton>(&w, "Command4")->text(), S("新违章记录"));
        QVERIFY(!in<QPushButton>(&w, "Command5")->isEnabled()); // nothing picked yet: nothing to overwrite
        QCOMPARE(in<QLabel>(&w, "Label3")->text(), S("注："));
        violationList(w)->setRow(1);
        w.violationPicked();
        // Row 1 is the latest finding, three days old and still open, hence the red line with a
        // count of 3.
        QCOMPARE(in<QLabel>(&w, "Label3")->text(), S("此违章尚未处理，至今已近3天"));
        QCOMPARE(in<QLabel>(&w, "Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(pictureTiles(w).size(), 1);
        QCOMPARE(documentTiles(w).size(), 1);
        // Pictures first, then documents, in one flow.
        QCOMPARE(pictureTiles(w)[0]->pos(), QPoint(4, 4));
        // 15 twips make a pixel. The second place in the flow is at 60 + 814 = 874 twips, and 874
        // / 15 is 58 in whole numbers; the margin is 60 / 15 = 4.
        QCOMPARE(documentTiles(w)[0]->pos(), QPoint(874 / 15, 4));
        QVERIFY(in<QPushButton>(&w, "Command5")->isEnabled() && in<QPushButton>(&w, "Command7")->isEnabled() && in<QPushButton>(&w, "Command1")->isEnabled());
        // A double click opens the document's own copy.
        m_opened.clear();
        // `false` means a document, and the index counts within the documents: 0 is the first of
        // them although a picture stands before it in the strip.
        attachments(w)->tileDoubleClicked(false, 0);
        QCOMPARE(m_opened.size(), 1);
        // Just the ending is compared, because the copy's name begins with the file's ID.
        QVERIFY(m_opened[0].endsWith(QStringLiteral("_整改通知书.pdf")));
        QFile copy(m_opened[0]);
        QVERIFY(copy.open(QIODevice::ReadOnly) && copy.readAll().startsWith("%PDF"));
        // Selects a file so that picking another violation below has a selection to clear.
        attachments(w)->pictureClicked(0);
        QCOMPARE(attachments(w)->selectedFile(), attachments(w)->pictureFiles()[0].id);

        violationList(w)->setRow(2);
        w.violationPicked();
        // Row 2 is the ended violation: its state line is green, and all four buttons checked
        // below are off.
        QVERIFY(in<QLabel>(&w, "Label3")->text().endsWith(S("处理结束")));
        QCOMPARE(in<QLabel>(&w, "Label3")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QVERIFY(!in<QPushButton>(&w, "Command5")->isEnabled() && !in<QPushButton>(&w, "Command7")->isEnabled() && !in<QPushButton>(&w, "Command1")->isEnabled() &&
                !in<QPushButton>(&w, "Command3")->isEnabled());
        QCOMPARE(attachments(w)->selectedFile(), 0); // another violation: nothing selected
        w.grab().save(QDir::temp().filePath(S("fitout_violation.png")));
    }

    void newViolationWithFilesPrintedAndClosed()
    {
        MessageRecorder rec;
        frm装修违章处理 w;
        openScreen(w);
        recordViolation(w, S("擅自拆除隔墙\n未报审"));
        // The order matches the three calls below: two pictures, then the document.
        m_chosen = {picture(S("现场1.jpg"), Qt::red), picture(S("现场2.jpg"), Qt::blue), file(S("处罚决定.pdf"), "%PDF-1.4 x")};
        attachments(w)->addPicture();
        attachments(w)->addPicture();
        attachments(w)->addDocument();
        QCOMPARE(pictureTiles(w).size(), 2);
        QCOMPARE(documentTiles(w).size(), 1);
        // A pixmap in the second tile shows that the JPEG was decoded and not merely listed.
        QVERIFY(!pictureTiles(w)[1]->pixmap().isNull());
        QCOMPARE(documentTiles(w)[0]->toolTip(), S("处罚决定.pdf"));
        // Third place in the flow, after both pictures: 2 * 814 + 60 = 1688 twips, and 1688 / 15
        // is 112 in whole numbers.
        QCOMPARE(documentTiles(w)[0]->pos(), QPoint((2 * 814 + 60) / 15, 4));
        w.grab().save(QDir::temp().filePath(S("fitout_violation_tiles.png")));

        // The sheet shows the fields as they stand; printed on the program's printer.
        in<QPlainTextEdit>(&w, "Text3")->setPlainText(S("已恢复隔墙"));
        in<QComboBox>(&w, "Combo3")->setEditText(S("管理员"));
        w.printClicked();
        QVERIFY(sheetPreview(w)->isVisible());
        QCOMPARE(sheetPreview(w)->sheet().situation, S("擅自拆除隔墙\n未报审"));
        w.grab().save(QDir::temp().filePath(S("fitout_violation_sheet.png")));
        RecordingSurface rec2;
        {
            // Printing goes to the recorder while this scope lives. The inner braces end it before
            // the recorder is read, and rec2, declared outside, outlives it.
            SharedPrinterScope scope(rec2);
            sheetPreview(w)->buttonClicked(S("打印"));
        }
        QCOMPARE(rec2.documentsEnded(), 1);
        QVERIFY(rec2.findText(S("装修违章处理单")));
        // The situation's second line is found as a text of its own, so the line break was turned
        // into separate lines.
        QVERIFY(rec2.findText(S("未报审")));
        const QString pdfPath = QDir::temp().filePath(S("fitout_violation_sheet.pdf"));
        {
            // Declared before the scope and so destroyed after it: the shared printer is released
            // first, then the PDF surface goes, and both have happened by the time the file's size
            // is read.
            std::unique_ptr<PrinterSurface> pdf = PrinterSurface::pdf(pdfPath);
            SharedPrinterScope scope(*pdf);
            sheetPreview(w)->buttonClicked(S("打印"));
        }
        // The size shows only that a document was written; the texts were checked on the recorder
        // above.
        QVERIFY(QFileInfo(pdfPath).size() > 1000);
        sheetPreview(w)->buttonClicked(S("退出"));
        QVERIFY(!sheetPreview(w)->isVisible());

        // Closed: the handling opinion first, then the handler.
        in<QPlainTextEdit>(&w, "Text3")->clear();
        // The handler is still filled in from the preview step, so the empty opinion alone causes
        // this refusal. For the second one the opinion is filled and the handler emptied.
        w.endClicked();
        QCOMPARE(rec.last(), S("请输入处理情况或处理结果"));
        in<QPlainTextEdit>(&w, "Text3")->setPlainText(S("已恢复隔墙"));
        in<QComboBox>(&w, "Combo3")->setEditText(QString());
        w.endClicked();
        QCOMPARE(rec.last(), S("请输入或选择处理人"));
        in<QComboBox>(&w, "Combo3")->setEditText(S("管理员"));
        w.endClicked();
        // Read from the grid: the close has refreshed the list and left the current row on the
        // closed violation.
        QCOMPARE(violationList(w)->TextMatrix(violationList(w)->Row(), 5), S("处理结束"));
        QVERIFY(!in<QPushButton>(&w, "Command5")->isEnabled() && !in<QPushButton>(&w, "Command7")->isEnabled() && !in<QPushButton>(&w, "Command1")->isEnabled());
    }

    void deletingTheMiddleOfThreeDocuments()
    {
        MessageRecorder rec;
        frm装修违章处理 w;
        openScreen(w);
        recordViolation(w, S("三份文件"));
        m_chosen = {file(S("甲.pdf"), "1"), file(S("乙.pdf"), "2"), file(S("丙.pdf"), "3")};
        for (int i = 0; i < 3; ++i) attachments(w)->addDocument();
        QCOMPARE(documentTiles(w).size(), 3);
        attachments(w)->documentClicked(1);
        // The selection shows in the colour roles: the clicked tile gets Highlight behind Base,
        // while its neighbour keeps Base as background.
        QCOMPARE(documentTiles(w)[1]->backgroundRole(), QPalette::Highlight);
        QCOMPARE(documentTiles(w)[1]->foregroundRole(), QPalette::Base);
        QCOMPARE(documentTiles(w)[0]->backgroundRole(), QPalette::Base);
        // This one answer is used up by the first question, which leaves all three tiles. The
        // second question finds none queued, and the delete goes through.
        rec.answers << MsgAnswer::No;
        attachments(w)->removeChosen();
        QCOMPARE(documentTiles(w).size(), 3);
        attachments(w)->removeChosen();
        QVERIFY(rec.last().startsWith(S("确认要删除")) && rec.last().endsWith(S("乙.pdf文件？")));
        QCOMPARE(documentTiles(w).size(), 2);
        QCOMPARE(documentTiles(w)[0]->toolTip(), S("甲.pdf"));
        QCOMPARE(documentTiles(w)[1]->toolTip(), S("丙.pdf"));
        // 丙 moves from index 2 to 1 among the files as it does among the tiles. With the two out
        // of step, a click on a tile would act on another file.
        QCOMPARE(attachments(w)->documentFiles()[1].name, S("丙.pdf"));
        QCOMPARE(attachments(w)->selectedFile(), 0);
        // The strip is laid out again without a gap: the tile that stood at 1688 / 15 = 112 now
        // stands at 874 / 15 = 58.
        QCOMPARE(documentTiles(w)[1]->pos(), QPoint((814 + 60) / 15, 4));
        attachments(w)->removeChosen(); // nothing selected: nothing happens
        QCOMPARE(documentTiles(w).size(), 2);
    }

    // Ended on another workstation after this one listed it: the delete is refused, said,
    // and the tile and the stored file stay.
    void deletingFromAViolationEndedElsewhere()
    {
        MessageRecorder rec;
        frm装修违章处理 w;
        openScreen(w);
        recordViolation(w, S("别处结束"));
        m_chosen = {file(S("通知.pdf"), "%PDF-1.4 n")};
        attachments(w)->addDocument();
        QCOMPARE(documentTiles(w).size(), 1);
        // The strip gives the file's ID, and the attachment's row leads from there to the
        // violation.
        const qint64 violationId = db().scalar(S("SELECT 违章ID FROM 装修违章记录附件 WHERE ID = ?"), {attachments(w)->documentFiles()[0].id}).toLongLong();
        // Closed through the data function, past the screen, which has not picked the violation
        // again and still offers it as open. The refusal therefore has to come from the stored
        // state at the time of the delete.
        fitout::closeViolation(db(), violationId, QDate::currentDate(), S("已处理"), S("李"));
        attachments(w)->documentClicked(0);
        attachments(w)->removeChosen();
        QCOMPARE(rec.last(), S("此违章已经处理结束，不能再删除资料"));
        // The tile may go only after the delete has succeeded; removed earlier, it would hide a
        // file that is still stored.
        QCOMPARE(documentTiles(w).size(), 1);
        QCOMPARE(fitout::violationFiles(db(), violationId).size(), 1);
    }

    // A document whose name ends in a blank after a program's type is not opened: the
    // copy it would open is a program.
    void onlyDocumentsAndPicturesAreOpened()
    {
        MessageRecorder rec;
        frm装修违章处理 w;
        openScreen(w);
        recordViolation(w, S("打开检查"));
        m_chosen = {file(S("x.jar "), "PK"), file(S("记录.pdf"), "%PDF-1.4 r")};
        attachments(w)->addDocument();
        attachments(w)->addDocument();
        QCOMPARE(documentTiles(w).size(), 2);
        m_opened.clear();
        attachments(w)->tileDoubleClicked(false, 0);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(rec.last(), S("该资料不是文档或图片文件，为安全起见不能直接打开！"));
        // The refusal concerns the first tile alone: the PDF beside it still opens, and the opener
        // receives just that one path.
        attachments(w)->tileDoubleClicked(false, 1);
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened[0].endsWith(S("_记录.pdf")));
    }

    void naturesPanel()
    {
        MessageRecorder rec;
        frm装修违章处理 w;
        openScreen(w);
        // Counted at the start, so the slot does not depend on a fixed number of natures.
        const int before = int(naturesOf(w)->natures().size());
        w.naturesClicked();
        QVERIFY(naturesOf(w)->isVisible());
        // The panel opens ready for a new nature, so its button offers to cancel; after the save
        // it reads 新增 again.
        QCOMPARE(in<QPushButton>(naturesOf(w), "Command10")->text(), S("取消"));
        in<QLineEdit>(naturesOf(w), "Text5")->setText(S("   "));
        naturesOf(w)->saveClicked();
        QCOMPARE(rec.last(), S("请输入违章性质"));
        in<QLineEdit>(naturesOf(w), "Text5")->setText(S("占道施工"));
        naturesOf(w)->saveClicked();
        QCOMPARE(naturesOf(w)->natures().size(), before + 1);
        // The save also fills the screen's own combo box again, so the new nature can be chosen
        // without reopening the screen.
        QCOMPARE(in<QComboBox>(&w, "Combo2")->count(), before + 1);
        QCOMPARE(in<QPushButton>(naturesOf(w), "Command10")->text(), S("新增"));
        QVERIFY(in<QFrame>(naturesOf(w), "Picture8")->isVisible());
        // The pointer over the first row picks it; below the last row nothing moves.
        naturesOf(w)->rowUnderPointer(15 + 100);
        // 115 twips less the border of 15 leaves 100, within the first row's 300, so Text5 shows
        // the first nature.
        QCOMPARE(in<QLineEdit>(naturesOf(w), "Text5")->text(), naturesOf(w)->natures()[0].text);
        // The list now has before + 1 rows. With before = 3 this is 15 + 1200 + 10 = 1225, past
        // the fourth row's end at 1215, so the row picked earlier stays.
        naturesOf(w)->rowUnderPointer(15 + 300 * (before + 1) + 10);
        QCOMPARE(in<QLineEdit>(naturesOf(w), "Text5")->text(), naturesOf(w)->natures()[0].text);
        in<QLineEdit>(naturesOf(w), "Text5")->setText(S("擅自改动承重结构"));
        naturesOf(w)->saveClicked();
        // With a row picked, saving changes that row under its own ID, where the save further up
        // added a new one.
        QCOMPARE(db().scalar(S("SELECT NewAdd_Text FROM 编辑列表信息 WHERE ID = ?"), {naturesOf(w)->natures()[0].id}).toString(), S("擅自改动承重结构"));
        QCOMPARE(in<QComboBox>(&w, "Combo2")->itemText(0), S("擅自改动承重结构"));
        w.grab().save(QDir::temp().filePath(S("fitout_violation_natures.png")));
    }

    // The pointer over the list picks the row it is over, from that row's first pixel to
    // its last.
    void pointerPicksTheRowItIsOver()
    {
        frm装修违章处理 w;
        openScreen(w);
        w.naturesClicked();
        ViolationNaturesPanel* panel = naturesOf(w);
        // Rows 0 and 1 are compared below, so at least two natures are needed.
        QVERIFY(panel->natures().size() >= 2);
        Grid* list = in<Grid>(panel, "MSFlexGrid2");
        // The edge is taken from the grid itself, so the checks hold whatever the row height comes
        // to in pixels.
        const int rowOneTop = list->rowViewportPosition(1);
        // Sends a move with no button pressed straight to the viewport. sendEvent returns once the
        // event has been handled, so Text5 can be read at once.
        auto moveTo = [&](int y) {
            QMouseEvent e(QEvent::MouseMove, QPointF(20, y), list->viewport()->mapToGlobal(QPointF(20, y)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &e);
            return in<QLineEdit>(panel, "Text5")->text();
        };
        QCOMPARE(moveTo(rowOneTop - 1), panel->natures()[0].text);
        QCOMPARE(moveTo(rowOneTop), panel->natures()[1].text);
        // The last pixel of a row is its top plus its height less 1; one further down belongs to
        // the next row.
        QCOMPARE(moveTo(rowOneTop + list->rowHeight(1) - 1), panel->natures()[1].text);
    }

    void registrationDocuments()
    {
        MessageRecorder rec;
        frm装修登记 w;
        QComboBox* office = in<QComboBox>(treePanel(w), "Combo1");
        // The office is found by the start of its entry. officeChosen() then has to run before the
        // tree is asked for the registration's node.
        office->setCurrentIndex(office->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        // Nodes are looked up by K and the registration's ID, for example K5 for ID 5.
        QTreeWidgetItem* node = treePanel(w)->nodeOf(S("K%1").arg(m_registration));
        QVERIFY(node);
        w.registrationClicked(node);
        QCOMPARE(in<QListWidget>(documentsPanel(w), "ListView1")->count(), 1);
        QVERIFY(in<QPushButton>(documentsPanel(w), "Command4")->isEnabled());
        // This panel has a chooser separate from the strip's, so it needs its own hook; both take
        // their paths from m_chosen.
        FitoutDocumentsPanel::chooser() = [this](QWidget*) { return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst(); };
        // The first name is already listed and is refused, the second is new, so the count stays
        // at 1 and then goes to 2.
        m_chosen = {file(S("装修须知回执.pdf"), "x"), file(S("施工图纸.pdf"), "%PDF-1.4 drawing")};
        documentsPanel(w)->addClicked();
        QVERIFY(rec.last().endsWith(S("资料已经添加。如果是不同的资料，请改变文件名称")));
        QCOMPARE(in<QListWidget>(documentsPanel(w), "ListView1")->count(), 1);
        documentsPanel(w)->addClicked();
        QCOMPARE(in<QListWidget>(documentsPanel(w), "ListView1")->count(), 2);
        // Row 1 is the document just added, behind the one from the demo data.
        in<QListWidget>(documentsPanel(w), "ListView1")->setCurrentRow(1);
        m_opened.clear();
        documentsPanel(w)->documentOpened();
        QCOMPARE(m_opened.size(), 1);
        QFile copy(m_opened[0]);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("%PDF-1.4 drawing"));
        documentsPanel(w)->removeClicked();
        QCOMPARE(in<QListWidget>(documentsPanel(w), "ListView1")->count(), 1);
        // Command5 goes off with the delete, although one document is still listed.
        QVERIFY(!in<QPushButton>(documentsPanel(w), "Command5")->isEnabled());
    }

    void violationButtonOpensTheScreenModally()
    {
        MessageRecorder rec;
        ScreenRegistry screens;
        fitoutModule().screens(screens);
        // The program keeps a pointer to this local registry. It is set back to null before the
        // comparisons, because a failed one leaves the slot at once and the pointer would outlive
        // the registry.
        ScreenRegistry::setProgram(&screens);
        frm装修登记 w;
        QComboBox* office = in<QComboBox>(treePanel(w), "Combo1");
        office->setCurrentIndex(office->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        w.registrationClicked(treePanel(w)->nodeOf(S("K%1").arg(m_registration)));
        QString opened;
        qint64 shown = 0;
        int rows = 0;
        // Queued before violationsClicked(), which does not return while the modal screen is open;
        // the timer then fires inside that screen's event loop. The values are copied out here,
        // while the screen certainly exists.
        QTimer::singleShot(0, [&] {
            auto* v = dynamic_cast<frm装修违章处理*>(QApplication::activeModalWidget());
            // Without the expected screen nothing is noted, and the comparison with its name fails
            // on an empty string.
            if (!v) return;
            opened = v->objectName();
            shown = v->registrationId();
            rows = violationList(*v)->Rows();
            // Closes the screen, which ends the modal loop and lets violationsClicked() return.
            in<QPushButton>(v, "Command8")->click();
        });
        w.violationsClicked();
        ScreenRegistry::setProgram(nullptr);
        QCOMPARE(opened, S("frm装修违章处理"));
        QCOMPARE(shown, m_registration);
        // More than the heading row, so the violations were loaded for the registration handed
        // over.
        QVERIFY(rows > 1);
    }
};

QTEST_MAIN(TestViolationScreen)
#include "tst_violationscreen.moc"
