/*
 * Puts a caption, a text box and a save button on the given window and carries the goods code
 * version between the box and the workstation's stored value. The constructor does not read that
 * value; showSaved does.
 */
#include "invoicing/goodscodeversion.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/messages.h"
#include "invoicing/invoicefiles.h"

GoodsCodeVersion::GoodsCodeVersion(QWidget* window) : QObject(window)
{
    caption = namedLabel(window, QStringLiteral("商品编码版本号"), QStringLiteral("Label1_10"));
    box = namedLineEdit(window, QStringLiteral("Text2"));
    box->setMaximumWidth(90);
    saveButton = namedButton(window, QStringLiteral("保存"), QStringLiteral("Command8"));
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
}

void GoodsCodeVersion::placeIn(QBoxLayout* row)
{
    row->addWidget(caption);
    row->addWidget(box);
    row->addWidget(saveButton);
}

void GoodsCodeVersion::showSaved()
{
    box->setText(invoicing::readGoodsCodeVersion());
}

QString GoodsCodeVersion::version() const
{
    return box->text();
}

void GoodsCodeVersion::saveClicked()
{
    // The writer hands its failure back as text, and an empty text means the version was stored.
    // Success is silent.
    const QString failed = invoicing::writeGoodsCodeVersion(box->text());
    if (!failed.isEmpty()) Messages::info(failed);
}
