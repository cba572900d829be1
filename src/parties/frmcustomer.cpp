#include "parties/frmcustomer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "parties/attributes.h"
#include "common/dateparse.h"
#include "parties/choices.h"
#include "parties/frmcustomer_columns.h"
#include "reference/reference_data.h"

using namespace customers;
namespace CL = customers::customergrid;
namespace CK = customers::contractgrid;

namespace {

const QColor kEvenRow(224, 224, 224);  // &HE0E0E0
const QColor kFoundRow(128, 128, 255); // &HFF8080
// Room beside a fitted text for the cell's padding, in twips.
constexpr int kFitExtra = 240;
const QString kTicked = QStringLiteral("√");
const QString kUnticked = QStringLiteral("□");

const QStringList& natures()
{
    static const QStringList l = {QStringLiteral("国有企业"),       QStringLiteral("集体企业"),     QStringLiteral("联营企业"),
                                  QStringLiteral("股份合作制企业"), QStringLiteral("私营企业"),     QStringLiteral("个体户"),
                                  QStringLiteral("合伙企业"),       QStringLiteral("有限责任公司"), QStringLiteral("股份有限公司")};
    return l;
}
const QStringList& industries()
{
    static const QStringList l = {QStringLiteral("制造业"),
                                  QStringLiteral("建筑业"),
                                  QStringLiteral("房地产业"),
                                  QStringLiteral("批发和零售业"),
                                  QStringLiteral("软件和信息技术服务业"),
                                  QStringLiteral("纺织业"),
                                  QStringLiteral("住宿和餐饮业"),
                                  QStringLiteral("金融业")};
    return l;
}

// Sets a combo to the item with exactly this text, or to none.
void chooseText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}
QString chosenText(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

// A failed save (record or rename) names the error's number and description under the program's name.
void tellSaveFailure(const DbError& e)
{
    Messages::error(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description());
}

} // namespace

