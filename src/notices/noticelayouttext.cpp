/*
 * Loads a notice type's element file into a plain text box and writes the edited text back to that
 * same type. open() fills the box and remembers the type in m_type, and Command8_Click() later
 * saves to it, so a save only makes sense after an open() that returned true. Line ends are plain
 * line feeds in the box and CR LF in the file. m_strict decides whether lines that are not whole
 * records block the save or are only reported after it.
 */
#include "notices/noticelayouttext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/controls.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/text.h"
#include "notices/layoutfile.h"

NoticeLayoutText::NoticeLayoutText(QWidget* screen, bool strict) : QFrame(screen), m_strict(strict)
{
    setObjectName(S("PicTxt"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* txt = new QVBoxLayout(this);
    textBox = new QPlainTextEdit(this);
    textBox->setObjectName(S("Text4"));
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt->addWidget(textBox, 1);
    auto* txtBar = new QHBoxLayout;
    txtBar->addStretch();
    actionButtons[0] = namedButton(this, S("保存"), S("Command8_0"));
    actionButtons[1] = namedButton(this, S("退出"), S("Command8_1"));
    txtBar->addWidget(actionButtons[0]);
    txtBar->addWidget(actionButtons[1]);
    txt->addLayout(txtBar);
    for (int i = 0; i < 2; ++i) connect(actionButtons[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    hide();
}

bool NoticeLayoutText::open(const QString& type)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A refused type name never reaches the file read; it ends in the same message as a type
    // without a file. In both cases m_type and the box keep what an earlier open() put there.
    const std::optional<QString> text =
        notices::noticefile::typeNameRefusal(type).isEmpty() ? notices::noticefile::readElementText(AppSettings::dataFolder(), type) : std::nullopt;
    QApplication::restoreOverrideCursor();
    if (!text) {
        Messages::info(S("未找到") + type + S("Print.INI,请设置这个格式") + QLatin1Char('\n') + S("你无法修改格式文件"), Messages::appTitle(),
                       MsgIcon::None);
        return false;
    }
    // Every line followed by a line end; a file without lines leaves the box empty.
    QStringList lines = QString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    // The split leaves an empty last entry after a closing line end: "a\r\nb\r\n" gives a, b and
    // "", and the box then shows "a\nb\n". An empty file gives one empty entry, so no lines
    // remain.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    textBox->setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    m_type = type;
    show();
    raise();
    return true;
}

void NoticeLayoutText::Command8_Click(int index)
{
    if (index == 1) {
        hide();
        return;
    }
    if (index != 0) return;
    QString text = textBox->toPlainText();
    if (text.isEmpty()) return;
    // Only one closing line end is taken off, as the write below adds one again. Blank lines the
    // user left at the end therefore survive the save.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (m_strict) {
        const QStringList problems = notices::noticefile::recordLineProblems(text);
        if (!problems.isEmpty()) {
            Messages::info(S("格式未保存，以下行不是完整的格式记录：") + QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
            return;
        }
    }
    // Written to the type the text was loaded from, whatever the screen has chosen since.
    QString error;
    if (!notices::noticefile::writeElementText(AppSettings::dataFolder(), m_type, text + QStringLiteral("\r\n"), &error)) {
        Messages::info(error);
        return;
    }
    // The owner hears of the write before any warning is shown. In strict mode the check below
    // finds nothing new, since the same text has already passed it.
    if (written) written(m_type);
    const QStringList problems = notices::noticefile::recordLineProblems(text);
    if (!problems.isEmpty())
        Messages::info(S("格式已保存，以下行不是完整的格式记录，读入时会错位：") + QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
}
