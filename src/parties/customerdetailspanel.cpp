/*
 * Edits one customer in an overlay panel with a company frame, a person frame and a rename frame
 * that share one place. The type buttons decide which frame is shown and which of two RecordBinder
 * sets carries the boxes' values to and from a Customer. The panel does not save: it reports
 * button presses through hooks, and its owner reads the record and calls back to set the mode.
 * startNew() and startEdit() switch between a new and an existing customer, and the visible title
 * marks the new state for followAutoNumber().
 */
#include "parties/customerdetailspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "parties/attributes.h"
#include "parties/customerrenameframe.h"

using namespace parties;

using namespace parties::customers;

namespace {

// The fixed height keeps a long text from stretching the form; the scroll bar is there from the
// start, so the text width does not change while typing.
QPlainTextEdit* customerMultiLine(QWidget* parent, const char* name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(54);
    return e;
}

// Built on the first call and shared afterwards. Entries are matched by their text, so reordering
// them is harmless, but after rewording one a customer holding the old text shows no choice.
const QStringList& customerNatures()
{
    static const QStringList l = {QStringLiteral("国有企业"),       QStringLiteral("集体企业"),     QStringLiteral("联营企业"),
                                  QStringLiteral("股份合作制企业"), QStringLiteral("私营企业"),     QStringLiteral("个体户"),
                                  QStringLiteral("合伙企业"),       QStringLiteral("有限责任公司"), QStringLiteral("股份有限公司")};
    return l;
}
// Matched by text like the natures above, so the wording is part of the stored data.
const QStringList& customerIndustries()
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
void chooseListedText(QComboBox* box, const QString& text)
{
    // findText() gives -1 for a text that is not listed, so an unknown value shows as no choice
    // rather than as a wrong one.
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}
QString chosenListedText(const QComboBox* box)
{
    // No choice reads as an empty string, which chooseListedText() turns back into no choice.
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

} // namespace

CustomerDetailsPanel::CustomerDetailsPanel(QWidget* listArea)
    : OverlayPanel(listArea, QStringLiteral("Picture3"), QStringLiteral("商户详细信息"), QStringLiteral("Image4"))
{
    // The order matters: buildButtons() places the three frames in the layout and bindBoxes()
    // takes pointers to the boxes, so all of them must exist by then.
    buildHead();
    buildCompanyFrame();
    buildPersonFrame();
    m_renameFrame = new CustomerRenameFrame(this);
    buildButtons();
    bindBoxes();
    // clicked is emitted for the user only, so the setChecked() calls in chooseType() and
    // showRenamed() do not come back here.
    connect(m_customerType[0], &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(m_customerType[1], &QRadioButton::clicked, this, [this] { chooseType(false); });
    // Unlike activated, currentIndexChanged also follows changes made by code, so loading the list
    // or showing a customer repaints the sample too.
    connect(m_companyAttribute, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(0); });
    connect(m_personAttribute, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(1); });
    // Hooks may be unset; the check avoids the exception an empty std::function throws.
    const auto tell = [](const std::function<void()>& hook) {
        if (hook) hook();
    };
    connect(m_autoNumber, &QCheckBox::clicked, this, [this, tell] { tell(onAutoNumberClicked); });
    connect(m_save, &QPushButton::clicked, this, [this, tell] { tell(onSave); });
    connect(m_closeButton, &QPushButton::clicked, this, [this, tell] { tell(onCloseButton); });
    connect(m_rename, &QPushButton::clicked, this, [this, tell] { tell(onRename); });
    // The panel's own onRenamed is read when the rename happens, so it may be assigned after
    // construction.
    m_renameFrame->onRenamed = [this](const Change& change) {
        if (onRenamed) onRenamed(change);
    };
    m_renameFrame->onLeave = [this, tell] { tell(onLeaveRename); };
}

