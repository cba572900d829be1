/*
 * Checks which keys a number box takes and how an error number is shown. FilterDecimalKey and
 * FilterIntegerKey judge one character code and give it back, or 0 after a message;
 * NumberKeyFilter applies such rules to a real QLineEdit, so its tests send key and input method
 * events instead of codes. The last tests cover the text ShowErrorNumber builds. A MessageRecorder
 * in each test collects the messages, and an empty list is as much a result as a text.
 */
#include <QLineEdit>
#include <QtTest>

#include "common/db.h"
#include "common/inputfilters.h"
#include "common/messages.h"

class TestInputFilters : public QObject {
    Q_OBJECT
private slots:
    void decimalKeys_data()
    {
        QTest::addColumn<QString>("box");
        // The code is that of a character, not a Qt key. Control characters such as 8 and 13 come
        // through the same path as letters.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        const QString onlyNumbers = QStringLiteral("只能输入数字和小数点");
        QTest::newRow("digit") << "" << int('7') << true << "";
        QTest::newRow("backspace") << "1" << 8 << true << "";
        QTest::newRow("enter") << "1" << 13 << true << "";
        // The minus is accepted at any place, as the filter judges one character and not the
        // number as a whole. A box may therefore hold "12-", and code reading it must cope with
        // that.
        QTest::newRow("minus after digits") << "12" << int('-') << true << "";
        QTest::newRow("point in empty box") << "" << int('.') << true << "";
        QTest::newRow("point after digits") << "125" << int('.') << true << "";
        // The only rule that depends on what the box already holds: the same point is accepted for
        // "125" and refused for "12.5".
        QTest::newRow("second point") << "12.5" << int('.') << false << QStringLiteral("小数点已经存在");
        QTest::newRow("letter") << "" << int('a') << false << onlyNumbers;
        QTest::newRow("blank") << "" << 32 << false << onlyNumbers;
        QTest::newRow("escape") << "" << 27 << false << onlyNumbers;
        QTest::newRow("paste") << "" << 22 << false << onlyNumbers;
        QTest::newRow("copy") << "1" << 3 << false << onlyNumbers;
        QTest::newRow("chinese") << "" << 0x4E00 << false << onlyNumbers;
    }
    void decimalKeys()
    {
        QFETCH(QString, box);
        QFETCH(int, code);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        MessageRecorder rec;
        QLineEdit edit(box);
        // The result 0 means that the key is swallowed. For "12.5" and a point the call gives 0,
        // for "125" it gives the point's own code.
        QCOMPARE(FilterDecimalKey(code, &edit), accepted ? code : 0);
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(rec.messages.first().icon, MsgIcon::None);
            QCOMPARE(rec.messages.first().title, Messages::appTitle());
        }
        // The function only reads the box; putting the accepted character in is left to the box
        // itself.
        QCOMPARE(edit.text(), box);
    }

    void integerKeys_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit") << int('0') << true;
        QTest::newRow("minus") << int('-') << true;
        QTest::newRow("backspace") << 8 << true;
        QTest::newRow("point") << int('.') << false;
        QTest::newRow("letter") << int('x') << false;
        QTest::newRow("escape") << 27 << false;
    }
    void integerKeys()
    {
        QFETCH(int, code);
        QFETCH(bool, accepted);
        MessageRecorder rec;
        // No box is passed, since no rule for whole numbers depends on the text already there.
        QCOMPARE(FilterIntegerKey(code), accepted ? code : 0);
        QCOMPARE(rec.texts(), accepted ? QStringList() : QStringList{QStringLiteral("只能输入数字")});
    }

    void pointRefusedEvenWhenTheOldPointIsSelected()
    {
        MessageRecorder rec;
        QLineEdit edit(QStringLiteral("12.5"));
        // Selects just the point, at index 2. Typing a point would replace it and leave a single
        // one, but the check looks at the whole text, selection included, and still refuses.
        edit.setSelection(2, 1);
        NumberKeyFilter::install(&edit, NumberKeyFilter::Decimal);
        QTest::keyClick(&edit, Qt::Key_Period, Qt::NoModifier);
        QCOMPARE(edit.text(), QStringLiteral("12.5"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("小数点已经存在")});
    }

    void installedFilterKeepsOnlyAllowedTyping()
    {
        MessageRecorder rec;
        QLineEdit edit;
        NumberKeyFilter::install(&edit, NumberKeyFilter::Decimal);
        // "a" is refused with the first message and the second point with the other one; the
        // remaining keys give "12.34-".
        QTest::keyClicks(&edit, QStringLiteral("1a2.3.4-"));
        QCOMPARE(edit.text(), QStringLiteral("12.34-"));
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("只能输入数字和小数点"), QStringLiteral("小数点已经存在")}));
        rec.clear();
        // Editing keys that type nothing pass without a message.
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Home);
        // The cursor stands at the start after Home, so this removes the "1". The Backspace that
        // follows has nothing before it to remove.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("2.34-"));
        QVERIFY(rec.texts().isEmpty());
        // An input method's commit is typing too.
        QInputMethodEvent im;
        // A full-width five is a digit to Unicode, yet it is refused. A test by QChar::isDigit()
        // would let it in, so only the plain digits may count.
        im.setCommitString(QStringLiteral("５"));
        QApplication::sendEvent(&edit, &im);
        QCOMPARE(edit.text(), QStringLiteral("2.34-"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("只能输入数字和小数点")});
    }

    // A control shortcut types nothing: it reaches the box without a message.
    void shortcutsPassWithoutAMessage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        // The selection proves that the shortcut reached the box: Ctrl+A has to leave the whole
        // text selected. The undo row selects nothing and checks only that no message appears.
        QTest::addColumn<QString>("selected");
        QTest::newRow("select all, decimal") << int(NumberKeyFilter::Decimal) << int(Qt::Key_A) << "12.5";
        QTest::newRow("select all, whole number") << int(NumberKeyFilter::Integer) << int(Qt::Key_A) << "12.5";
        QTest::newRow("undo, decimal") << int(NumberKeyFilter::Decimal) << int(Qt::Key_Z) << "";
    }
    void shortcutsPassWithoutAMessage()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QString, selected);
        MessageRecorder rec;
        QLineEdit edit(QStringLiteral("12.5"));
        // The kind travels through the test table as an int and is turned back into the enum here.
        NumberKeyFilter::install(&edit, NumberKeyFilter::Kind(kind));
        QTest::keyClick(&edit, Qt::Key(key), Qt::ControlModifier);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('|'))));
        QCOMPARE(edit.selectedText(), selected);
    }

    void pasteKeyRefusedUnlessLetThrough()
    {
        MessageRecorder rec;
        QLineEdit strict;
        NumberKeyFilter::install(&strict, NumberKeyFilter::Integer);
        // Without the third argument of install() the paste key is refused like a wrong character.
        // The clipboard is not set here, so the test looks at messages and not at the box's text.
        QTest::keyClick(&strict, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("只能输入数字")});
        rec.clear();
        QLineEdit lenient;
        NumberKeyFilter::install(&lenient, NumberKeyFilter::Integer, true);
        QTest::keyClick(&lenient, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(rec.texts().isEmpty());
    }

    void errorNumberMessage_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("text");
        QTest::newRow("load") << 91 << "Form_Load"
                              << "91 Form_Load";
        QTest::newRow("database") << -2147217900 << "Command1_Click"
                                  << "-2147217900 Command1_Click";
        // The space after the number stays even when the procedure is empty.
        QTest::newRow("nothing") << 0 << ""
                                 << "0 ";
    }
    void errorNumberMessage()
    {
        QFETCH(int, number);
        QFETCH(QString, procedure);
        QFETCH(QString, text);
        MessageRecorder rec;
        // The third argument, a screen's caption, does not appear in the text, and the title is
        // the application's own.
        ShowErrorNumber(number, procedure, QStringLiteral("收费项目设置"));
        QCOMPARE(rec.texts(), QStringList{text});
        QCOMPARE(rec.messages.first().title, Messages::appTitle());
        QCOMPARE(rec.messages.first().buttons, MsgButtons::Ok);
    }

    // A database failure of a known kind says so in a plain sentence before the
    // number and the procedure; one of no known kind gives them alone.
    void errorNumberOfADatabaseFailure()
    {
        MessageRecorder rec;
        const DbError lost = DbError::connectionLostInSave(QStringLiteral("57"), QStringLiteral("server closed the connection"), false);
        // Checked first because an empty lead would let the comparison below pass without any
        // plain sentence.
        QVERIFY(!lost.plainLead().isEmpty());
        ShowErrorNumber(lost, QStringLiteral("Form_Load"));
        // A refusal has the number 0 and no lead, and its own wording does not appear in this
        // message.
        ShowErrorNumber(DbError::refusal(QStringLiteral("不能保存")), QStringLiteral("Combo1_Click"));
        QCOMPARE(rec.texts(), (QStringList{lost.plainLead() + QStringLiteral("57 Form_Load"), QStringLiteral("0 Combo1_Click")}));
    }
};

// QTEST_MAIN also creates the application object, without which no QLineEdit can be made.
QTEST_MAIN(TestInputFilters)
#include "tst_inputfilters.moc"
