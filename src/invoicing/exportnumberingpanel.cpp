#include "invoicing/exportnumberingpanel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "invoicing/invoiceitems.h"

using namespace invoicing;

ExportNumberingPanel::ExportNumberingPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture4"), QStringLiteral("接口文件编号设置"), QStringLiteral("Image4"))
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("编号字"), body()), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("起始编号"), body()), 1, 0);
    for (int i = 0; i < 2; ++i) {
        numbering[i] = namedLineEdit(body(), QStringLiteral("Text5_%1").arg(i));
        numbering[i]->installEventFilter(this);
        grid->addWidget(numbering[i], i, 1);
        connect(numbering[i], &QLineEdit::textChanged, this, [this] { updateExplanation(); });
    }
    numbering[0]->setMaxLength(3);
    numbering[1]->setMaxLength(8);
    grid->addWidget(new QLabel(QStringLiteral("（数字，最多3位，第一位不能为0）"), body()), 0, 2);
    bodyLayout()->addLayout(grid);
    example = new QLabel(body());
    example->setObjectName(QStringLiteral("Label1_11"));
    bodyLayout()->addWidget(example);
    confirmButton = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command10"));
    bodyLayout()->addWidget(confirmButton, 0, Qt::AlignRight);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmNumberingClicked(); });
}

void ExportNumberingPanel::showNumbering()
{
    获取编号();
    updateExplanation();
    openCentred();
    raise();
}

void ExportNumberingPanel::获取编号()
{
    ExportNumbering n;
    runGuarded([&] { n = readNumbering(Db::shared(), officeCode ? officeCode() : QString()); });
    numbering[0]->setText(n.prefix);
    numbering[1]->setText(n.start);
}

void ExportNumberingPanel::updateExplanation()
{
    example->setText(numberingExplanation(numbering[0]->text(), numbering[1]->text()));
}

void ExportNumberingPanel::confirmNumberingClicked()
{
    QString refusal;
    if (!runGuarded([&] { refusal = saveNumbering(Db::shared(), officeCode ? officeCode() : QString(), numbering[0]->text(), numbering[1]->text()); }))
        return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    close();
}

bool ExportNumberingPanel::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == numbering[0] || watched == numbering[1]) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QString t = k->text();
        auto* box = static_cast<QLineEdit*>(watched);
        if (!t.isEmpty() && t.at(0) != QLatin1Char('\b') && k->key() != Qt::Key_Backspace && !enter) {
            const QChar ch = t.at(0);
            if (!ch.isDigit() || ch.unicode() > 127) return true;
            if (ch == QLatin1Char('0') && box->cursorPosition() == 0) return true;
        }
    }
    return OverlayPanel::eventFilter(watched, e);
}
