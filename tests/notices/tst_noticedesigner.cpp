// The notice layout designer on a real database and program folder: a notice laid
// out with every kind of element, saved and opened again, the paper size, the
// layout text editor, links by display name, and the mouse on lines.
#include <QtTest/QtTest>
#include <QAction>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>

#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "notices/frm收款通知单格式设置.h"
#include "notices/layoutfile.h"
#include "notices/noticepage.h"
#include "notices/notices_module.h"
#include "notices/noticetypes.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
// Object names and list texts hold Chinese characters, and the literals are UTF-8 bytes, so they
// are decoded explicitly instead of relying on a default conversion.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
// Picks a row by its exact text and makes it both current and selected, because a QListWidget
// keeps these as two separate states and the palettes may go by either. QVERIFY2 returns from this
// helper alone: when the text is not listed the test is marked failed, but its caller runs on.
void choose(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}
// Opens a type the way a user does, through the type list, but calls the handler directly, so the
// list need not be visible. The type must already be listed in this window, which means it has to
// be registered before the window is built.
void open(frm收款通知单格式设置& w, const QString& type)
{
    choose(ui::control<QListWidget>(&w, S("List8")), type);
    ui::control<LayoutTypeChoice>(&w, S("typeChoice"))->typeChosen();
}
// Gives the whole text with its line ends as stored, so callers compare against "\r\n". The result
// of the read is not passed on, so a test that must know whether a file exists asks QFileInfo
// instead.
QString fileText(const QString& name)
{
    QString text;
    readAnsiTextFile(AppSettings::dataFile(name), &text);
    return text;
}
} // namespace