void CustomerDetailsPanel::buildHead()
{
    QVBoxLayout* panel = bodyLayout();
    m_title = new QLabel(QStringLiteral("新增商户"), this);
    m_title->setObjectName(QStringLiteral("Label10"));
    m_title->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    titleRow()->insertWidget(1, m_title);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("客户类型："), this));
    // Both buttons have the panel as parent, which makes them exclusive: checking one unchecks the
    // other. Another radio button placed directly on the panel would join this pair.
    m_customerType[0] = new QRadioButton(QStringLiteral("单位"), this);
    m_customerType[0]->setObjectName(QStringLiteral("Option1_0"));
    m_customerType[1] = new QRadioButton(QStringLiteral("个人"), this);
    m_customerType[1]->setObjectName(QStringLiteral("Option1_1"));
    // The start state has to agree with buildButtons(), which hides the person frame and leaves
    // the company frame.
    m_customerType[0]->setChecked(true);
    typeRow->addWidget(m_customerType[0]);
    typeRow->addWidget(m_customerType[1]);
    typeRow->addSpacing(24);
    m_autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), this);
    m_autoNumber->setObjectName(QStringLiteral("Check1"));
    typeRow->addWidget(m_autoNumber);
    typeRow->addStretch(1);
    panel->addLayout(typeRow);
}

