/*
 * Makes a contract document by copying a template file and filling the copy with one contract's
 * fields, then opens it in the machine's word processor. The caller hands over the fields through
 * setContract, which also proposes an output path; the two path boxes can then be typed into or
 * set by the browse buttons. Command1_Click reads the boxes afresh, refuses unsuitable paths
 * before it touches a file, and only then copies, fills and opens. The template path outlives the
 * dialog only when the user saves it with its own button.
 */
#include "ending/frm合同打印.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "ending/contractdocument.h"
#include "common/text.h"

namespace {

// Both file dialogs use this filter. It needs to agree with the formats that formatOf accepts and
// with the note shown under the boxes.
const char* kFilter = "Word 文件 (*.docx);;OpenDocument 文本 (*.odt)";

// Restores the pointer however the press ends.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frm合同打印::frm合同打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm合同打印"));
    setWindowTitle(S("合同打印"));
    Text1[0] = namedLineEdit(this, S("Text1(0)"));
    Text1[1] = namedLineEdit(this, S("Text1(1)"));
    browseTemplateButton = namedButton(this, QString(), S("Command2"));
    browseTemplateButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseTemplateButton->setToolTip(S("搜索合同模版文件"));
    keepTemplateButton = namedButton(this, QString(), S("Command3"));
    keepTemplateButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    keepTemplateButton->setToolTip(S("保存合同模板文件的路径及文件名"));
    browseOutputButton = namedButton(this, QString(), S("Command4"));
    browseOutputButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseOutputButton->setToolTip(S("搜索合同文件"));
    makeButton = namedButton(this, S("确定"), S("Command1"));
    closeButton = namedButton(this, S("退出"), S("Command5"));
    formatNote = new QLabel(S("注意:合同模板须为.docx或.odt格式的文档，生成的合同文件由本机默认的文字处理程序打开，可在其中核对、打印和保存。"),
                        this);
    formatNote->setObjectName(S("Label2"));
    formatNote->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(S("合同模板文件"), this), 0, 0);
    grid->addWidget(Text1[0], 0, 1);
    grid->addWidget(browseTemplateButton, 0, 2);
    grid->addWidget(keepTemplateButton, 0, 3);
    grid->addWidget(new QLabel(S("合同文件"), this), 1, 0);
    grid->addWidget(Text1[1], 1, 1);
    grid->addWidget(browseOutputButton, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(makeButton);
    buttons->addWidget(closeButton);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(formatNote);
    outer->addLayout(buttons);
    resize(620, 180);

    connect(makeButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(browseTemplateButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(keepTemplateButton, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(browseOutputButton, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // Closing is the one button wired to end the dialog. Making a document leaves it open, so the
    // user can correct a path and try again.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // The stored path must be in the box before setContract runs, because the proposed output is
    // worked out from it.
    Text1[0]->setText(ending::contractdoc::readTemplateSetting());
    fitAndCentreWindow(this);
}

void frm合同打印::setContract(const contracts::ContractPrintFields& fields)
{
    m_data = fields;
    Text1[1]->setText(QDir::toNativeSeparators(ending::contractdoc::proposedOutput(fields.tenant, Text1[0]->text())));
}

void frm合同打印::Command2_Click()
{
    const QString chosen = QFileDialog::getOpenFileName(this, S("合同模板文件"), Text1[0]->text(), S(kFilter));
    // A cancelled dialog returns an empty string, and the box then keeps its path.
    if (!chosen.isEmpty()) Text1[0]->setText(QDir::toNativeSeparators(chosen));
}

void frm合同打印::Command4_Click()
{
    const QString chosen =
        QFileDialog::getSaveFileName(this, S("合同文件"), Text1[1]->text(), S(kFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty()) Text1[1]->setText(QDir::toNativeSeparators(chosen));
}

// Stores the path that the constructor reads the next time the dialog is created. Success is
// silent.
void frm合同打印::Command3_Click()
{
    QString error;
    if (!ending::contractdoc::writeTemplateSetting(Text1[0]->text(), &error))
        Messages::info(S("合同模板文件的路径未能保存：") + error, Messages::appTitle(), MsgIcon::Critical);
}

void frm合同打印::Command1_Click()
{
    // This must be a named variable: it lives until the method returns, so every early return
    // below gives the pointer back.
    BusyPointer busy;
    // The boxes show the platform's separators while the file calls get Qt's forward slashes.
    // Messages quote the box, so users see the path as they typed it.
    const QString templatePath = QDir::fromNativeSeparators(Text1[0]->text().trimmed());
    const QString output = QDir::fromNativeSeparators(Text1[1]->text().trimmed());
    if (templatePath.isEmpty()) {
        Messages::info(S("请输入合同模板文件的路径及文件名"));
        return;
    }
    if (output.isEmpty()) {
        Messages::info(S("请输入合同文件路径及文件名"));
        return;
    }
    // A path that exists but is a folder is refused here too.
    if (!QFileInfo(templatePath).isFile()) {
        Messages::info(S("未找到") + Text1[0]->text() + S("无法打印合同，请确定合同模板文件的位置。"), Messages::appTitle(),
                       MsgIcon::Critical);
        return;
    }
    ending::contractdoc::Format format;
    QString refusal;
    if (!ending::contractdoc::formatOf(templatePath, &format, &refusal)) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::Critical);
        return;
    }
    // The output starts as a plain copy of the template, so its extension has to name the same
    // format. Case is ignored: "A.DOCX" goes with "b.docx", while "b.odt" is refused.
    const QString suffix = QFileInfo(templatePath).suffix().toLower();
    if (QFileInfo(output).suffix().toLower() != suffix) {
        Messages::info(S("合同文件的扩展名须与合同模板文件相同（.%1），请重新输入。").arg(suffix), Messages::appTitle(), MsgIcon::Critical);
        return;
    }
    // This has to come before the overwrite step, which deletes the output first and would delete
    // the template if both were one file.
    if (QFileInfo(output).absoluteFilePath() == QFileInfo(templatePath).absoluteFilePath()) {
        Messages::info(S("合同文件不能是合同模板文件本身，请另选合同文件。"), Messages::appTitle(), MsgIcon::Critical);
        return;
    }
    // On Yes the old file is removed first, because QFile::copy never overwrites. On No nothing is
    // copied, and the existing file itself goes on to be filled and opened below.
    if (QFileInfo::exists(output)) {
        if (Messages::show(Text1[1]->text() + S("已经存在，是否要新建这个文件？"), Messages::programName(), MsgIcon::Warning,
                           MsgButtons::YesNo) == MsgAnswer::Yes) {
            if (!QFile::remove(output)) {
                Messages::info(S("无法删除") + Text1[1]->text() + S("（可能正被其他程序打开）。"), Messages::appTitle(), MsgIcon::Critical);
                return;
            }
            if (!QFile::copy(templatePath, output)) {
                Messages::info(S("无法复制合同模板文件到") + Text1[1]->text() + S("。"), Messages::appTitle(), MsgIcon::Critical);
                return;
            }
        }
    } else if (!QFile::copy(templatePath, output)) {
        Messages::info(S("无法复制合同模板文件到") + Text1[1]->text() + S("。"), Messages::appTitle(), MsgIcon::Critical);
        return;
    }
    // The copy keeps the template's read-only flag; the user saves the document.
    QFile::setPermissions(output, QFile::permissions(output) | QFileDevice::WriteOwner);
    QString error;
    // Filling works on the output in place, so the template keeps its blanks for the next
    // contract. On failure the document is not opened, but the output file stays on disk.
    if (!ending::contractdoc::fillDocument(output, ending::contractdoc::fieldsOf(m_data), &error)) {
        Messages::info(error, Messages::appTitle(), MsgIcon::Critical);
        return;
    }
    // documentOpener returns the function that does the opening, and the second pair of brackets
    // calls it with the path. If it fails, the finished document is kept, and the message tells
    // the user where it is.
    if (!ending::contractdoc::documentOpener()(output))
        Messages::info(S("合同文件已生成，但未能用本机的文字处理程序打开：") + Text1[1]->text(), Messages::appTitle(), MsgIcon::Critical);
}