frm客户信息::frm客户信息(QWidget* parent) : ListScreen(QStringLiteral("frm客户信息"), QStringLiteral("商户信息"), parent)
{
    buildUi();
    maximiseOnActivation(this);
    whenActivated(this, [this] { fillFixedLists(); });

    // Opening the screen.
    文本框清空();
    const Session& s = Session::current();
    addStatusPanels(statusBar, operatorPanelTexts(s), 5);
    searchBy->addItems({QStringLiteral("按商户名称"), QStringLiteral("按店招名称"), QStringLiteral("按身份证号码")});
    searchBy->setCurrentIndex(-1);
    runGuarded([&] {
        for (const reference::OfficeChoice& o :
             reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            officeChoice->addCoded(o.code, o.name);
        loadAttributes();
    });
    officeChoice->setCurrentIndex(-1);
    fillFixedLists();
    chooseType(true);
    resize(1100, 640);
}

void frm客户信息::bindBoxes()
{
    // The customer's boxes, one set per kind of customer.
    using B = RecordBinder<Customer>;
    auto attribute = [](B& b, CodedCombo* box) { b.code(box, &Customer::attribute, QStringLiteral("商户属性")); };
    auto listed = [](B& b, QComboBox* box, QString Customer::*member) {
        b.field(
            box, QString(), [box, member](const Customer& c) { chooseText(box, c.*member); },
            [box, member](Customer& c) {
                c.*member = chosenText(box);
                return true;
            });
    };
    auto plain = [](B& b, QLineEdit* box, QString Customer::*member) { b.text(box, member, QString(), B::Optional, false); };
    auto lines = [](B& b, QPlainTextEdit* box, QString Customer::*member) { b.text(box, member, QString(), B::Optional, false); };
    B& co = m_companyBinder;
    plain(co, companyNo, &Customer::number);
    plain(co, companyName, &Customer::name);
    plain(co, signName, &Customer::shortName);
    plain(co, englishName, &Customer::nameEn);
    attribute(co, companyAttribute);
    listed(co, natureChoice, &Customer::nature);
    listed(co, industryChoice, &Customer::industry);
    plain(co, capitalBox, &Customer::capital);
    plain(co, enterpriseCodeBox, &Customer::enterpriseCode);
    plain(co, legalPerson, &Customer::legalRep);
    plain(co, registeredAddress, &Customer::regAddress);
    plain(co, taxNoBox, &Customer::taxNo);
    plain(co, bank, &Customer::account);
    lines(co, companyBusiness, &Customer::business);
    plain(co, staffCountBox, &Customer::staffCount);
    plain(co, companyPhone, &Customer::phone);
    plain(co, companyContact, &Customer::contact);
    lines(co, companyRemark, &Customer::remark);
    B& pe = m_personBinder;
    plain(pe, personNo, &Customer::number);
    plain(pe, personName, &Customer::name);
    plain(pe, personPhone, &Customer::phone);
    plain(pe, idCardNo, &Customer::idCard);
    attribute(pe, personAttribute);
    lines(pe, personBusiness, &Customer::business);
    lines(pe, personRemark, &Customer::remark);
}

void frm客户信息::fillFixedLists()
{
    // Rebuilding keeps what each box shows.
    const QString nature = chosenText(natureChoice);
    const QString industry = chosenText(industryChoice);
    natureChoice->clear();
    natureChoice->addItems(natures());
    industryChoice->clear();
    industryChoice->addItems(industries());
    chooseText(natureChoice, nature);
    chooseText(industryChoice, industry);
}

void frm客户信息::loadAttributes()
{
    companyAttribute->clear();
    personAttribute->clear();
    companyAttribute->addNone(QStringLiteral("无"));
    personAttribute->addNone(QStringLiteral("无"));
    for (const attributes::Attribute& a : attributes::list(Db::shared(), attributes::kCustomerTable)) {
        companyAttribute->addCoded(a.number, a.name, QString::number(a.colour));
        personAttribute->addCoded(a.number, a.name, QString::number(a.colour));
    }
}

void frm客户信息::paintSample(int which)
{
    const CodedCombo* box = which == 0 ? companyAttribute : personAttribute;
    const qint64 v = attributes::parseColourText(box->currentIndex() <= 0 ? attributes::kNoColourText : box->extra().toString());
    QPalette p = attributeSample[which]->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(v));
    attributeSample[which]->setPalette(p);
}

void frm客户信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!detailsPanel->isVisible()) return;
    fitPanel();
    detailsPanel->keepInside();
}

void frm客户信息::fitPanel()
{
    // At least 720 wide; as tall as its contents, but no taller than the list (nor under 300).
    const int h = qMin(detailsPanel->sizeHint().height(), qMax(300, m_listArea->height()));
    detailsPanel->resize(qMax(detailsPanel->sizeHint().width(), 720), h);
}

void frm客户信息::openPanel()
{
    if (detailsPanel->isVisible()) {
        detailsPanel->raise();
        return;
    }
    fitPanel();
    detailsPanel->openCentred();
}

void frm客户信息::文本框清空()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->parent() && qobject_cast<QComboBox*>(e->parent())) continue; // editable combo
        e->clear();
    }
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->clear();
}

bool frm客户信息::hasCustomerRows() const
{
    return customerList->Rows() > 1;
}

int frm客户信息::currentCustomerRow() const
{
    const int r = customerList->Row();
    return r >= 1 ? r : -1;
}

void frm客户信息::officeChosen()
{
    客户列表刷新();
    addButton->setEnabled(true);
    deleteButton->setEnabled(false);
    editButton->setEnabled(false);
    detailsPanel->close();
    panelTitle->hide();
}

