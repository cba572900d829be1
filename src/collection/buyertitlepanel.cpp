#include "collection/buyertitlepanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"

namespace collection {

BuyerTitlePanel::BuyerTitlePanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture8"), QStringLiteral("专票抬头库"), QStringLiteral("Image6"))
{
    titleLabel()->setObjectName(QStringLiteral("Label8_0"));
    auto* keyRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("抬头关键字"), body());
    label->setObjectName(QStringLiteral("Label8_1"));
    keyRow->addWidget(label);
    Text11 = namedLineEdit(body(), QStringLiteral("Text11"));
    Text11->setMinimumWidth(260);
    keyRow->addWidget(Text11, 1);
    bodyLayout()->addLayout(keyRow);
    List2 = new QListWidget(body());
    List2->setObjectName(QStringLiteral("List2"));
    List2->setMinimumSize(360, 240);
    bodyLayout()->addWidget(List2, 1);
    auto* buttons = new QHBoxLayout;
    listAllButton = namedButton(body(), QStringLiteral("抬头库"), QStringLiteral("Command30"));
    okButton = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command28"));
    Command29 = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command29"));
    buttons->addWidget(listAllButton);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(Command29);
    bodyLayout()->addLayout(buttons);

    connect(Text11, &QLineEdit::returnPressed, this, [this] { Text11_Search(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(okButton, &QPushButton::clicked, this, [this] { Command28_Click(); });
    connect(Command29, &QPushButton::clicked, this, [this] { close(); });
    connect(listAllButton, &QPushButton::clicked, this, [this] { Command30_Click(); });
}

void BuyerTitlePanel::setBuyerFields(QLineEdit* name, QLineEdit* taxNo, QLineEdit* address, QLineEdit* account)
{
    m_fields[0] = name;
    m_fields[1] = taxNo;
    m_fields[2] = address;
    m_fields[3] = account;
}

void BuyerTitlePanel::fill(const QList<BuyerTitle>& titles)
{
    List2->clear();
    for (const BuyerTitle& t : titles) {
        auto* item = new QListWidgetItem(t.name, List2);
        item->setData(Qt::UserRole, t.id);
    }
    if (List2->count() > 0) {
        List2->setCurrentRow(0);
        List2_Click();
    }
}

bool BuyerTitlePanel::listAll()
{
    QList<BuyerTitle> titles;
    if (!runGuarded([&] { titles = buyerTitles(Db::shared()); })) return false;
    if (titles.isEmpty()) {
        Messages::tell(QStringLiteral("专票抬头库为空，抬头库资料在开票后保存！"));
        close();
        return false;
    }
    Text11->clear();
    fill(titles);
    return true;
}

bool BuyerTitlePanel::Command17_Click()
{
    if (!listAll()) return false;
    openCentred();
    raise();
    return true;
}

bool BuyerTitlePanel::Command30_Click()
{
    return listAll();
}

void BuyerTitlePanel::Text11_Search()
{
    std::optional<QList<BuyerTitle>> found;
    if (!runGuarded([&] { found = searchBuyerTitles(Db::shared(), Text11->text()); })) return;
    if (!found) return;
    const QString keyword = Text11->text();
    fill(*found);
    if (List2->count() == 0) Text11->setText(keyword);
}

void BuyerTitlePanel::List2_Click()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item) return;
    Text11->setText(item->text());
}

void BuyerTitlePanel::Command28_Click()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item) return;
    std::optional<BuyerTitle> t;
    if (!runGuarded([&] { t = buyerTitle(Db::shared(), item->data(Qt::UserRole).toLongLong()); })) return;
    if (!t) {
        Messages::tell(QStringLiteral("该抬头已不在抬头库中，请重新选择。"));
        return;
    }
    const QString values[4] = {t->name, t->taxNo, t->address, t->account};
    for (int i = 0; i < 4; ++i)
        if (m_fields[i] && !values[i].isNull()) m_fields[i]->setText(values[i]);
    close();
}

} // namespace collection
