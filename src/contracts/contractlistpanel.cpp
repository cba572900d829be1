/*
 * Shows one office's contracts as a flat tree and steps a search through them. Choosing an office
 * or a state only emits officeChosen; the rows are read when list() is called, from the office,
 * the checked state and the building ids loaded in the constructor. A row stores "H" plus its
 * contract number, and a click or a search hit emits that key as contractChosen. The search
 * controls come from buildSearch, which has to run before searchClicked.
 */
#include "contracts/contractlistpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

namespace contracts {

ContractListPanel::ContractListPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(QStringLiteral("Picture5"));
    setFixedWidth(300);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(namedLabel(this, QStringLiteral("商场")));
    m_office = namedComboBox(this, QStringLiteral("Combo1"));
    top->addWidget(m_office, 1);
    l->addLayout(top);
    m_contracts = new QTreeWidget(this);
    m_contracts->setObjectName(QStringLiteral("TreeView1"));
    m_contracts->setHeaderHidden(true);
    m_contracts->setRootIsDecorated(false);
    l->addWidget(m_contracts, 1);
    auto* frame2 = new QGroupBox(QStringLiteral("合同状态"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(frame2);
    g->setContentsMargins(6, 2, 6, 2);
    const char* captions[] = {"履行中", "已中止", "未提交", "审批中", "待签定", "待生效", "审批未通过", "全部"};
    // The index is the filter number list() passes on, so the captions must keep this order. The
    // buttons fill two rows of four: 5 (待生效) goes to row 5 / 4 = 1, column 5 % 4 = 1.
    for (int i = 0; i < 8; ++i) {
        m_stateFilter[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame2);
        m_stateFilter[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        g->addWidget(m_stateFilter[i], i / 4, i % 4);
        connect(m_stateFilter[i], &QRadioButton::clicked, this, [this] { emit officeChosen(); });
    }
    l->addWidget(frame2);
    // activated, like the buttons' clicked, reports the user's choices only, so the setChecked and
    // setCurrentIndex calls below emit no officeChosen while the panel is being built.
    connect(m_office, &QComboBox::activated, this, [this](int) { emit officeChosen(); });
    connect(m_contracts, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it, int) { emit contractChosen(it->data(0, Qt::UserRole).toString()); });
    m_stateFilter[0]->setChecked(true);

    // The offices the user serves and the buildings of the operator's range.
    runGuarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            m_office->addItem(o.text(), o.code);
        // A combo box makes the first item added to it current; the reset keeps hasOffice() false
        // until an office is chosen.
        m_office->setCurrentIndex(-1);
        m_buildings = property::buildingrange::buildingIds(db, Session::current().CurrentUserNo);
    });
}

void ContractListPanel::buildSearch(QWidget* bar, QHBoxLayout* row)
{
    row->addWidget(namedLabel(bar, QStringLiteral("定位")));
    m_searchBy = namedComboBox(bar, QStringLiteral("Combo6"));
    m_searchBy->addItems({QStringLiteral("按客户名称"), QStringLiteral("按单元名称")});
    m_searchBy->setCurrentIndex(-1);
    m_searchBy->setMinimumWidth(110);
    row->addWidget(m_searchBy);
    row->addWidget(namedLabel(bar, QStringLiteral("值")));
    m_searchText = namedLineEdit(bar, QStringLiteral("Text13"));
    m_searchText->setFixedWidth(150);
    row->addWidget(m_searchText);
    m_search = namedButton(bar, QStringLiteral("查询"), QStringLiteral("Command4"));
    row->addWidget(m_search);

    connect(m_search, &QPushButton::clicked, this, [this] { searchClicked(); });
    connect(m_searchBy, &QComboBox::activated, this, [this](int) {
        if (!m_searchText->text().isEmpty()) {
            m_searchText->setFocus();
            m_searchText->selectAll();
        }
    });
}

QString ContractListPanel::officeCode() const
{
    return m_office->currentIndex() < 0 ? QString() : m_office->currentData().toString();
}

bool ContractListPanel::hasOffice() const
{
    return m_office->currentIndex() >= 0;
}

bool ContractListPanel::list()
{
    int filter = 0;
    for (int i = 0; i < 8; ++i)
        if (m_stateFilter[i]->isChecked()) filter = i;
    m_contracts->setUpdatesEnabled(false);
    // Repainting is off while the rows are rebuilt and goes on again outside the guarded block, so
    // a failed listing does not leave the tree frozen.
    const bool listed = runGuarded([&] {
        // The query comes before clear(): when it throws, the old rows remain. The contracts::
        // prefix is needed because the member list() hides the free function.
        const QList<ListEntry> entries = contracts::list(Db::shared(), officeCode(), m_buildings, filter);
        m_contracts->clear();
        for (const ListEntry& e : entries) {
            auto* it = new QTreeWidgetItem(m_contracts, {e.text()});
            it->setData(0, Qt::UserRole, QStringLiteral("H") + e.number);
            it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            if (e.terminated) it->setForeground(0, QColor(255, 0, 0));
        }
    });
    m_contracts->setUpdatesEnabled(true);
    return listed;
}

