/*
 * Lets the user find a stored buyer title and hand it to the receipt. The full list and the
 * keyword search both end in fill(), which selects the first title, and the selected title's name
 * is written back into the keyword box. List entries hold only a name and an ID, so confirming
 * reads the row again before `titleTaken` gets it. A database failure ends the action and leaves
 * the panel as it was.
 */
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
    m_keyword = namedLineEdit(body(), QStringLiteral("Text11"));
    m_keyword->setMinimumWidth(260);
    keyRow->addWidget(m_keyword, 1);
    bodyLayout()->addLayout(keyRow);
    m_titles = new QListWidget(body());
    m_titles->setObjectName(QStringLiteral("List2"));
    m_titles->setMinimumSize(360, 240);
    bodyLayout()->addWidget(m_titles, 1);
    auto* buttons = new QHBoxLayout;
    m_listAllButton = namedButton(body(), QStringLiteral("抬头库"), QStringLiteral("Command30"));
    m_okButton = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command28"));
    m_closeButton = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command29"));
    buttons->addWidget(m_listAllButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_closeButton);
    bodyLayout()->addLayout(buttons);

    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { searchClicked(); });
    // The keyword box follows the current line, however it changes (a click, the keys).
    connect(m_titles, &QListWidget::currentItemChanged, this, [this] { titleChosen(); });
    // A click on the line that is already current changes no current item, so it needs its own
    // signal to put the title back over an edited keyword.
    connect(m_titles, &QListWidget::itemClicked, this, [this] { titleChosen(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(m_listAllButton, &QPushButton::clicked, this, [this] { listAllClicked(); });
}

void BuyerTitlePanel::fill(const QList<BuyerTitle>& titles)
{
    m_titles->clear();
    for (const BuyerTitle& t : titles) {
        auto* item = new QListWidgetItem(t.name, m_titles);
        // Names can repeat between entries, so the ID is what okClicked() looks the title up by.
        item->setData(Qt::UserRole, t.id);
    }
    if (m_titles->count() > 0) {
        m_titles->setCurrentRow(0);
        titleChosen();
    }
}

bool BuyerTitlePanel::listAll()
{
    QList<BuyerTitle> titles;
    if (!runGuarded([&] { titles = buyerTitles(Db::shared()); })) return false;
    if (titles.isEmpty()) {
        Messages::tell(QStringLiteral("专票抬头库为空，抬头库资料在开票后保存！"));
        // The list button can find the library empty while the panel is open, so the panel is
        // closed here too.
        close();
        return false;
    }
    m_keyword->clear();
    fill(titles);
    return true;
}

bool BuyerTitlePanel::openLibrary()
{
    // Loading comes before showing, so an empty library or a failed read never opens the panel.
    if (!listAll()) return false;
    openCentred();
    raise();
    return true;
}

bool BuyerTitlePanel::listAllClicked()
{
    return listAll();
}

void BuyerTitlePanel::searchClicked()
{
    std::optional<QList<BuyerTitle>> found;
    if (!runGuarded([&] { found = searchBuyerTitles(Db::shared(), m_keyword->text()); })) return;
    // No result means a blank keyword or no matching name, and the old list stays. An empty result
    // is different: it goes on to fill() and empties the list.
    if (!found) return;
    // Filling can overwrite the keyword box through titleChosen(), so the typed text is kept and
    // put back when no title is listed.
    const QString keyword = m_keyword->text();
    fill(*found);
    if (m_titles->count() == 0) m_keyword->setText(keyword);
}

void BuyerTitlePanel::titleChosen()
{
    QListWidgetItem* item = m_titles->currentItem();
    // There is no current item while the list is empty, and the keyword is then left alone.
    if (!item) return;
    m_keyword->setText(item->text());
}

void BuyerTitlePanel::okClicked()
{
    QListWidgetItem* item = m_titles->currentItem();
    if (!item) return;
    std::optional<BuyerTitle> t;
    // The row may have changed or gone since the list was filled. A missing row is reported and
    // the panel stays open for another choice.
    if (!runGuarded([&] { t = buyerTitle(Db::shared(), item->data(Qt::UserRole).toLongLong()); })) return;
    if (!t) {
        Messages::tell(QStringLiteral("该抬头已不在抬头库中，请重新选择。"));
        return;
    }
    // The receiver gets a reference to a local value and must copy what it wants to keep.
    if (titleTaken) titleTaken(*t);
    close();
}

} // namespace collection