// Tests of the designer window that share one database and one program folder for the whole run.
// Qt Test calls the slots in the order of declaration, and files saved by one test are read by
// later ones: the first leaves 设计通知 with paper of 210 x 297, and the layout text test replaces its
// elements with a print date at 10, 10 and a total at 80, 20. Positions and element numbers
// further down fit that state, so moving a test or changing what it saves can upset the others.
class TestNoticeDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        // Comes first, because the two types below are added through Db::shared().
        m_db = std::make_unique<TestDb>(true);
        // The last argument says whether the type links fee items by display name. One type of
        // each sort is registered, since the designer fills its field and link lists differently
        // for them.
        notices::noticetypes::add(Db::shared(), S("设计通知"), false);
        notices::noticetypes::add(Db::shared(), S("显示名通知"), true);
    }
    void cleanupTestCase() { m_db.reset(); }

    void laidOutNoticeSavedAndReopenedTheSame()
    {
        // Collects the messages the designer gives, so that a test can look at the newest one or
        // require that there was none. Declared before the window, it is also destroyed after it.
        MessageRecorder rec;
        const int unit = PrintSurface::shared().ScaleMode();
        frm收款通知单格式设置 w;
        // With the menus off, a right press does not leave the run waiting at a popup.
        // lastMenuName() still tells which menu was due, and the mouse tests rely on that.
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        w.resize(1024, 700);
        // isVisible() is true for a child widget only while its window is shown as well, so the
        // palette checks below need this call. Tests without such checks can leave it out.
        w.show();
        QCOMPARE(PrintSurface::shared().ScaleMode(), unit); // the program's printer is left alone

        open(w, S("设计通知"));
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text1"))->text(), S("设计通知"));
        QVERIFY(!ui::control<QListWidget>(&w, S("List8"))->isVisible());
        QCOMPARE(fileText(S("设计通知.INI")), S("100,100\r\n"));
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->paperWidth(), 100.0);
        // A type by code offers 20 fee-item fields and a link list that starts with "00 无", the
        // row for no link. A type by display name offers 4 fields and has no such row, as
        // typeByDisplayNameLinksDisplayNames() checks.
        QCOMPARE(ui::control<QListWidget>(&w, S("List3"))->count(), 20);
        QCOMPARE(ui::control<QListWidget>(&w, S("List7"))->item(0)->text(), S("00 无"));
        QCOMPARE(ui::control<QListWidget>(&w, S("List9"))->count(), 23);

        // A header field: centred, current, then the format palette and its code.
        choose(ui::control<QListWidget>(&w, S("List1")), S("合同编号"));
        ui::control<FieldPalette>(&w, S("PicDanju"))->chooseClicked();
        QCOMPARE(rec.last(), S("请设置对应打印格式"));
        QVERIFY(ui::control<FormatPalette>(&w, S("PicType"))->isVisible());
        // A new element is centred by its box, not by its top-left corner: on paper of 100 x 100
        // the centre of the box lies at 50, 50.
        const QRectF box = w.model().box(w.model().current());
        QVERIFY(qAbs(box.center().x() - 50) < 0.01 && qAbs(box.center().y() - 50) < 0.01);
        // A row of the format list is the code, a tab and a description. Just the part before the
        // tab becomes the tag, so "YYYY\t年份" gives "YYYY".
        choose(ui::control<QListWidget>(&w, S("List5")), S("YYYY\t年份"));
        ui::control<FormatPalette>(&w, S("PicType"))->okClicked();
        QCOMPARE(w.model().elements(NoticeKind::Header)[0].tag, S("YYYY"));
        QVERIFY(!ui::control<FormatPalette>(&w, S("PicType"))->isVisible());
        // Element numbers count from 1 within a kind, while elements() is indexed from 0. The two
        // positions are chosen for the file check below, where 12.5 and 30 must appear as "12.5"
        // and "30.0".
        w.model().find(NoticeKind::Header, 1)->left = 12.5;
        w.model().find(NoticeKind::Header, 1)->top = 30;

        choose(ui::control<QListWidget>(&w, S("List2")), S("联系电话"));
        ui::control<FieldPalette>(&w, S("PicGLC"))->chooseClicked();
        QCOMPARE(w.model().elements(NoticeKind::Office)[0].tag, S("T"));
        // An office field is 1 in the enum, yet in the saved text further down the 1 stands in the
        // record of a header field. The enum values and the numbers in the file are therefore not
        // interchangeable.
        QCOMPARE(int(w.model().current().kind), 1);

        // A fee-item field linked to fee item 01, relinked, unlinked and linked again.
        choose(ui::control<QListWidget>(&w, S("List3")), S("本月应收"));
        ui::control<FieldPalette>(&w, S("PicXM"))->chooseClicked();
        ui::control<ElementEditor>(&w, S("elementEditor"))->linkClicked();
        QCOMPARE(ui::control<QListWidget>(&w, S("List7"))->currentRow(), 0); // no link yet: "00 无"
        // Linking to 02 and then to 01 shows that a new link replaces the old suffix instead of
        // being added to it: the text ends as "本月应收_01 租金". The second confirmation needs no new
        // linkClicked(), because the current element has not changed.
        choose(ui::control<QListWidget>(&w, S("List7")), S("02 物业管理费"));
        ui::control<ItemLinkPalette>(&w, S("PicDyXm"))->okClicked();
        choose(ui::control<QListWidget>(&w, S("List7")), S("01 租金"));
        ui::control<ItemLinkPalette>(&w, S("PicDyXm"))->okClicked();
        QCOMPARE(w.model().elements(NoticeKind::FeeItem)[0].text, S("本月应收_01 租金"));
        ui::control<ElementEditor>(&w, S("elementEditor"))->linkClicked();
        QCOMPARE(ui::control<QListWidget>(&w, S("List7"))->currentItem()->text(), S("01 租金"));
        choose(ui::control<QListWidget>(&w, S("List7")), S("00 无"));
        ui::control<ItemLinkPalette>(&w, S("PicDyXm"))->okClicked();
        QCOMPARE(w.model().elements(NoticeKind::FeeItem)[0].text, S("本月应收"));
        // The link is held in the tag as well as in the text, so removing it has to clear both.
        QVERIFY(w.model().elements(NoticeKind::FeeItem)[0].tag.isEmpty());
        // Linked once more so that the save and the reopening below cover a linked fee item too.
        ui::control<ElementEditor>(&w, S("elementEditor"))->linkClicked();
        choose(ui::control<QListWidget>(&w, S("List7")), S("01 租金"));
        ui::control<ItemLinkPalette>(&w, S("PicDyXm"))->okClicked();

        choose(ui::control<QListWidget>(&w, S("List9")), S("明细项目名称"));
        ui::control<FieldPalette>(&w, S("picmxQD"))->chooseClicked();

        // Button 0 adds a line. It is listed by its number as "线1", and its handles show at once.
        ui::control<LinePalette>(&w, S("PicLine"))->buttonClicked(0);
        QCOMPARE(ui::control<QListWidget>(&w, S("List4"))->item(0)->text(), S("线1"));
        QVERIFY(w.model().lineHandlesShown());

        w.toolbarClicked(S("Caption"));
        QVERIFY(ui::control<QLineEdit>(&w, S("Text2"))->isVisible());
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), S("请输入文字"));
        // The placeholder is selected first so that the typed letters replace it instead of being
        // added to it.
        ui::control<QLineEdit>(&w, S("Text2"))->selectAll();
        QTest::keyClicks(ui::control<QLineEdit>(&w, S("Text2")), S("AB"));
        QCOMPARE(w.model().elements(NoticeKind::FreeText)[0].text, S("AB"));
        QTest::keyClick(ui::control<QLineEdit>(&w, S("Text2")), Qt::Key_QuoteDbl); // refused: the file cannot carry it
        QCOMPARE(w.model().elements(NoticeKind::FreeText)[0].text, S("AB"));
        // The comma matters here: fields of a record are separated by commas, so this text has to
        // be saved in quotes, as checked below. setText() does not emit textEdited, so the model
        // has to follow programmatic changes as well as typing.
        ui::control<QLineEdit>(&w, S("Text2"))->setText(S("请准时缴费, 谢谢"));
        QCOMPARE(w.model().elements(NoticeKind::FreeText)[0].text, S("请准时缴费, 谢谢"));
        QTest::keyClick(ui::control<QLineEdit>(&w, S("Text2")), Qt::Key_Return);
        QVERIFY(!ui::control<QLineEdit>(&w, S("Text2"))->isVisible());
        // Each key adds one element: a total, the amount in capitals, the print date and a bar
        // code.
        for (const char* key : {"HJ", "DX", "DYRQ", "Bar"}) w.toolbarClicked(S(key));
        QCOMPARE(w.model().elements(NoticeKind::BarCode).size(), 1);
        QCOMPARE(w.model().elements(NoticeKind::Total)[0].tag, S("C"));

        // Paper: a non-number and 0 are refused; 210 x 297 sets the page.
        w.toolbarClicked(S("ZhiZhang"));
        ui::control<QLineEdit>(&w, S("Text3_0"))->setText(S("abc"));
        ui::control<PaperPalette>(&w, S("PicZhiZhang"))->okClicked();
        QVERIFY(rec.last().contains(S("纸张尺寸")));
        // A refused size leaves the page as it was, although the edit box still holds the bad
        // text.
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->paperWidth(), 100.0);
        ui::control<QLineEdit>(&w, S("Text3_0"))->setText(S("210"));
        ui::control<QLineEdit>(&w, S("Text3_1"))->setText(S("297"));
        ui::control<PaperPalette>(&w, S("PicZhiZhang"))->okClicked();
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->paperWidth(), 210.0);
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->paperHeight(), 297.0);
        // Confirming the paper palette has already written this file, before any save of the
        // layout. The type's own paper file is checked after saveLayout().
        QCOMPARE(fileText(S("ZhiZhang.INI")), S("210,297\r\n"));

        // Earlier steps left the format prompt and the paper refusal in the recorder. They are
        // dropped so that the check after the save sees its messages alone, and a successful save
        // gives none.
        rec.clear();
        QVERIFY(w.saveLayout());
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QCOMPARE(fileText(S("设计通知.INI")), S("210,297\r\n"));
        const QString saved = fileText(S("设计通知Print.INI"));
        // A record carries the name, the kind number, then left and top with one decimal, and ends
        // with font, size and tag. startsWith() also fixes that the header field is written first.
        QVERIFY(saved.startsWith(S("合同编号,1,-1,12.5,30.0,0,0,宋体,9,YYYY\r\n")));
        QVERIFY(saved.contains(S(",4,-1,")) && saved.contains(S("\"请准时缴费, 谢谢\"")));
        QVERIFY(saved.contains(S("本月应收_01 租金,5,-1,")));
        QVERIFY(saved.contains(S("条码,9,-1,")));
        // One record for each thing placed above: header, office, fee item, detail field, line and
        // free text make 6, and the four toolbar keys bring it to 10.
        QCOMPARE(notices::noticefile::parseRecords(saved).size(), 10);

        // Opened again (after another type): the page is the same.
        const QString before = notices::noticefile::writeRecords(w.model().records());
        open(w, S("商铺租金通知单"));
        // Shows that opening another type really emptied the page. Without this, elements left
        // over in the model could pass for a successful reload.
        QVERIFY(w.model().elements(NoticeKind::Detail).isEmpty());
        open(w, S("设计通知"));
        QCOMPARE(notices::noticefile::writeRecords(w.model().records()), before);
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text3_0"))->text(), S("210"));
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->paperHeight(), 297.0);

        // Screenshots of the demo notice on the usual screen sizes.
        notices::noticefile::writePaper(AppSettings::dataFolder(), S("商铺租金通知单"), {S("210"), S("148")});
        notices::noticefile::writeElements(AppSettings::dataFolder(), S("商铺租金通知单"), demoNoticeLayout());
        open(w, S("商铺租金通知单"));
        QCOMPARE(w.model().elements(NoticeKind::FeeItem).size(), 3);
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            // Lets the resize and the layout it triggers take effect before the window is grabbed.
            // The pictures go to the temporary folder for viewing and are not compared with
            // anything.
            QCoreApplication::processEvents();
            w.grab().save(QDir::temp().filePath(QStringLiteral("notice_designer_%1x%2.png").arg(size.width()).arg(size.height())));
        }
        w.resize(1024, 700);
        w.toolbarClicked(S("Fields"));
        w.toolbarClicked(S("ZhiZhang"));
        QVERIFY(ui::control<FieldPalette>(&w, S("PicDanju"))->isVisible() && ui::control<PaperPalette>(&w, S("PicZhiZhang"))->isVisible());
        QCoreApplication::processEvents();
        w.grab().save(QDir::temp().filePath(QStringLiteral("notice_designer_palettes.png")));
    }

    // A double click on a type in the dropped-down list opens it and nothing more: the
    // list is gone after the first click, and the rest of the double click must not
    // press the command beneath it ("文字输入" lies under the list's first rows).
    void doubleClickOnAListedTypeOpensItAlone()
    {
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        w.resize(1024, 700);
        w.show();
        // The clicks below are sent to the native window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui::control<LayoutTypeChoice>(&w, S("typeChoice"))->listButtonClicked();
        QVERIFY(ui::control<QListWidget>(&w, S("List8"))->isVisible());
        QCoreApplication::processEvents();

        QWidget* textTool = ui::control<QToolBar>(&w, S("Toolbar1"))->widgetForAction(ui::control<QToolBar>(&w, S("Toolbar1"))->findChild<QAction*>(S("Caption")));
        QVERIFY(textTool);
        // The centre of the tool button is taken in window coordinates and then mapped to the
        // list's viewport, since itemAt() expects viewport coordinates. Both widgets are thus
        // asked about the same point.
        const QPoint at = textTool->mapTo(&w, textTool->rect().center());
        QListWidgetItem* under = ui::control<QListWidget>(&w, S("List8"))->itemAt(ui::control<QListWidget>(&w, S("List8"))->viewport()->mapFrom(&w, at));
        // The test means something only while the list covers the tool. If the layout changes so
        // that they no longer overlap, it stops here instead of passing without having tried
        // anything.
        QVERIFY2(under, "the list lies over the text tool");
        const QString type = under->text();
        // Sent to the window and not to the list, so that Qt looks up the widget under the pointer
        // for each event. Once the first click has hidden the list, the rest of the double click
        // is aimed at the tool beneath, which is the case to be guarded.
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();

        QCOMPARE(ui::control<QLineEdit>(&w, S("Text1"))->text(), type);
        QVERIFY(!ui::control<QListWidget>(&w, S("List8"))->isVisible());
        QVERIFY(w.model().elements(NoticeKind::FreeText).isEmpty());
        QVERIFY(!ui::control<QLineEdit>(&w, S("Text2"))->isVisible());
        // Later clicks on the tool are the user's own.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(w.model().elements(NoticeKind::FreeText).size(), 1);
        QVERIFY(rec.messages.isEmpty());
    }

    // The name becomes part of file names such as "新名通知Print.INI", so a name with a path separator
    // has to be refused. The refusal must give a message and must come before the type is
    // registered, or the database would list a type without files.
    void saveRefusesNamesThatCannotNameFiles()
    {
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S("a/b"));
        QVERIFY(!w.saveLayout());
        QVERIFY(!rec.last().isEmpty());
        QVERIFY(!notices::noticetypes::byName(Db::shared(), S("a/b")));
        // A new name is registered as a type by code and listed.
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S("新名通知"));
        // No type has been opened in this window, so the paper size is entered by hand before the
        // save.
        ui::control<QLineEdit>(&w, S("Text3_0"))->setText(S("100"));
        ui::control<QLineEdit>(&w, S("Text3_1"))->setText(S("80"));
        QVERIFY(w.saveLayout());
        const std::optional<notices::noticetypes::Type> t = notices::noticetypes::byName(Db::shared(), S("新名通知"));
        QVERIFY(t && !t->byDisplayName);
        // Exactly one match: the new type is listed without reopening the window, and it is not
        // listed twice.
        QCOMPARE(ui::control<QListWidget>(&w, S("List8"))->findItems(S("新名通知"), Qt::MatchExactly).size(), 1);
        // Nothing was placed on the page, so there are no records to read back.
        QCOMPARE(fileText(S("新名通知Print.INI")), QString());
    }

    // The text palette remembers the type whose text it loaded. Saving goes to that type even when
    // the name box has been changed meanwhile, and then opens it again, which brings back both its
    // name and the edited elements.
    void layoutTextEditorSavesToTheTypeItWasLoadedFrom()
    {
        MessageRecorder rec;
        // Replaces the layout saved by the first test, so the text to expect is known exactly.
        notices::noticefile::writeElementText(AppSettings::dataFolder(), S("设计通知"), S("打印日期,6,-1,10.0,10.0,0,0,宋体,9,T\r\n"));
        frm收款通知单格式设置 w;
        open(w, S("设计通知"));
        w.toolbarClicked(S("Change"));
        // The editor separates lines with "\n" while the file uses "\r\n". Saving has to turn them
        // back and to end the last line too, which is left open in the text set below.
        QCOMPARE(ui::control<QPlainTextEdit>(&w, S("Text4"))->toPlainText(), S("打印日期,6,-1,10.0,10.0,0,0,宋体,9,T\n"));
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S("别的名字"));
        ui::control<QPlainTextEdit>(&w, S("Text4"))->setPlainText(S("打印日期,6,-1,10.0,10.0,0,0,宋体,9,T\n合计金额,7,-1,80.0,20.0,0,0,宋体,9,C"));
        ui::control<LayoutTextPalette>(&w, S("PicTxt"))->buttonClicked(0);
        QCOMPARE(fileText(S("设计通知Print.INI")), S("打印日期,6,-1,10.0,10.0,0,0,宋体,9,T\r\n合计金额,7,-1,80.0,20.0,0,0,宋体,9,C\r\n"));
        QVERIFY(!QFileInfo::exists(AppSettings::dataFile(S("别的名字Print.INI"))));
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text1"))->text(), S("设计通知"));
        QCOMPARE(w.model().elements(NoticeKind::Total).size(), 1);
    }

    void layoutTextSavedReopensItsTypeWithTheTypesNaming()
    {
        MessageRecorder rec;
        notices::noticetypes::add(Db::shared(), S("显示名文本通知"), true);
        frm收款通知单格式设置 w; // lists the new type
        open(w, S("显示名文本通知"));
        w.toolbarClicked(S("Change"));
        open(w, S("设计通知")); // a type by code opened meanwhile
        QVERIFY(!w.typeByDisplayName());
        // The palette still belongs to the type by display name, although a type by code is now
        // open. Saving must switch the name, the naming mode and the link list back together,
        // otherwise links would be offered in the wrong form.
        ui::control<QPlainTextEdit>(&w, S("Text4"))->setPlainText(S("打印日期,6,-1,10.0,10.0,0,0,宋体,9,T\n"));
        ui::control<LayoutTextPalette>(&w, S("PicTxt"))->buttonClicked(0);
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text1"))->text(), S("显示名文本通知"));
        QVERIFY(w.typeByDisplayName());
        QVERIFY(ui::control<QListWidget>(&w, S("List7"))->findItems(S("00 无"), Qt::MatchExactly).isEmpty());
        QCOMPARE(w.model().elements(NoticeKind::PrintDate).size(), 1);
    }

    void typeByDisplayNameLinksDisplayNames()
    {
        frm收款通知单格式设置 w;
        open(w, S("显示名通知"));
        QVERIFY(w.typeByDisplayName());
        QCOMPARE(ui::control<QListWidget>(&w, S("List3"))->count(), 4);
        QVERIFY(ui::control<QListWidget>(&w, S("List7"))->findItems(S("00 无"), Qt::MatchExactly).isEmpty());
        QCOMPARE(ui::control<QListWidget>(&w, S("List7"))->findItems(S("租金"), Qt::MatchExactly).size(), 1);
        choose(ui::control<QListWidget>(&w, S("List3")), S("本月应收"));
        ui::control<FieldPalette>(&w, S("PicXM"))->chooseClicked();
        ui::control<ElementEditor>(&w, S("elementEditor"))->linkClicked();
        choose(ui::control<QListWidget>(&w, S("List7")), S("租金"));
        ui::control<ItemLinkPalette>(&w, S("PicDyXm"))->okClicked();
        QCOMPARE(w.model().elements(NoticeKind::FeeItem)[0].text, S("本月应收_租金"));
        // Nothing chosen: no fee item.
        ui::control<ElementEditor>(&w, S("elementEditor"))->linkClicked();
        // clearSelection() leaves the current row as it is, so the palette has to go by the
        // selection and not by the current item. Without a "00 无" row, an empty selection is how a
        // link is removed in such a type.
        ui::control<QListWidget>(&w, S("List7"))->clearSelection();
        ui::control<ItemLinkPalette>(&w, S("PicDyXm"))->okClicked();
        QCOMPARE(w.model().elements(NoticeKind::FeeItem)[0].text, S("本月应收"));
    }

    // Calls the canvas handlers with page coordinates, so hits do not depend on the window size or
    // the scale. The steps build on each other: what is selected or current after one press
    // decides what the next one finds.
    void mouseSelectsLinesAndElements()
    {
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        open(w, S("显示名通知"));
        ui::control<LinePalette>(&w, S("PicLine"))->buttonClicked(0);
        NoticeLine* l = w.model().findLine(1);
        *l = NoticeLine{1, 10, 40, 90, 40, QString()};
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease({}, Qt::LeftButton); // no page press yet: nothing happens
        // The line runs level at 40 from 10 to 90. A press 0.9 away still takes it and one 1.1
        // away does not, so the reach lies between these two distances.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(50, 40.9), Qt::LeftButton, {});
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(QPointF(50, 40.9), Qt::LeftButton);
        QVERIFY(w.model().lineHandlesShown());
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(50, 41.1), Qt::LeftButton, {});
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(QPointF(50, 41.1), Qt::LeftButton);
        QVERIFY(!w.model().lineHandlesShown());

        // An element: plain press drags, Shift press selects, right press opens its menu.
        choose(ui::control<QListWidget>(&w, S("List1")), S("客户名称"));
        ui::control<FieldPalette>(&w, S("PicDanju"))->chooseClicked();
        choose(ui::control<QListWidget>(&w, S("List2")), S("办公地点"));
        ui::control<FieldPalette>(&w, S("PicGLC"))->chooseClicked();
        // The pointer goes into the model's own element and is used while none is added or
        // removed; the deletion comes after its last use.
        NoticeElement* office = w.model().find(NoticeKind::Office, 1);
        // Moved away from the centre, where the header field lies as well, so that a press finds
        // one element without doubt.
        office->left = 10;
        office->top = 60;
        const QPointF inside = w.model().box({NoticeKind::Office, 1}).center();
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(inside, Qt::LeftButton, {});
        QVERIFY(ui::control<LayoutCanvas>(&w, S("PicBOX"))->dragging());
        // The element moves by the distance of the pointer and does not jump to it: 10 and 60
        // become 10.3 and 60.2. Even so small a move counts, without a threshold or a grid.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageMove(inside + QPointF(0.3, 0.2));
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(inside + QPointF(0.3, 0.2), Qt::LeftButton);
        QVERIFY(qAbs(office->left - 10.3) < 1e-9 && qAbs(office->top - 60.2) < 1e-9);
        const QPointF moved = inside + QPointF(0.3, 0.2);
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(moved, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(!ui::control<LayoutCanvas>(&w, S("PicBOX"))->dragging());
        QVERIFY(w.model().isSelected({NoticeKind::Office, 1}));
        // The office field is in the multi-selection and the header field below is not, and they
        // get different menus.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(moved, Qt::RightButton, {});
        QCOMPARE(ui::control<ElementEditor>(&w, S("elementEditor"))->lastMenuName(), S("格式"));
        const QPointF header = w.model().box({NoticeKind::Header, 1}).center();
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(header, Qt::RightButton, {});
        QCOMPARE(ui::control<ElementEditor>(&w, S("elementEditor"))->lastMenuName(), S("右键"));
        QVERIFY(ui::control<QAction>(&w, S("设置类型"))->isEnabled());
        QVERIFY(!ui::control<QAction>(&w, S("设置对应项目"))->isEnabled());
        // Deleting the selected office field takes it out of the multi-selection.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(moved, Qt::RightButton, {});
        ui::control<ElementEditor>(&w, S("elementEditor"))->removeClicked();
        QVERIFY(w.model().selected().isEmpty());
        QVERIFY(!w.model().focusShown());
    }

    void newElementLiesInFrontOfThoseBefore_data()
    {
        // How each element is placed: a toolbar key, or "Header" / "Detail" from their palettes.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("kind"); // the second element's kind
        QTest::newRow("print date over a total") << S("HJ") << S("DYRQ") << int(NoticeKind::PrintDate);
        QTest::newRow("header field over a detail field") << S("Detail") << S("Header") << int(NoticeKind::Header);
        QTest::newRow("free text over capitals") << S("DX") << S("Caption") << int(NoticeKind::FreeText);
    }
    void newElementLiesInFrontOfThoseBefore()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, kind);
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        open(w, S("设计通知"));
        // Places an element by its own route: header and detail fields through their palettes,
        // everything else through the toolbar key of the same name.
        auto place = [&](const QString& how) {
            if (how == S("Header")) {
                choose(ui::control<QListWidget>(&w, S("List1")), S("合同编号"));
                ui::control<FieldPalette>(&w, S("PicDanju"))->chooseClicked();
            } else if (how == S("Detail")) {
                choose(ui::control<QListWidget>(&w, S("List9")), S("明细项目名称"));
                ui::control<FieldPalette>(&w, S("picmxQD"))->chooseClicked();
            } else {
                w.toolbarClicked(how);
            }
        };
        place(first);
        place(second);
        const NoticeElementRef newest = w.model().current();
        QCOMPARE(int(newest.kind), kind);
        // Both lie centred on the page; a press there takes the one in front.
        const QPointF centre(ui::control<NoticePage>(&w, S("picPrint"))->paperWidth() / 2, ui::control<NoticePage>(&w, S("picPrint"))->paperHeight() / 2);
        QVERIFY(w.model().box({NoticeKind(kind), newest.number}).contains(centre));
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(centre, Qt::LeftButton, {});
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(centre, Qt::LeftButton);
        QVERIFY(w.model().current() == newest);
        // The last entry of the stacking order is the one in front, which agrees with what the
        // press found.
        QVERIFY(w.model().stackingOrder().last() == newest);
    }

    void formatPaletteKeepsItsChoiceAndOpensOnTheElementsCode()
    {
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        w.resize(1024, 700);
        w.show();
        open(w, S("设计通知"));
        choose(ui::control<QListWidget>(&w, S("List1")), S("合同编号"));
        ui::control<FieldPalette>(&w, S("PicDanju"))->chooseClicked();
        choose(ui::control<QListWidget>(&w, S("List5")), S("YYYY\t年份"));
        ui::control<FormatPalette>(&w, S("PicType"))->okClicked();
        // The next header field finds the code chosen last still selected.
        choose(ui::control<QListWidget>(&w, S("List1")), S("客户名称"));
        ui::control<FieldPalette>(&w, S("PicDanju"))->chooseClicked();
        QVERIFY(ui::control<FormatPalette>(&w, S("PicType"))->isVisible());
        QVERIFY(ui::control<QListWidget>(&w, S("List5"))->currentItem());
        QCOMPARE(ui::control<QListWidget>(&w, S("List5"))->currentItem()->text(), S("YYYY\t年份"));
        ui::control<FormatPalette>(&w, S("PicType"))->okClicked();
        QCOMPARE(w.model().find(NoticeKind::Header, 2)->tag, S("YYYY"));

        // The element menu selects the element's own code, or nothing for a tag that is none.
        NoticeElement* e = w.model().find(NoticeKind::Header, 2);
        e->left = 10;
        e->top = 20;
        // The last tag is not a code of the list, so the expected text is empty: no row may stay
        // current from the element before. std::pair deduces plain character pointers here, which
        // gives the three entries one common type.
        for (const auto& [tag, selected] : {std::pair{"T", "T\t字符"}, std::pair{"XZ", "XZ\t房屋性质"}, std::pair{"文字1", ""}}) {
            e->tag = S(tag);
            ui::control<ElementEditor>(&w, S("elementEditor"))->typeClicked();
            QCOMPARE(ui::control<QListWidget>(&w, S("List5"))->currentItem() ? ui::control<QListWidget>(&w, S("List5"))->currentItem()->text() : QString(), S(selected));
        }
        // Beside the element: its top-left corner at the element's top-right corner.
        const QRectF b = w.model().box({NoticeKind::Header, 2});
        // Turns the box corner from page units into pixels and adds the position of the page
        // widget. One pixel of difference is allowed for rounding.
        const QPointF at = QPointF(ui::control<NoticePage>(&w, S("picPrint"))->pos()) + b.topRight() * ui::control<NoticePage>(&w, S("picPrint"))->pixelsPerMm();
        QVERIFY2((QPointF(ui::control<FormatPalette>(&w, S("PicType"))->pos()) - at).manhattanLength() <= 1, qPrintable(QStringLiteral("%1,%2").arg(ui::control<FormatPalette>(&w, S("PicType"))->x()).arg(ui::control<FormatPalette>(&w, S("PicType"))->y())));
        // Confirming with nothing selected leaves the tag.
        ui::control<FormatPalette>(&w, S("PicType"))->okClicked();
        QCOMPARE(e->tag, S("文字1"));
    }

    void pageClickClearsTheMarksByButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << true;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false;
    }
    // Marks a total by a Shift press and then clicks at 5, 5, where no element lies. Left and
    // right clear the selection and the focus marks together, the middle button clears neither,
    // and the current element stays the total in each case.
    void pageClickClearsTheMarksByButton()
    {
        QFETCH(int, button);
        QFETCH(bool, cleared);
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        open(w, S("设计通知"));
        w.toolbarClicked(S("HJ"));
        const NoticeElementRef total = w.model().current();
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(w.model().box(total).center(), Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(w.model().isSelected(total) && w.model().focusShown());
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(5, 5), Qt::MouseButton(button), {});
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(QPointF(5, 5), Qt::MouseButton(button));
        QCOMPARE(w.model().focusShown(), !cleared);
        QCOMPARE(w.model().selected().isEmpty(), cleared);
        QVERIFY(w.model().current() == total);
    }

    // A bar code never joins the multi-selection: Shift is ignored and the press starts a drag.
    // The total selected beforehand must neither move along nor lose its mark.
    void barCodeDragsAloneWhateverTheKeys()
    {
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        open(w, S("设计通知"));
        w.toolbarClicked(S("HJ"));
        const NoticeElementRef total = w.model().current();
        const QPointF totalAt = w.model().box(total).center();
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(totalAt, Qt::LeftButton, Qt::ShiftModifier);
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageMove(totalAt + QPointF(3, 3)); // a Shift press arms no drag
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(totalAt + QPointF(3, 3), Qt::LeftButton);
        QCOMPARE(w.model().box(total).center(), totalAt);
        QVERIFY(w.model().isSelected(total));

        w.toolbarClicked(S("Bar"));
        const NoticeElementRef bar = w.model().current();
        NoticeElement* e = w.model().find(bar);
        e->left = 10;
        e->top = 10;
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(12, 12), Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(ui::control<LayoutCanvas>(&w, S("PicBOX"))->dragging());
        QVERIFY(!w.model().isSelected(bar));
        // From 12, 12 to 14.5, 13 is a step of 2.5 and 1, which takes the bar code from 10, 10 to
        // 12.5, 11.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageMove(QPointF(14.5, 13));
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(QPointF(14.5, 13), Qt::LeftButton);
        QCOMPARE(e->left, 12.5);
        QCOMPARE(e->top, 11.0);
        QCOMPARE(w.model().box(total).center(), totalAt); // the multi-selection stays
        // A right press arms a drag too and opens the element menu with nothing of a field's.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(13, 12), Qt::RightButton, {});
        QVERIFY(ui::control<LayoutCanvas>(&w, S("PicBOX"))->dragging());
        QCOMPARE(ui::control<ElementEditor>(&w, S("elementEditor"))->lastMenuName(), S("右键"));
        QVERIFY(!ui::control<QAction>(&w, S("编辑文字"))->isEnabled() && !ui::control<QAction>(&w, S("设置类型"))->isEnabled() && !ui::control<QAction>(&w, S("设置对应项目"))->isEnabled());
        QVERIFY(ui::control<QAction>(&w, S("设置字体"))->isEnabled() && ui::control<QAction>(&w, S("删除"))->isEnabled());
    }

    // A bar code's right press arms a drag whose release the menu takes; a press on the
    // empty page afterwards must not carry the bar code along with the mouse.
    void aPressOnTheEmptyPageDragsNothing()
    {
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        ui::control<ElementEditor>(&w, S("elementEditor"))->showMenus = false;
        open(w, S("设计通知"));
        w.toolbarClicked(S("Bar"));
        NoticeElement* bar = w.model().find(w.model().current());
        bar->left = 10;
        bar->top = 10;
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(12, 12), Qt::RightButton, {});
        QCOMPARE(ui::control<ElementEditor>(&w, S("elementEditor"))->lastMenuName(), S("右键"));
        // No release is sent after the right press, so the drag it armed is still pending when
        // this press comes.
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pagePress(QPointF(80, 80), Qt::LeftButton, {});
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageMove(QPointF(85, 84));
        ui::control<LayoutCanvas>(&w, S("PicBOX"))->pageRelease(QPointF(85, 84), Qt::LeftButton);
        QCOMPARE(bar->left, 10.0);
        QCOMPARE(bar->top, 10.0);
    }

    void onlyTheFloatingPalettesMove_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("header fields") << S("PicDanju") << int(Qt::LeftButton) << true;
        QTest::newRow("format, right button") << S("PicType") << int(Qt::RightButton) << true;
        QTest::newRow("detail-line fields") << S("picmxQD") << int(Qt::LeftButton) << false;
        QTest::newRow("layout text") << S("PicTxt") << int(Qt::LeftButton) << false;
    }
    void onlyTheFloatingPalettesMove()
    {
        QFETCH(QString, palette);
        QFETCH(int, button);
        QFETCH(bool, moves);
        MessageRecorder rec;
        frm收款通知单格式设置 w;
        w.resize(1024, 700);
        w.show();
        // The palettes are of different classes, so they are looked up by their common base.
        auto* p = w.findChild<OverlayPanel*>(palette);
        QVERIFY(p);
        p->openAt(QPoint(20, 20));
        QCoreApplication::processEvents();
        // Read after the events have run, so that the comparison starts from where the panel
        // really came to rest.
        const QPoint before = p->pos();
        const Qt::MouseButton b = Qt::MouseButton(button);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), p->mapToGlobal(QPointF(5, 5)), b, b, {});
        QCoreApplication::sendEvent(p, &press);
        // A move event carries no button of its own; the one held down is in the button state. The
        // pointer goes from 5, 5 to 35, 25, so a palette that moves is expected 30 to the right
        // and 20 down.
        QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), p->mapToGlobal(QPointF(35, 25)), Qt::NoButton, b, {});
        QCoreApplication::sendEvent(p, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(35, 25), p->mapToGlobal(QPointF(35, 25)), b, Qt::NoButton, {});
        QCoreApplication::sendEvent(p, &release);
        QCOMPARE(p->pos(), moves ? before + QPoint(30, 20) : before);
    }

    // Relies on 设计通知 having the paper of 210 x 297 that the first test saved, which is what makes
    // the page higher than the work area at this window size.
    void pageFitsTheWorkArea()
    {
        frm收款通知单格式设置 w;
        w.resize(1024, 700);
        w.show();
        open(w, S("设计通知"));
        QCoreApplication::processEvents();
        // A page higher than the work area: the vertical bar shows from the top.
        QVERIFY(ui::control<QScrollBar>(&w, S("VScroll1"))->isVisible());
        QCOMPARE(ui::control<QScrollBar>(&w, S("VScroll1"))->value(), 0);
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->y(), 0);
        ui::control<QScrollBar>(&w, S("VScroll1"))->setValue(10);
        // The bar counts in millimetres and not in pixels. At 4 pixels per millimetre, a value of
        // 10 would put the page at -40.
        QCOMPARE(ui::control<NoticePage>(&w, S("picPrint"))->y(), -qRound(10 * ui::control<NoticePage>(&w, S("picPrint"))->pixelsPerMm()));
    }
};

// Runs the tests under a QApplication, which widgets need. As the class with Q_OBJECT is declared
// in a source file, its generated code is included at the end.
QTEST_MAIN(TestNoticeDesigner)
#include "tst_noticedesigner.moc"
