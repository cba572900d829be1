#include <QtTest/QtTest>

#include "common/printsurface.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

struct FontSeen {
    QString name;
    double size;
    bool bold, italic, underline, strikeOut;
};

} // namespace

class TestPrintSurface : public QObject {
    Q_OBJECT

private slots:
    // Every text is drawn and measured in the font its properties name when it is
    // printed, however they change between texts; a blank name or a size of 0 or less
    // keeps the one before, and setFont clears the styles.
    void textsKeepTheFontTheyWerePrintedIn()
    {
        RecordingSurface s;
        s.setScaleMode(UnitMillimeters);
        s.setFont(S("宋体"), 10);
        s.PrintInline(S("甲"));
        s.setFontBold(true);
        s.PrintInline(S("乙"));
        const double narrow = s.TextWidth(S("丙丙"));
        s.setFontSize(20);
        const double wide = s.TextWidth(S("丙丙"));
        s.PrintInline(S("丙"));
        s.setFontName(S("黑体"));
        s.setFontItalic(true);
        s.setFontUnderline(true);
        s.setFontStrikethru(true);
        s.PrintInline(S("丁"));
        s.setFontName(S("  "));
        s.setFontSize(0);
        s.PrintInline(S("戊"));
        s.setFont(S("宋体"), 10);
        s.PrintInline(S("己"));
        s.setFontBold(false);
        s.setFontBold(true);
        s.PrintInline(S("庚"));
        s.EndDoc();

        const QList<FontSeen> expected = {{S("宋体"), 10, false, false, false, false}, {S("宋体"), 10, true, false, false, false},
                                          {S("宋体"), 20, true, false, false, false},  {S("黑体"), 20, true, true, true, true},
                                          {S("黑体"), 20, true, true, true, true},     {S("宋体"), 10, false, false, false, false},
                                          {S("宋体"), 10, true, false, false, false}};
        const QList<PrintOp> texts = s.texts();
        QCOMPARE(texts.size(), expected.size());
        for (int i = 0; i < texts.size(); ++i) {
            const PrintOp& t = texts.at(i);
            const FontSeen& e = expected.at(i);
            const QString at = QStringLiteral("text %1").arg(i + 1);
            QVERIFY2(t.fontName == e.name, qPrintable(at));
            QVERIFY2(t.fontSize == e.size, qPrintable(at));
            QVERIFY2(t.bold == e.bold && t.italic == e.italic && t.underline == e.underline && t.strikeOut == e.strikeOut,
                     qPrintable(at));
        }
        // Measured in the font in force: twice the size, about twice the width.
        QVERIFY2(qAbs(wide / narrow - 2.0) < 0.1, qPrintable(QString::number(wide / narrow)));
        QVERIFY(texts.at(2).width > texts.at(1).width * 1.8);
    }
};

QTEST_MAIN(TestPrintSurface)
#include "tst_printsurface.moc"
