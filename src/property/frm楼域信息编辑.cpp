#include "property/frm楼域信息编辑.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/statusbar.h"
#include "property/buildings.h"
#include "property/propertyids.h"
#include "property/propertyui.h"

namespace {
const QString kTitle = QStringLiteral("系统提示");
QString orEmpty(const QString& s)
{
    return s;
}
} // namespace

frm楼域信息编辑::frm楼域信息编辑(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm楼域信息编辑"));
    setWindowTitle(QStringLiteral("楼域信息编辑"));
    resize(760, 520);
    auto* g = new QGridLayout;
    m_list = namedComboBox(this, QStringLiteral("Combo1"));
    g->addWidget(new QLabel(QStringLiteral("商场楼宇"), this), 0, 0);
    g->addWidget(m_list, 0, 1, 1, 7);
    for (int i = 0; i < 6; ++i) {
        auto* box = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        m_text << box;
    }
    m_text[0]->setReadOnly(true);
    m_text[4]->hide();
    m_text[5]->hide(); // the floor is kept, never shown
    NumberKeyFilter::install(m_text[1], NumberKeyFilter::Decimal, true);
    g->addWidget(new QLabel(QStringLiteral("楼宇编号"), this), 1, 0);
    g->addWidget(m_text[0], 1, 1, 1, 3);
    const char* names[] = {"txtDZ1", "txtZ1", "txtDZ2", "txtZ2", "txtDZ3", "txtZ3", "txtDZ4", "txtZ4"};
    for (int i = 0; i < 8; ++i) {
        auto* cn = namedLineEdit(this, QString::fromLatin1(names[i]));
        auto* en = namedLineEdit(this, QString::fromLatin1(names[i]) + QStringLiteral("_ENG"));
        m_cn << cn;
        m_en << en;
        const int pair = i / 2;
        const bool word = i % 2;
        const QString label = word ? QStringLiteral("字%1").arg(pair + 1) : QStringLiteral("地址%1").arg(pair + 1);
        g->addWidget(new QLabel(label, this), 2 + pair, word ? 2 : 0);
        g->addWidget(cn, 2 + pair, word ? 3 : 1);
        g->addWidget(new QLabel(word ? label + QStringLiteral("(英文)") : label + QStringLiteral("(英文)"), this), 2 + pair, word ? 6 : 4);
        g->addWidget(en, 2 + pair, word ? 7 : 5);
    }
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("Text1_4"));
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(m_text[1]);
    areaRow->addWidget(new QLabel(QStringLiteral("M²"), this));
    g->addWidget(new QLabel(QStringLiteral("建筑面积"), this), 6, 0);
    g->addLayout(areaRow, 6, 1);
    auto* dateButton = namedButton(this, QStringLiteral("…"), QStringLiteral("Command13"));
    dateButton->setFixedWidth(28);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(m_text[2]);
    startRow->addWidget(dateButton);
    g->addWidget(new QLabel(QStringLiteral("开始日期"), this), 6, 2);
    g->addLayout(startRow, 6, 3);
    g->addWidget(new QLabel(QStringLiteral("终止日期"), this), 6, 4);
    g->addWidget(m_text[3], 6, 5);
    g->addWidget(new QLabel(QStringLiteral("备    注"), this), 7, 0, Qt::AlignTop);
    g->addWidget(m_remark, 7, 1, 1, 7);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    m_add = namedButton(this, QStringLiteral("新增楼宇"), QStringLiteral("Command3"));
    m_save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command1"));
    m_delete = namedButton(this, QStringLiteral("删除楼宇"), QStringLiteral("Command4"));
    auto* close = namedButton(this, QStringLiteral("关闭(&C)"), QStringLiteral("Command2"));
    for (QPushButton* b : {m_add, m_save, m_delete}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    for (QPushButton* b : {m_add, m_save, m_delete, close}) b->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(g, 1);
    outer->addLayout(buttons);
    outer->addWidget(makeOperatorStatusBar(this));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthView1"));
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->hide();
    connect(dateButton, &QPushButton::clicked, this, [this] {
        if (m_calendar->isVisible()) {
            m_calendar->hide();
            return;
        }
        m_calendar->setSelectedDate(QDate::currentDate());
        m_calendar->move(m_text[2]->mapToGlobal(QPoint(0, m_text[2]->height())));
        m_calendar->show();
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        m_text[2]->setText(propertyDateText(d));
        m_calendar->hide();
    });
    connect(m_list, &QComboBox::activated, this, [this](int i) { chooseEntry(i); });
    connect(m_add, &QPushButton::clicked, this, [this] { toggleAddMode(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    m_delete->setEnabled(false);

    // Tab order, which Enter follows from the number, Chinese address, area, date and remark boxes.
    QList<QWidget*> order{m_text[0]};
    for (QLineEdit* b : m_cn) order << b;
    for (QLineEdit* b : m_en) order << b;
    order << m_text[1] << m_text[2] << m_text[3] << m_remark << m_save;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    const QList<QWidget*> textGroup{m_text[0], m_text[1], m_text[2], m_text[3], m_remark};
    QList<QWidget*> enterBoxes = textGroup;
    for (QLineEdit* b : m_cn) enterBoxes << b;
    enterMovesFocus(enterBoxes, true);
    selectAllOnFocus(textGroup);
}

void frm楼域信息编辑::setBuildingList(const QString& ids)
{
    m_range = propertyids::parse(ids);
}

void frm楼域信息编辑::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_loaded) loadList();
}

void frm楼域信息编辑::loadList()
{
    m_loaded = true;
    m_list->clear();
    if (m_range.isEmpty()) return;
    try {
        for (const BuildingEntry& b : buildings::listForEditor(Db::shared(), m_office, m_range)) m_list->addItem(b.address, b.id);
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    m_list->setCurrentIndex(-1);
    setAddMode(m_list->count() == 0);
    m_list->setFocus();
}

void frm楼域信息编辑::ClearControl()
{
    for (QLineEdit* b : m_cn) b->clear();
    for (QLineEdit* b : m_en) b->clear();
    for (int i = 0; i < 4; ++i) m_text[i]->clear();
    m_remark->clear();
}

void frm楼域信息编辑::setAddMode(bool on)
{
    m_adding = on;
    m_add->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增楼宇"));
}

void frm楼域信息编辑::chooseEntry(int index)
{
    m_list->setCurrentIndex(index);
    if (index >= 0) loadBuilding(m_list->itemData(index).toLongLong());
    setAddMode(false);
    m_delete->setEnabled(index >= 0);
    m_save->setEnabled(true);
}

void frm楼域信息编辑::loadBuilding(qint64 id)
{
    std::optional<BuildingRecord> r;
    try {
        r = buildings::load(Db::shared(), id);
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    if (!r) return;
    for (int i = 0; i < 4; ++i) {
        m_cn[2 * i]->setText(r->addr[i]);
        m_cn[2 * i + 1]->setText(r->word[i]);
        m_en[2 * i]->setText(r->addrEng[i]);
        m_en[2 * i + 1]->setText(r->wordEng[i]);
    }
    m_text[0]->setText(r->number.isEmpty() ? r->addr[0] : r->number);
    m_text[1]->setText(r->area ? r->area->toPlainString() : QString());
    m_text[2]->setText(propertyDateText(r->start));
    m_text[3]->setText(propertyDateText(r->end));
    m_remark->setPlainText(r->remark);
    m_text[5]->setText(r->floor);
}

void frm楼域信息编辑::toggleAddMode()
{
    if (!m_adding) {
        setAddMode(true);
        m_delete->setEnabled(false);
        m_save->setEnabled(true);
        ClearControl();
        m_list->setCurrentIndex(-1);
        m_cn[0]->setFocus();
    } else {
        setAddMode(false);
        m_save->setEnabled(false);
        ClearControl();
    }
}

void frm楼域信息编辑::save()
{
    const QString number = m_cn[0]->text();
    if (number.trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入楼宇编号！"), kTitle);
        m_cn[0]->setFocus();
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("您确定要保存楼宇以及楼层【%1】的信息吗？").arg(number), kTitle)) return;
    BuildingRecord r;
    r.start = parsePropertyDate(m_text[2]->text());
    if (!r.start.isValid()) {
        Messages::info(QStringLiteral("请输入正确的开始日期！"), kTitle);
        m_text[2]->setFocus();
        return;
    }
    if (!m_text[3]->text().trimmed().isEmpty()) {
        r.end = parsePropertyDate(m_text[3]->text());
        if (!r.end.isValid()) {
            Messages::info(QStringLiteral("请输入正确的终止日期！"), kTitle);
            m_text[3]->setFocus();
            return;
        }
    }
    if (!m_text[1]->text().trimmed().isEmpty()) {
        r.area = Decimal::parse(m_text[1]->text());
        if (!r.area) {
            Messages::info(QStringLiteral("建筑面积必须是数字！"), kTitle);
            m_text[1]->setFocus();
            return;
        }
    }
    m_text[0]->setText(number);
    r.office = m_office;
    r.number = number;
    for (int i = 0; i < 4; ++i) {
        r.addr[i] = m_cn[2 * i]->text();
        r.word[i] = m_cn[2 * i + 1]->text();
        r.addrEng[i] = m_en[2 * i]->text();
        r.wordEng[i] = m_en[2 * i + 1]->text();
    }
    r.remark = m_remark->toPlainText();
    r.floor = orEmpty(m_text[5]->text());
    try {
        if (!m_adding) {
            if (m_list->currentIndex() < 0) {
                Messages::info(QStringLiteral("请选择楼宇！"), kTitle);
                m_list->setFocus();
                return;
            }
            r.id = m_list->currentData().toLongLong();
            if (!buildings::update(Db::shared(), r)) return;
            m_list->setItemText(m_list->currentIndex(), number);
        } else {
            if (buildings::numberTaken(Db::shared(), m_office, number)) {
                Messages::info(QStringLiteral("楼号及楼层【%1】已经被使用，请重新输入地址1！").arg(number), kTitle);
                m_cn[0]->setFocus();
                return;
            }
            const qint64 id = buildings::insert(Db::shared(), r);
            m_list->addItem(number, id);
            chooseEntry(m_list->count() - 1);
        }
    } catch (const DbError& e) {
        if (e.isRefusal()) {
            Messages::info(e.text(), kTitle);
            return;
        }
        Messages::info(QStringLiteral("商场楼宇信息保存失败！\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.text()), kTitle);
        return;
    }
    Messages::info(QStringLiteral("楼宇【%1】信息保存成功！").arg(m_text[0]->text()), kTitle);
}

void frm楼域信息编辑::remove()
{
    const int index = m_list->currentIndex();
    if (index < 0) return;
    const QString name = m_list->itemText(index);
    const qint64 id = m_list->itemData(index).toLongLong();
    try {
        if (buildings::unitCount(Db::shared(), id) > 0) {
            Messages::info(QStringLiteral("楼宇【%1】已经设置了商铺，不能删除！").arg(name), kTitle);
            return;
        }
        if (!Messages::askYesNo(QStringLiteral("您确定要删除楼宇【%1】吗？").arg(name), kTitle)) return;
        buildings::remove(Db::shared(), id);
    } catch (const DbError& e) {
        Messages::info(QStringLiteral("商场楼宇信息删除失败！\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.text()), kTitle);
        return;
    }
    Messages::info(QStringLiteral("楼宇【%1】删除成功！").arg(name), kTitle);
    m_list->removeItem(index);
    m_list->setCurrentIndex(-1);
    ClearControl();
    m_delete->setEnabled(false);
    if (m_list->count() == 0) m_save->setEnabled(false);
}