void CustomerDetailsPanel::buildCompanyFrame()
{
    // Company frame.
    m_companyFrame = new QGroupBox(QStringLiteral("单位商户"), this);
    m_companyFrame->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(m_companyFrame);
    // Boxes are created in reading order because Qt's default tab order follows creation, not the
    // position in the grid.
    m_companyNo = namedLineEdit(m_companyFrame, "Text20");
    m_companyName = namedLineEdit(m_companyFrame, "Text1");
    m_signName = namedLineEdit(m_companyFrame, "Text2");
    m_englishName = namedLineEdit(m_companyFrame, "Text3");
    m_companyAttribute = new CodedCombo(m_companyFrame, QStringLiteral("Combo3"));
    m_attributeSample[0] = new QLabel(m_companyFrame);
    m_attributeSample[0]->setObjectName(QStringLiteral("Label9_0"));
    m_attributeSample[0]->setFixedSize(40, 22);
    m_attributeSample[0]->setFrameShape(QFrame::Box);
    // A label paints its palette's window colour only with this set; without it the colour from
    // paintSample() would not show.
    m_attributeSample[0]->setAutoFillBackground(true);
    m_natureChoice = namedComboBox(m_companyFrame, "Combo1");
    m_industryChoice = namedComboBox(m_companyFrame, "Combo2");
    m_capital = namedLineEdit(m_companyFrame, "Text4");
    m_enterpriseCode = namedLineEdit(m_companyFrame, "Text5");
    m_legalPerson = namedLineEdit(m_companyFrame, "Text6");
    m_registeredAddress = namedLineEdit(m_companyFrame, "Text7");
    m_taxNo = namedLineEdit(m_companyFrame, "Text26");
    m_bank = namedLineEdit(m_companyFrame, "Text27");
    m_companyBusiness = customerMultiLine(m_companyFrame, "Text8");
    m_staffCount = namedLineEdit(m_companyFrame, "Text9");
    m_companyPhone = namedLineEdit(m_companyFrame, "Text10");
    m_companyContact = namedLineEdit(m_companyFrame, "Text11");
    m_companyRemark = customerMultiLine(m_companyFrame, "Text12");
    // r is the current row, and the r++ stands in the last widget of a row. Nature uses plain r
    // and industry r++, so both sit in row 5 and the capital starts row 6.
    int r = 0;
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("商户编号")), r, 0);
    f1->addWidget(m_companyNo, r++, 1, 1, 3);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("商户名称")), r, 0);
    f1->addWidget(m_companyName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("店招名称")), r, 0);
    f1->addWidget(m_signName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("英文名称")), r, 0);
    f1->addWidget(m_englishName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("商户属性")), r, 0);
    f1->addWidget(m_companyAttribute, r, 1, 1, 2);
    f1->addWidget(m_attributeSample[0], r++, 3, Qt::AlignLeft);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("单位性质")), r, 0);
    f1->addWidget(m_natureChoice, r, 1, 1, 2);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("所处行业")), r, 3);
    f1->addWidget(m_industryChoice, r++, 4, 1, 2);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("注册资金")), r, 0);
    f1->addWidget(m_capital, r, 1, 1, 2);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("企业代码")), r, 3);
    f1->addWidget(m_enterpriseCode, r++, 4, 1, 2);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("法人代表")), r, 0);
    f1->addWidget(m_legalPerson, r, 1, 1, 2);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("注册地址")), r, 3);
    f1->addWidget(m_registeredAddress, r++, 4, 1, 2);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("企业税号")), r, 0);
    f1->addWidget(m_taxNo, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("开户银行")), r, 0);
    f1->addWidget(m_bank, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f1->addWidget(m_companyBusiness, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("员工人数")), r, 0);
    // Three captions with three boxes do not line up with the grid's columns, so they get a row
    // layout of their own, with widths shared 1 : 2 : 2.
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(m_staffCount, 1);
    staffRow->addWidget(namedLabel(m_companyFrame, QStringLiteral("联系电话")));
    staffRow->addWidget(m_companyPhone, 2);
    staffRow->addWidget(namedLabel(m_companyFrame, QStringLiteral("联系人")));
    staffRow->addWidget(m_companyContact, 2);
    f1->addLayout(staffRow, r++, 1, 1, 5);
    f1->addWidget(namedLabel(m_companyFrame, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f1->addWidget(m_companyRemark, r++, 1, 1, 5);
    // Columns 1, 4 and 5 take the spare width; the caption columns 0 and 3 stay as narrow as their
    // texts.
    f1->setColumnStretch(1, 1);
    f1->setColumnStretch(4, 1);
    f1->setColumnStretch(5, 1);
}

void CustomerDetailsPanel::buildPersonFrame()
{
    // Individual frame.
    m_personFrame = new QGroupBox(QStringLiteral("个人客户"), this);
    m_personFrame->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(m_personFrame);
    m_personNo = namedLineEdit(m_personFrame, "Text19");
    m_personName = namedLineEdit(m_personFrame, "Text14");
    m_personPhone = namedLineEdit(m_personFrame, "Text15");
    m_idCardNo = namedLineEdit(m_personFrame, "Text16");
    m_personAttribute = new CodedCombo(m_personFrame, QStringLiteral("Combo4"));
    m_attributeSample[1] = new QLabel(m_personFrame);
    m_attributeSample[1]->setObjectName(QStringLiteral("Label9_1"));
    m_attributeSample[1]->setFixedSize(40, 22);
    m_attributeSample[1]->setFrameShape(QFrame::Box);
    // Needed for paintSample(), as with the company frame's sample.
    m_attributeSample[1]->setAutoFillBackground(true);
    m_personBusiness = customerMultiLine(m_personFrame, "Text17");
    m_personRemark = customerMultiLine(m_personFrame, "Text18");
    int r = 0;
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("商户编号")), r, 0);
    f3->addWidget(m_personNo, r++, 1);
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("客户姓名")), r, 0);
    f3->addWidget(m_personName, r++, 1, 1, 2);
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("联系电话")), r, 0);
    f3->addWidget(m_personPhone, r++, 1, 1, 2);
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("身份证号")), r, 0);
    f3->addWidget(m_idCardNo, r++, 1, 1, 2);
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("商户属性")), r, 0);
    f3->addWidget(m_personAttribute, r, 1);
    f3->addWidget(m_attributeSample[1], r++, 2, Qt::AlignLeft);
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f3->addWidget(m_personBusiness, r++, 1, 1, 2);
    f3->addWidget(namedLabel(m_personFrame, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f3->addWidget(m_personRemark, r++, 1, 1, 2);
    // After seven rows r is 7, an empty row that takes the spare height and keeps the boxes
    // together at the top.
    f3->setRowStretch(r, 1);
    f3->setColumnStretch(1, 1);
}

void CustomerDetailsPanel::buildButtons()
{
    QVBoxLayout* panel = bodyLayout();
    auto* frames = new QGridLayout;
    // All three frames lie in the same grid cell, so the panel keeps its layout when they change
    // places. Whoever shows one must hide the others, as chooseType() and openRename() do.
    frames->addWidget(m_companyFrame, 0, 0);
    frames->addWidget(m_personFrame, 0, 0);
    frames->addWidget(m_renameFrame, 0, 0);
    panel->addLayout(frames, 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    m_save = namedButton(this, QStringLiteral("保存"), "Command2");
    m_rename = namedButton(this, QStringLiteral("更名处理"), "Command5");
    m_closeButton = namedButton(this, QStringLiteral("关闭"), "Command12");
    for (QPushButton* b : {m_save, m_rename, m_closeButton}) {
        b->setMinimumWidth(90);
        panelButtons->addWidget(b);
    }
    panel->addLayout(panelButtons);
    m_personFrame->hide();
    m_renameFrame->hide();
    resize(720, 600);
    hide();
    // The title is hidden until startNew(), since its visibility counts as the sign of a new
    // customer.
    m_title->hide();
    // Saving stays off until startNew(), enableRecordCommands() or leaveRename() turns it on.
    m_save->setEnabled(false);
}

void CustomerDetailsPanel::bindBoxes()
{
    // The customer's boxes, one set per kind of customer.
    using B = RecordBinder<Customer>;
    auto attribute = [](B& b, CodedCombo* box) { b.code(box, &Customer::attribute, QStringLiteral("商户属性")); };
    // The pointer to member lets one pair of functions serve both nature and industry. The reading
    // side returns true in every case, because no choice is a valid value and becomes an empty
    // string.
    auto listed = [](B& b, QComboBox* box, QString Customer::*member) {
        // The lambdas copy the box pointer and the member pointer, since they are called long
        // after bindBoxes() has returned.
        b.field(
            box, QString(), [box, member](const Customer& c) { chooseListedText(box, c.*member); },
            [box, member](Customer& c) {
                c.*member = chosenListedText(box);
                return true;
            });
    };
    auto plain = [](B& b, QLineEdit* box, QString Customer::*member) { b.text(box, member, QString(), B::Optional, false); };
    auto lines = [](B& b, QPlainTextEdit* box, QString Customer::*member) { b.text(box, member, QString(), B::Optional, false); };
    // Number, name, attribute, phone, business and remark are bound in both sets to the same
    // members. That works because a record passes through only one set at a time.
    B& co = m_companyBinder;
    plain(co, m_companyNo, &Customer::number);
    plain(co, m_companyName, &Customer::name);
    plain(co, m_signName, &Customer::shortName);
    plain(co, m_englishName, &Customer::nameEn);
    attribute(co, m_companyAttribute);
    listed(co, m_natureChoice, &Customer::nature);
    listed(co, m_industryChoice, &Customer::industry);
    plain(co, m_capital, &Customer::capital);
    plain(co, m_enterpriseCode, &Customer::enterpriseCode);
    plain(co, m_legalPerson, &Customer::legalRep);
    plain(co, m_registeredAddress, &Customer::regAddress);
    plain(co, m_taxNo, &Customer::taxNo);
    plain(co, m_bank, &Customer::account);
    lines(co, m_companyBusiness, &Customer::business);
    plain(co, m_staffCount, &Customer::staffCount);
    plain(co, m_companyPhone, &Customer::phone);
    plain(co, m_companyContact, &Customer::contact);
    lines(co, m_companyRemark, &Customer::remark);
    // The identity number is bound only here, and members such as the shop sign or the tax number
    // only in the company set. A box added to one frame needs its line in that frame's set, or it
    // is neither shown nor read.
    B& pe = m_personBinder;
    plain(pe, m_personNo, &Customer::number);
    plain(pe, m_personName, &Customer::name);
    plain(pe, m_personPhone, &Customer::phone);
    plain(pe, m_idCardNo, &Customer::idCard);
    attribute(pe, m_personAttribute);
    lines(pe, m_personBusiness, &Customer::business);
    lines(pe, m_personRemark, &Customer::remark);
}

void CustomerDetailsPanel::fillFixedLists()
{
    // Rebuilding keeps what each box shows.
    const QString nature = chosenListedText(m_natureChoice);
    const QString industry = chosenListedText(m_industryChoice);
    // clear() also drops the current choice, so both texts have to be read before it.
    m_natureChoice->clear();
    m_natureChoice->addItems(customerNatures());
    m_industryChoice->clear();
    m_industryChoice->addItems(customerIndustries());
    // Filling an empty combo box can select its first entry by itself. Setting the choice again,
    // even to none, keeps a customer without a nature from appearing as 国有企业.
    chooseListedText(m_natureChoice, nature);
    chooseListedText(m_industryChoice, industry);
}

// A DbError from list() is not caught here and reaches the caller; both boxes then hold just the
// "无" entry.
void CustomerDetailsPanel::loadAttributes()
{
    m_companyAttribute->clear();
    m_personAttribute->clear();
    // "无" has to be the first entry in both boxes, because paintSample() takes index 0 as no
    // colour.
    m_companyAttribute->addNone(QStringLiteral("无"));
    m_personAttribute->addNone(QStringLiteral("无"));
    for (const attributes::Attribute& a : attributes::list(Db::shared(), attributes::kCustomerTable)) {
        // The colour travels with the entry as decimal text, which paintSample() reads back with
        // parseColourText().
        m_companyAttribute->addCoded(a.number, a.name, QString::number(a.colour));
        m_personAttribute->addCoded(a.number, a.name, QString::number(a.colour));
    }
}

// The argument is 0 for the company frame and 1 for the person frame, the same index as in
// m_attributeSample.
void CustomerDetailsPanel::paintSample(int which)
{
    const CodedCombo* box = which == 0 ? m_companyAttribute : m_personAttribute;
    // Index -1 (nothing chosen) and 0 ("无") both give the window background, so the sample looks
    // empty. For another entry the extra text counts: "255" is red 255, green 0, blue 0, a pure
    // red.
    const qint64 v = attributes::parseColourText(box->currentIndex() <= 0 ? attributes::kNoColourText : box->extra().toString());
    // palette() returns a constant reference, so a copy is changed and set again.
    QPalette p = m_attributeSample[which]->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(v));
    m_attributeSample[which]->setPalette(p);
}

// Shows the frame for one kind of customer and closes the rename frame if it was open. The texts
// in the hidden frame are kept, so switching back and forth loses no input.
void CustomerDetailsPanel::chooseType(bool company)
{
    m_customerType[company ? 0 : 1]->setChecked(true);
    m_renameFrame->hide();
    m_companyFrame->setVisible(company);
    m_personFrame->setVisible(!company);
    // The frames overlap in one cell, so the person frame is brought to the front.
    if (!company) m_personFrame->raise();
}

// The type buttons are the one place where the kind is kept; reading, focus and number display all
// follow them.
bool CustomerDetailsPanel::companyChosen() const
{
    return m_customerType[0]->isChecked();
}

// Fills only the boxes of the customer's own kind and changes neither the type buttons nor the
// visible frame; the caller has to set those with chooseType().
void CustomerDetailsPanel::showCustomer(const Customer& c)
{
    (c.isCompany() ? m_companyBinder : m_personBinder).show(c);
    // The box emits its signal only when the index changes, so the sample is also painted
    // directly.
    paintSample(c.isCompany() ? 0 : 1);
}

// Starts from a fresh Customer, so members without a box in the chosen set keep their initial
// values. What the caller knows about the record beyond the boxes, it has to add itself.
Customer CustomerDetailsPanel::readCustomer() const
{
    Customer c;
    const bool company = companyChosen();
    // The type is not bound to a box, so it is set here from the buttons; it also agrees with the
    // set that is read next.
    c.type = company ? kCompany : kPerson;
    (company ? m_companyBinder : m_personBinder).read(c);
    return c;
}

// Sets up numbering, type and commands only. The other boxes keep their contents, so clearing them
// and showing the panel is left to the caller.
void CustomerDetailsPanel::startNew()
{
    m_customerType[0]->setEnabled(true);
    m_customerType[1]->setEnabled(true);
    m_autoNumber->setEnabled(true);
    // setChecked() emits no clicked, so onAutoNumberClicked does not run, and the number boxes are
    // set by hand below.
    m_autoNumber->setChecked(true);
    // The placeholder is ordinary text in a bound box, so a caller must ask autoNumbered() before
    // using the number as a real one.
    m_companyNo->setText(customers::kAutoPlaceholder);
    m_personNo->setText(customers::kAutoPlaceholder);
    m_companyNo->setReadOnly(true);
    m_personNo->setReadOnly(true);
    // The last chosen type is kept; the call brings its frame back in case the rename frame was
    // open.
    chooseType(m_customerType[0]->isChecked());
    // A customer that is not yet stored has no record to rename.
    m_rename->setEnabled(false);
    m_save->setEnabled(true);
    m_title->show();
}

void CustomerDetailsPanel::followAutoNumber()
{
    // isVisible() is true only if the panel and its parents are visible too, so numbers change
    // only while a new customer is on screen. An existing customer's number is not overwritten.
    if (!m_title->isVisible()) return;
    const bool automatic = m_autoNumber->isChecked();
    // Both boxes follow the check box, so switching between company and person does not change the
    // way of numbering. Turning it off empties them for typing, turning it on puts the placeholder
    // back.
    for (QLineEdit* box : {m_companyNo, m_personNo}) {
        box->setText(automatic ? customers::kAutoPlaceholder : QString());
        box->setReadOnly(automatic);
    }
    (m_customerType[0]->isChecked() ? m_companyNo : m_personNo)->setFocus();
}

// Fixes the kind of an existing customer, since each kind has its own set of boxes. The check box
// is disabled but keeps its tick, so autoNumbered() may still be true here and says nothing about
// an edited customer.
void CustomerDetailsPanel::startEdit()
{
    m_customerType[0]->setEnabled(false);
    m_customerType[1]->setEnabled(false);
    m_autoNumber->setEnabled(false);
    // With the title hidden, followAutoNumber() leaves the number boxes alone.
    m_title->hide();
}

// Separate from startEdit(), which does not touch the number boxes: after manual numbering they
// stay writable until this is called.
void CustomerDetailsPanel::lockNumbers()
{
    m_companyNo->setReadOnly(true);
    m_personNo->setReadOnly(true);
}

void CustomerDetailsPanel::enableRecordCommands(bool on)
{
    m_save->setEnabled(on);
    m_rename->setEnabled(on);
}

// Besides removing the text, this ends the new state that followAutoNumber() tests.
void CustomerDetailsPanel::hideTitle()
{
    m_title->hide();
}

bool CustomerDetailsPanel::autoNumbered() const
{
    return m_autoNumber->isChecked();
}

// Picks the box by the chosen type, because focus set on a box in the hidden frame would not be
// seen.
void CustomerDetailsPanel::focusName()
{
    (companyChosen() ? m_companyName : m_personName)->setFocus();
}

// Only the chosen kind's box is written; the other keeps its text.
void CustomerDetailsPanel::showNumber(const QString& number)
{
    (companyChosen() ? m_companyNo : m_personNo)->setText(number);
}

// The type is set first because companyChosen() steers later reads. Checking the button by code
// does not run chooseType(), so the rename frame stays open until leaveRename().
void CustomerDetailsPanel::showRenamed(const Customer& c)
{
    m_customerType[c.isCompany() ? 0 : 1]->setChecked(true);
    showCustomer(c);
}

void CustomerDetailsPanel::openRename(const ListRow& customer)
{
    // Saving is blocked while renaming, as the customer's boxes are hidden and a save would write
    // values the user cannot see.
    m_save->setEnabled(false);
    m_rename->setEnabled(false);
    // Both frames are hidden whatever the type, since the rename frame takes the same cell.
    m_companyFrame->hide();
    m_personFrame->hide();
    m_renameFrame->open(customer);
}

void CustomerDetailsPanel::leaveRename()
{
    m_renameFrame->hide();
    // Goes by the buttons as they are now, so if showRenamed() has changed the kind, the frame of
    // the new kind appears.
    chooseType(companyChosen());
    // Renaming starts from a stored customer, so both commands apply again on return.
    m_save->setEnabled(true);
    m_rename->setEnabled(true);
    m_closeButton->setEnabled(true);
}