void ContractListPanel::addSaved(const QString& number, const QString& tenantName)
{
    // The row is built without a query but with the same key form as in list(), so clicks and
    // markTerminated treat it like a listed one.
    auto* it = new QTreeWidgetItem({number + QLatin1Char(' ') + tenantName});
    it->setData(0, Qt::UserRole, QStringLiteral("H") + number);
    it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    m_contracts->addTopLevelItem(it);
    m_contracts->setCurrentItem(it);
}

void ContractListPanel::markTerminated(const QString& number)
{
    for (int i = 0; i < m_contracts->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_contracts->topLevelItem(i);
        // The key is compared because the text also holds the tenant. The suffix test keeps 已终止
        // from being added twice.
        if (it->data(0, Qt::UserRole).toString() == QStringLiteral("H") + number && !it->text(0).endsWith(QStringLiteral(" 已终止"))) {
            it->setText(0, it->text(0) + QStringLiteral(" 已终止"));
            it->setForeground(0, QColor(255, 0, 0));
        }
    }
}

void ContractListPanel::searchClicked()
{
    if (m_searchText->text().isEmpty()) return;
    runGuarded([&] {
        QString key;
        // Index 0 searches by tenant name. Any other, also no choice (-1), takes the text as a
        // unit number and looks up a contract linked to it, whose number then becomes the key
        // sought in the row texts.
        if (m_searchBy->currentIndex() == 0) {
            key = m_searchText->text().trimmed();
        } else {
            key = contractWithUnit(Db::shared(), officeCode(), m_searchText->text());
            if (key.isEmpty()) return;
        }
        const int n = m_contracts->topLevelItemCount();
        // Each press colours all matches first, so with an unchanged key the previous hit gets the
        // common match colour back before the new hit is marked.
        for (int i = 0; i < n; ++i)
            if (m_contracts->topLevelItem(i)->text(0).contains(key)) m_contracts->topLevelItem(i)->setBackground(0, QColor(255, 229, 153));
        auto mark = [&](QTreeWidgetItem* it, bool on) {
            QFont f = it->font(0);
            f.setBold(on);
            it->setFont(0, f);
            if (on) {
                it->setBackground(0, QColor(217, 233, 253));
                m_contracts->setCurrentItem(it);
                m_contracts->scrollToItem(it);
            } else {
                it->setSelected(false);
                it->setForeground(0, QColor(0, 0, 0));
            }
        };
        // found and m_searchPos count from 1, with 0 for none; read as an index from 0, the same
        // value is the row after the hit. With matches in rows 2 and 5 the first press stores 3,
        // the second starts at row 3 and stores 6, the third starts at 6, finds nothing and ends
        // the search.
        int found = 0;
        for (int i = (m_searchNext ? m_searchPos : 0); i < n && !found; ++i)
            if (m_contracts->topLevelItem(i)->text(0).contains(key)) found = i + 1;
        if (!m_searchNext) {
            if (!found) {
                Messages::info(QStringLiteral("未能定位到您所查询的客户信息！"), Messages::programName());
                return;
            }
            mark(m_contracts->topLevelItem(found - 1), true);
            m_search->setText(QStringLiteral("下一个"));
            m_searchNext = true;
            m_searchPos = found;
        } else {
            // The tree may have become shorter since the last press, so the stored position is
            // checked against n before use.
            QTreeWidgetItem* old = m_searchPos >= 1 && m_searchPos <= n ? m_contracts->topLevelItem(m_searchPos - 1) : nullptr;
            if (!found) {
                for (int i = 0; i < n; ++i)
                    if (m_contracts->topLevelItem(i)->text(0).contains(key))
                        m_contracts->topLevelItem(i)->setBackground(0, QColor(255, 255, 255));
                if (old) mark(old, false);
                m_searchPos = 0;
                m_search->setText(QStringLiteral("查询"));
                m_searchNext = false;
                Messages::info(QStringLiteral("查询结束！"), Messages::programName());
                return;
            }
            if (old) mark(old, false);
            mark(m_contracts->topLevelItem(found - 1), true);
            m_searchPos = found;
        }
        // Making a row current emits no itemClicked, so the hit is announced here.
        emit contractChosen(m_contracts->topLevelItem(found - 1)->data(0, Qt::UserRole).toString());
    }, [](const DbError& e) { Messages::info(e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(), Messages::programName()); });
}

void ContractListPanel::lockWhileOpen(OverlayPanel* panel, const QList<QWidget*>& others)
{
    panel->setLocked(others + QList<QWidget*>{m_contracts, this});
}

} // namespace contracts
