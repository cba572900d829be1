#include "collection/frm票据打印.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "common/controls.h"
#include "common/messages.h"

frm票据打印::frm票据打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm票据打印"));
    setWindowTitle(QStringLiteral("票据打印"));
    resize(560, 360);
    // The receipt face, kept in the middle of the form.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(480, 240);
    Picture1->setStyleSheet(QStringLiteral("#Picture1 { background: white; border: 1px solid #808080; }"));
    auto* face = new QVBoxLayout(Picture1);
    auto* title = new QLabel(QStringLiteral("票  据"), Picture1);
    title->setObjectName(QStringLiteral("Label1_0"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);
    Label1_1 = new QLabel(Picture1);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    Label1_1->setWordWrap(true);
    face->addWidget(title);
    face->addWidget(Label1_1, 1);

    Text1 = namedLineEdit(this, QStringLiteral("Text1"));
    Text1->setGeometry(10, 10, 300, 24);
    auto* print = namedButton(this, QStringLiteral("打印发票"), QStringLiteral("Command1"));
    auto* close = namedButton(this, QStringLiteral("关 闭"), QStringLiteral("Command2"));
    print->setGeometry(330, 10, 90, 26);
    close->setGeometry(430, 10, 90, 26);
    connect(Text1, &QLineEdit::textChanged, Label1_1, &QLabel::setText);
    connect(print, &QPushButton::clicked, this, [] { Messages::info(QStringLiteral("未设置")); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frm票据打印::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int top = 44;
    Picture1->move(qMax(0, (width() - Picture1->width()) / 2), qMax(top, top + (height() - top - Picture1->height()) / 2));
}