void frm客户信息::fitColumns(Grid* g, int row, int firstCol, int lastCol, int extraTwips)
{
    const QFontMetrics fm(g->font());
    for (int c = firstCol; c <= lastCol; ++c) {
        const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * Grid::kTwipsPerPixel + extraTwips;
        if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}

void frm客户信息::writeListRow(int row, const Customer& c)
{
    ListRow& kept = m_rows[row - 1];
    kept.contact = c.contact;
    kept.phone = c.phone;
    kept.taxNo = c.taxNo;
    kept.account = c.account;
    kept.attribute = c.attribute;
    Grid* g = customerList;
    g->setTextMatrix(row, CL::Contact, c.contact);
    g->setTextMatrix(row, CL::Phone, c.phone);
    g->setTextMatrix(row, CL::TaxNo, c.taxNo);
    g->setTextMatrix(row, CL::Account, c.account);
    g->setTextMatrix(row, CL::Attribute, c.attribute);
}

const ListRow* frm客户信息::listedAt(int row) const
{
    return row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

qint64 frm客户信息::listedId(int row) const
{
    return row >= 1 && row < customerList->Rows() ? customerList->RowData(row).toLongLong() : 0;
}

void frm客户信息::客户列表刷新()
{
    const QString office = officeChoice->code();
    Grid* g = customerList;
    g->setRedraw(false);
    g->clearBody();
    m_rows.clear();
    runGuarded(
        [&] {
            m_rows = listCustomers(Db::shared(), office);
            g->setRows(1 + int(m_rows.size()));
            int r = 0;
            for (const ListRow& c : std::as_const(m_rows)) {
                ++r;
                setGridRow(g, r, c.id, CL::cellsOf(c, r));
                if (r % 2 == 0)
                    for (int col = 1; col < CL::Count; ++col) g->setCellBackColor(r, col, kEvenRow);
                fitColumns(g, r, 0, CL::kLastFitted, kFitExtra);
            }
        },
        [&](const DbError& e) { Messages::tell(e.plainLead() + QStringLiteral("错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description())); });
    g->setColWidth(CL::Attribute, 0);
    g->setColWidth(CL::Id, 0);
    g->setRedraw(true);
}

void frm客户信息::chooseType(bool company)
{
    customerType[company ? 0 : 1]->setChecked(true);
    renameFrame->hide();
    companyFrame->setVisible(company);
    personFrame->setVisible(!company);
    if (!company) personFrame->raise();
}

void frm客户信息::addCustomer()
{
    setMode(Mode::Adding);
    m_editId = 0;
    customerType[0]->setEnabled(true);
    customerType[1]->setEnabled(true);
    autoNumber->setEnabled(true);
    autoNumber->setChecked(true);
    文本框清空();
    companyNo->setText(kAutoPlaceholder);
    personNo->setText(kAutoPlaceholder);
    companyNo->setReadOnly(true);
    personNo->setReadOnly(true);
    chooseType(customerType[0]->isChecked());
    renameButton->setEnabled(false);
    deleteButton->setEnabled(false);
    editButton->setEnabled(false);
    saveButton->setEnabled(true);
    panelTitle->show();
    openPanel();
}

void frm客户信息::autoNumberClicked()
{
    if (mode() != Mode::Adding || !panelTitle->isVisible()) return;
    const bool automatic = autoNumber->isChecked();
    for (QLineEdit* box : {companyNo, personNo}) {
        box->setText(automatic ? kAutoPlaceholder : QString());
        box->setReadOnly(automatic);
    }
    (customerType[0]->isChecked() ? companyNo : personNo)->setFocus();
}

void frm客户信息::fillPanel(const Customer& c)
{
    (c.isCompany() ? m_companyBinder : m_personBinder).show(c);
    paintSample(c.isCompany() ? 0 : 1);
}

Customer frm客户信息::readPanel() const
{
    Customer c;
    const bool company = customerType[0]->isChecked();
    c.type = company ? kCompany : kPerson;
    (company ? m_companyBinder : m_personBinder).read(c);
    return c;
}

void frm客户信息::editCustomer()
{
    if (!hasCustomerRows() || currentCustomerRow() < 0) return;
    customerType[0]->setEnabled(false);
    customerType[1]->setEnabled(false);
    autoNumber->setEnabled(false);
    setMode(Mode::Editing);
    panelTitle->hide();
    const qint64 id = listedId(currentCustomerRow());
    m_editId = id;
    runGuarded([&] {
        if (auto c = loadCustomer(Db::shared(), id)) {
            chooseType(c->isCompany());
            fillPanel(*c);
        }
    });
    companyNo->setReadOnly(true);
    personNo->setReadOnly(true);
    openPanel();
    saveButton->setEnabled(true);
    deleteButton->setEnabled(true);
    renameButton->setEnabled(true);
}

void frm客户信息::saveCustomer()
{
    const bool company = customerType[0]->isChecked();
    Customer c = readPanel();
    if (c.name.isEmpty()) {
        Messages::tell(company ? QStringLiteral("单位名称不能为空,请填写单位名称！") : QStringLiteral("客户姓名不能为空,请填写客户姓名！"));
        (company ? companyName : personName)->setFocus();
        return;
    }
    Db& db = Db::shared();
    if (!runGuarded([&] {
            if (mode() != Mode::Adding) {
                c.id = m_editId;
                if (!updateCustomer(db, c)) {
                    Messages::tell(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"));
                    return false;
                }
                const int row = currentCustomerRow();
                if (row > 0 && listedId(row) == c.id) {
                    writeListRow(row, c);
                    fitColumns(customerList, row, 0, CL::kLastFitted, kFitExtra);
                }
                Messages::tell(QStringLiteral("商户信息修改保存成功！"));
            } else {
                c.office = officeChoice->code();
                if (!insertCustomer(db, c, autoNumber->isChecked(), Session::current().CurrentUserName, QDate::currentDate())) {
                    Messages::info(QStringLiteral("已经存在相同编号的客户信息，请重新输入客户编号！"), Messages::programName());
                    return false;
                }
                (company ? companyNo : personNo)->setText(c.number);
                Grid* g = customerList;
                const int row = g->Rows();
                g->setRows(row + 1);
                ListRow added;
                added.id = c.id;
                added.number = c.number;
                added.name = c.name;
                added.type = c.type;
                added.contact = c.contact;
                added.phone = c.phone;
                added.taxNo = c.taxNo;
                added.account = c.account;
                added.attribute = c.attribute;
                m_rows.append(added);
                setGridRow(g, row, added.id, CL::cellsOf(added, row));
                if (row % 2 == 0)
                    for (int col = 1; col < CL::Count; ++col) g->setCellBackColor(row, col, kEvenRow);
                fitColumns(g, row, 0, CL::kLastFitted, kFitExtra);
                g->setRow(row);
                Messages::tell(QStringLiteral("新增商户信息保存成功！"));
                panelTitle->hide();
            }
            return true;
        }, tellSaveFailure))
        return;
    detailsPanel->close();
}

void frm客户信息::removeCustomer()
{
    const int row = currentCustomerRow();
    if (!hasCustomerRows() || row < 0) return;
    const ListRow* listed = listedAt(row);
    if (!listed) return;
    const QString number = listed->number;
    if (!Messages::askYesNo(QStringLiteral("确定要删除 %1 的客户信息吗？").arg(number), QStringLiteral("提醒"), MsgIcon::Warning)) return;
    if (!runGuarded([&] {
            const QString refused = deleteCustomer(Db::shared(), listed->id);
            if (!refused.isEmpty()) {
                Messages::info(refused, QStringLiteral("提醒"));
                return false;
            }
            return true;
        }))
        return;
    Messages::info(QStringLiteral("删除操作完成！"), Messages::appTitle(), MsgIcon::None);
    客户列表刷新();
}

void frm客户信息::search()
{
    const QString typed = searchText->text();
    if (typed.isEmpty()) return;
    const SearchMode mode = searchBy->currentIndex() == 1   ? SearchMode::ShortName
                            : searchBy->currentIndex() == 2 ? SearchMode::IdCard
                                                            : SearchMode::Name;
    std::optional<qint64> id;
    if (!runGuarded([&] { id = findCustomer(Db::shared(), mode, typed, officeChoice->code()); })) return;
    if (!id) {
        Messages::tell(QStringLiteral("未找到您要查询的客户信息！"));
        return;
    }
    Grid* g = customerList;
    for (int r = 1; r < g->Rows(); ++r) {
        if (listedId(r) != *id) continue;
        g->setRow(r);
        for (int c = 1; c < CL::Count; ++c) g->setCellBackColor(r, c, kFoundRow);
        if (!g->RowIsVisible(r)) g->setTopRow(qMax(1, r - 4));
        break;
    }
    listClicked();
}

void frm客户信息::listClicked()
{
    if (!hasCustomerRows()) return;
    editButton->setEnabled(true);
    deleteButton->setEnabled(true);
    if (currentCustomerRow() > 0) customerList->selectRow(currentCustomerRow());
}

void frm客户信息::listDoubleClicked()
{
    if (!hasCustomerRows()) return;
    editCustomer();
}

void frm客户信息::closePanel()
{
    detailsPanel->close();
    panelTitle->hide();
}

// ---- Rename ------------------------------------------------------------------

void frm客户信息::openRename()
{
    const int row = currentCustomerRow();
    const ListRow* listed = listedAt(row);
    if (!listed) return;
    saveButton->setEnabled(false);
    renameButton->setEnabled(false);
    for (QLineEdit* e : {renameNo, renameOldName, renameNewName, renameNewEnglish, renameDate}) e->clear();
    contractList->clearBody();
    m_contracts.clear();
    m_ticked.clear();
    renameOnRecord = false;
    renameNo->setText(listed->number);
    renameCustomerId = listed->id;
    runGuarded([&] {
        if (auto last = latestChange(Db::shared(), renameCustomerId)) {
            renameOldName->setText(last->oldName);
            renameNewName->setText(last->newName);
            renameNewEnglish->setText(last->newNameEn);
            renameDateBox->setDate(last->date.date());
            const int i = renameCategory->findText(last->newType);
            if (i >= 0) renameCategory->setCurrentIndex(i);
            renameOnRecord = true;
            renameAgainButton->show();
            renameSaveButton->hide();
        } else {
            renameOldName->setText(listed->name);
            renameAgainButton->hide();
            renameSaveButton->show();
        }
        m_contracts = contractsOf(Db::shared(), renameNo->text());
        m_ticked = QList<bool>(m_contracts.size(), false);
        contractList->setRows(1 + int(m_contracts.size()));
        int r = 0;
        for (const ContractRow& c : std::as_const(m_contracts)) {
            ++r;
            setGridRow(contractList, r, c.id, CK::cellsOf(c, r, kUnticked));
            fitColumns(contractList, r, CK::Tick, CK::Party, kFitExtra);
        }
    });
    contractList->setColWidth(CK::Id, 0);
    companyFrame->hide();
    personFrame->hide();
    renameFrame->show();
    renameFrame->raise();
}

void frm客户信息::toggleContract(int row)
{
    if (row < 1 || row >= contractList->Rows() || row > m_ticked.size()) return;
    bool& ticked = m_ticked[row - 1];
    ticked = !ticked;
    contractList->setTextMatrix(row, CK::Tick, ticked ? kTicked : kUnticked);
}

void frm客户信息::renameAgain()
{
    renameOldName->setText(renameNewName->text());
    renameNewName->clear();
    renameNewEnglish->clear();
    renameDate->clear();
    renameAgainButton->hide();
    renameSaveButton->show();
    renameNewName->setFocus();
}

void frm客户信息::saveRenaming()
{
    const QString title = QStringLiteral("提醒");
    if (renameCustomerId == 0) {
        Messages::info(QStringLiteral("尚未选择客户！"), title);
        return;
    }
    if (renameNewName->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入新客户名称！"), title);
        renameNewName->setFocus();
        return;
    }
    if (renameDate->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入变更日期，注意变更日期不能小于上次变更的日期！"), title);
        renameDate->setFocus();
        return;
    }
    if (renameCategory->currentText().isEmpty()) {
        Messages::info(QStringLiteral("请选择客户类别！"), title);
        return;
    }
    const QDate when = parseUserDate(renameDate->text());
    if (!when.isValid()) {
        Messages::info(QStringLiteral("变更日期不是有效的日期，请重新输入！"), title);
        renameDate->setFocus();
        return;
    }
    Change ch{renameCustomerId,      QDateTime(when, QTime(0, 0)), renameOldName->text(),
              renameNewName->text(), renameNewEnglish->text(),     renameCategory->currentText()};
    if (!runGuarded([&] {
            switch (saveRename(Db::shared(), ch)) {
            case RenameResult::NoCustomer:
                Messages::tell(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"));
                return false;
            case RenameResult::Saved: break;
            }
            // The list and the record fields now show the new name, so that a later
            // save of the record does not write the old English name back.
            for (int r = 1; r < customerList->Rows(); ++r)
                if (listedId(r) == renameCustomerId) {
                    if (r <= m_rows.size()) m_rows[r - 1].name = ch.newName.trimmed();
                    customerList->setTextMatrix(r, CL::Name, ch.newName.trimmed());
                }
            if (m_editId == renameCustomerId) {
                if (auto c = loadCustomer(Db::shared(), renameCustomerId)) {
                    customerType[c->isCompany() ? 0 : 1]->setChecked(true);
                    fillPanel(*c);
                }
            }
            return true;
        }, tellSaveFailure))
        return;
    renameOnRecord = true;
    Messages::tell(QStringLiteral("更名保存成功！"));
}

void frm客户信息::changeContractTenants()
{
    const QString name = renameNewName->text().trimmed();
    if (name.isEmpty()) {
        Messages::info(QStringLiteral("尚未设置新的客户名称，无法修改合同信息！"), QStringLiteral("提醒"));
        return;
    }
    if (!renameOnRecord) {
        Messages::info(QStringLiteral("客户信息变更不成功或尚未进行变更处理！"), QStringLiteral("提示"));
        return;
    }
    if (contractList->Rows() <= 1) return;
    QList<qint64> ids;
    for (int i = 0; i < m_contracts.size() && i < m_ticked.size(); ++i)
        if (m_ticked.at(i)) ids << m_contracts.at(i).id;
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要更改承租方(客户名称)的对应合同！"), QStringLiteral("提醒"));
        return;
    }
    if (!runGuarded([&] { renameContracts(Db::shared(), renameNo->text(), ids, name); })) return;
    Messages::info(QStringLiteral("合同信息中的承租方名称变更成功！"), Messages::appTitle(), MsgIcon::None);
}

void frm客户信息::changeParkingCustomers()
{
    if (renameNo->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("无法进行车位登记客户信息的修改！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (renameNewName->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("尚未设置新的客户名称，无法修改车位登记信息！"), QStringLiteral("提醒"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行车位登记客户名称的修改吗？"), QStringLiteral("变更提醒"))) return;
    if (!runGuarded([&] { renameParking(Db::shared(), renameNo->text(), renameNewName->text()); })) return;
    Messages::info(QStringLiteral("车位登记客户名称修改完成！"), Messages::appTitle(), MsgIcon::None);
}

void frm客户信息::leaveRename()
{
    renameFrame->hide();
    chooseType(customerType[0]->isChecked());
    saveButton->setEnabled(true);
    renameButton->setEnabled(true);
    closeButton->setEnabled(true);
}
